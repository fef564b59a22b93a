// The catalogues: every text in both languages, the game's fixed texts kept
// exactly in the reference, the fallback for a missing entry, and which
// language a device or a stored choice gives.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/TileManager.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "framework/SceneLoader.h"
#include "framework/SettingsManager.h"
#include "board/UIManager.h"
#include "texts/Catalogue.h"
#include "texts/Language.h"

namespace {

using texts::Language;
using texts::TextId;

TEST(Catalogue, BothCataloguesHaveEveryTextOfTheirOwn) {
    // Must exist before the lookups, since the check at the end reads the warnings they cause.
    engine::LogCapture log;
    for (const texts::Catalogue* catalogue : {&texts::ChineseCatalogue(), &texts::EnglishCatalogue()}) {
        // Walks the ids as plain numbers, which needs TextId to run from 0 without gaps and Count
        // to stay its last value.
        for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
            const auto id = static_cast<TextId>(i);
            // Has is asked as well as Get because Get can answer from the fallback; a text missing
            // from the English catalogue would still come back non-empty.
            EXPECT_TRUE(catalogue->Has(id)) << catalogue->Name() << " lacks text " << i;
            EXPECT_FALSE(catalogue->Get(id).empty());
        }
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "texts:"));
}

TEST(Catalogue, TheGamesFixedTextsStayExactlyAsTheyAreInTheReference) {
    using game::board::TileManager;
    // The loading texts are read from an object, unlike the constants of the other classes, so a
    // loader is made just for them.
    const game::SceneLoader loader;
    const struct {
        TextId id;
        std::string text;
    } fixed[] = {
        {TextId::TutorialCell, TileManager::TutorialCellText},
        {TextId::TutorialTurn, TileManager::TutorialTurnText},
        {TextId::TutorialPlace, TileManager::TutorialPlaceText},
        {TextId::TutorialQuest, TileManager::TutorialQuestText},
        {TextId::TutorialCellTask, TileManager::TutorialCellTaskText},
        {TextId::TutorialTurnTask, TileManager::TutorialTurnTaskText},
        {TextId::TutorialPlaceTask, TileManager::TutorialPlaceTaskText},
        {TextId::TutorialComplete, game::UIManager::TutorialCompleteText},
        {TextId::NewHighScoreLabel, game::UIManager::NewHighScoreLabel},
        {TextId::HighScoreLabel, game::UIManager::HighScoreLabel},
        {TextId::SwitchOn, brenvo_core::SettingsManager::OpenText},
        {TextId::SwitchOff, brenvo_core::SettingsManager::ClosedText},
        {TextId::Loading0, loader.texts[0]},
        {TextId::Loading1, loader.texts[1]},
        {TextId::Loading2, loader.texts[2]},
        {TextId::Loading3, loader.texts[3]},
        {TextId::PraiseGood, "不错"},
        {TextId::PraisePerfect, "完美"},
        {TextId::PraiseGreat, "出色"},
        {TextId::PraiseBrilliant, "BRILLIANT"},
        {TextId::PraiseExtraordinary, "非凡"},
        {TextId::PraiseAmazing, "AMAZING"},
    };
    // Changing one of these texts in its class means changing the reference catalogue with it, or
    // both checks fail for that entry.
    for (const auto& f : fixed) {
        EXPECT_EQ(texts::ChineseCatalogue().Get(f.id), f.text);
        // The board passes them around as these texts; each names its id.
        EXPECT_EQ(texts::ReferenceId(f.text), f.id) << f.text;
    }
}

TEST(Catalogue, AMissingEntryShowsTheReferenceWithOneWarning) {
    const texts::CatalogueEntry reference[] = {{TextId::PlaceButton, "放置"}, {TextId::ReplayCancel, "取消"}};
    const texts::CatalogueEntry partial[] = {{TextId::ReplayCancel, "Cancel"}, {TextId::ReplayConfirm, ""}};
    // The reference has no fallback of its own. It is declared before `other`, which points to it,
    // and so is destroyed after it.
    const texts::Catalogue zh("zh-CN", reference, nullptr);
    const texts::Catalogue other("xx", partial, &zh);
    engine::LogCapture log;
    EXPECT_EQ(other.Get(TextId::ReplayCancel), "Cancel");
    // Asked twice on purpose: the second lookup must give the same text without a second warning.
    EXPECT_EQ(other.Get(TextId::PlaceButton), "放置");
    EXPECT_EQ(other.Get(TextId::PlaceButton), "放置");
    // Counts all warnings so far, so the catalogue's own "Cancel" must have caused none. The check
    // stands before the lookup of ReplayConfirm, which is a different missing entry.
    EXPECT_EQ(log.Warnings().size(), 1u);
    // An empty entry is missing too, and even a text the reference lacks is never blank.
    EXPECT_FALSE(other.Get(TextId::ReplayConfirm).empty());
}

TEST(Language, ADeviceOrAStoredChoiceNamesTheLanguage) {
    // The list is in order of preference and the first language with a catalogue wins: fr is
    // passed over for en-GB or zh-TW. Only the language part counts, so region, script and
    // encoding may follow after a dash, underscore or dot. When real languages are named but none
    // has a catalogue, the answer is English; with none named, it is Chinese.
    const struct {
        std::vector<std::string> preferred;
        Language expected;
    } devices[] = {
        {{"zh_CN.UTF-8"}, Language::Chinese},
        {{"en_US.UTF-8"}, Language::English},
        {{"zh-Hans-CN", "en"}, Language::Chinese},
        {{"fr-FR", "en-GB"}, Language::English},
        {{"de_DE@euro"}, Language::English},  // no catalogue of its own: English reads widest
        {{"fr", "zh-TW"}, Language::Chinese},
        {{"C.UTF-8"}, Language::Chinese},     // no language set: the reference
        {{"POSIX"}, Language::Chinese},
        {{}, Language::Chinese},
    };
    for (const auto& d : devices) {
        SCOPED_TRACE(d.preferred.empty() ? std::string("(none)") : d.preferred.front());
        EXPECT_EQ(texts::DeviceLanguage(d.preferred), d.expected);
    }

    engine::Preferences preferences;
    // Nothing is stored yet, so the device's language, the second argument, is returned.
    EXPECT_EQ(texts::ChosenLanguage(preferences, Language::English), Language::English);
    texts::StoreLanguage(preferences, Language::Chinese);
    EXPECT_EQ(preferences.GetString(texts::kPreferenceKey), "zh-CN");
    // The device still says English, so Chinese here can only come from the stored choice.
    EXPECT_EQ(texts::ChosenLanguage(preferences, Language::English), Language::Chinese);
    preferences.SetString(texts::kPreferenceKey, "klingon");  // a damaged value: the device decides
    EXPECT_EQ(texts::ChosenLanguage(preferences, Language::English), Language::English);
}

TEST(Language, FormatPutsEachArgumentInPlace) {
    // The current language is shared by the whole process and Format reads it, so each check sets
    // it first. The test leaves it on Chinese.
    texts::SetLanguage(Language::English);
    // The arguments fill the text in the order given: the kind of quest, the edges still to join,
    // the tiles to win.
    EXPECT_EQ(texts::Format(TextId::QuestAsks, {"City", "3", "5"}), "City quest: join 3 more edges\nof this kind to win 5 tiles");
    texts::SetLanguage(Language::Chinese);
    // An argument may open the text, with nothing before it.
    EXPECT_EQ(texts::Format(TextId::AdCloseIn, {"4"}), "4 秒后可关闭");
}

}  // namespace
