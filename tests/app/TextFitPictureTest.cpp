// The game's screens at a 390 x 844 phone in each language, measured with the
// real font: every text fits its rectangle (a label that may shrink or wrap is
// measured as drawn), so a longer English text never runs out of its button
// or panel. The English settings panel is also compared with a stored picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "TestDataDir.h"
#include "content/BoardContent.h"
#include "content/Scenes.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/UiText.h"
#include "framework/Singleton.h"
#include "board/QuestObjectiveUI.h"
#include "board/QuestUIManager.h"
#include "board/UIManager.h"
#include "platform/GoldenImage.h"
#include "platform/RenderFixture.h"
#include "framework/PopupManager.h"
#include "texts/Language.h"

namespace {

constexpr int kWidth = 390, kHeight = 844;

// Every drawn label whose text does not fit, as "name: text".
std::vector<std::string> Overflowing() {
    std::vector<std::string> out;
    for (engine::Canvas* canvas : engine::Canvas::All()) {
        for (const engine::UiDrawItem& item : canvas->DrawList()) {
            const auto* label = dynamic_cast<const engine::UiText*>(item.element);
            if (!label || label->text.empty() || label->shrinkToFit) continue;
            const engine::Vec2 room = item.rect.Size();
            float em = label->fontSize * item.pixelsPerUnit;
            engine::Vec2 size = engine::UiText::MeasureText(label->text, em);
            if (label->bestFit && size.x > room.x) {
                em *= room.x / size.x;
                size *= room.x / size.x;
            }
            // The glyphs' height: an em for the last line, the line pitch for each above it
            // (the font's line height is taller than any glyph).
            const float pitch = engine::UiText::MeasureText("X", em).y;
            const float lines = pitch > 0 ? std::round(size.y / pitch) : 1;
            const float height = (lines - 1) * pitch + em;
            if (size.x > room.x + 1 || height > room.y + 1)
                out.push_back(label->gameObject().Name() + ": " + label->text);
        }
    }
    return out;
}

// Every drawn label set smaller than `pixels` to fit on its line (a word too
// long for its box), as "name: text".
std::vector<std::string> ShrunkBelow(float pixels) {
    std::vector<std::string> out;
    for (engine::Canvas* canvas : engine::Canvas::All()) {
        for (const engine::UiDrawItem& item : canvas->DrawList()) {
            const auto* label = dynamic_cast<const engine::UiText*>(item.element);
            if (!label || label->text.empty() || !label->bestFit) continue;
            float em = label->fontSize * item.pixelsPerUnit;
            const float width = engine::UiText::MeasureText(label->text, em).x;
            if (width > item.rect.Size().x) em *= item.rect.Size().x / width;
            if (em < pixels) out.push_back(label->gameObject().Name() + ": " + label->text);
        }
    }
    return out;
}

TEST(TextFitPicture, EveryScreenFitsItsTextsInBothLanguages) {
    engine::LogCapture log;
    const std::filesystem::path dir = testsupport::FreshDataDir("text-fit");
    brenvo_core::Singleton::RemoveAll();
    content::BoardValues().completeTutorial = true;
    {
        engine::Engine engine;
        engine.Random().Seed(3);
        render_fixture::Offscreen offscreen;
        ASSERT_TRUE(offscreen.Open(kWidth, kHeight)) << offscreen.error;
        engine.GetScreen() = engine::Screen{kWidth, kHeight, 160};
        content::RegisterScenes(engine.Scenes());
        engine.Scenes().LoadScene(content::kGameScene);
        engine.RunFor(0.5f);
        auto* ui = brenvo_core::Singleton::Get<game::UIManager>();
        ASSERT_TRUE(ui);
        auto* popups = brenvo_core::PopupManager::Instance();
        ASSERT_TRUE(popups);
        auto* quests = engine.FindObjectOfType<game::board::QuestUIManager>();
        ASSERT_TRUE(quests);

        for (texts::Language language : {texts::Language::Chinese, texts::Language::English}) {
            SCOPED_TRACE(texts::LanguageTag(language));
            texts::SetLanguage(language);
            engine.RunFrame(1.0f / 60);
            // A quest card of every kind and the undo button, as a game shows them.
            std::vector<game::board::QuestObjectiveUI*> cards;
            for (auto kind : {game::board::TileComponentType::Farm, game::board::TileComponentType::Forest,
                              game::board::TileComponentType::City, game::board::TileComponentType::Road,
                              game::board::TileComponentType::Water})
                cards.push_back(quests->CreateQuestUI(kind, 15, 12));
            ui->ShowUndoButton();
            engine.RunFrame(1.0f / 60);
            EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the board's HUD";
            // A label that shrinks to fit still reads: the Chinese HUD's stand at 14 px or more here.
            EXPECT_EQ(ShrunkBelow(12), std::vector<std::string>{}) << "the board's HUD";
            for (game::board::QuestObjectiveUI* card : cards)
                if (card) engine::Destroy(card->gameObject());
            ui->HideUndoButton();
            ui->ShowGameEndUI();
            engine.RunFrame(1.0f / 60);
            EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "the game end";
            ui->gameEndUI->SetActive(false);
            ui->replayPanel->SetActive(true);
            engine.RunFrame(1.0f / 60);
            EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "start over";
            ui->replayPanel->SetActive(false);
            popups->OpenLessonPopup();
            engine.RunFor(0.6f);
            EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "how to play";
            popups->CloseLessonPopup();
            engine.RunFor(0.6f);
            ui->settings->SetActive(true);
            engine.RunFrame(1.0f / 60);
            EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "settings";
            if (language == texts::Language::English)
                golden::ExpectMatches(offscreen.Draw(engine), std::filesystem::path(HEXVALE_GOLDEN_DIR) /
                                                                  "settings_panel_en.png");
            ui->settings->SetActive(false);
        }
        texts::SetLanguage(texts::Language::Chinese);
        engine.Quit();
    }
    content::BoardValues().completeTutorial = false;
    brenvo_core::Singleton::RemoveAll();
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
