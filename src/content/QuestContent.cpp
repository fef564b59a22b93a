#include "content/QuestContent.h"

#include <array>
#include <string>

#include "board/Quest.h"
#include "board/QuestObjectiveUI.h"
#include "board/QuestUIManager.h"
#include "engine/ColourVision.h"
#include "engine/Scene.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "texts/Language.h"
#include "texts/LocalizedText.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Each kind has its own colour and its own glyph, so two widgets never look
// alike even to a player who does not tell the colours apart.
struct KindIcon {
    const char* sprite;
    texts::TextId glyph;  // the kind's name: one character in Chinese, a short word in English
    Color color;
    Color safeColor;  // in the colour-blind-safe scheme: Okabe-Ito colours, apart in lightness too
};
const std::array<KindIcon, 5> kIcons{{
    {"quest_farm", texts::TextId::KindFarm, Color::FromHex(0xe0a526), Color::FromHex(0xe69f00)},
    {"quest_forest", texts::TextId::KindForest, Color::FromHex(0x2e7d4f), Color::FromHex(0x009e73)},
    {"quest_city", texts::TextId::KindCity, Color::FromHex(0xc8553d), Color::FromHex(0xcc79a7)},
    {"quest_road", texts::TextId::KindRoad, Color::FromHex(0x5f6b73), Color::FromHex(0x3a3a3a)},
    {"quest_water", texts::TextId::KindWater, Color::FromHex(0x2f80d1), Color::FromHex(0x0072b2)},
}};

const Color kCard = Color::FromHex(0xf6efe0, 0.95f);
const Color kInk = Color::FromHex(0x2b2b2b);
const Color kLight = Color::FromHex(0xffffff);
const Color kPreview = Color::FromHex(0x3fa34d);
const Color kAsk = Color::FromHex(0x1f3a2e, 0.92f);

constexpr Vec2 kWidgetSize{250, 112};
constexpr Vec2 kIconSize{88, 88};
constexpr Vec2 kGlyphSize{84, 88};
// A Chinese kind is one character; an English one is a word ("Forest"), which
// in the square icon shrank to small type. In English the card and its icon
// widen by this much, so the word reads at about the count's size.
constexpr float kWordRoom = 50;

template <typename Element> Element& Add(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                                         Vec2 size) {
    GameObject& object = parent.scene().CreateObject(name, &parent.transform());
    auto& element = object.AddComponent<Element>();
    // One point serves as both anchors and as pivot, so a position is the offset from a point of
    // the parent to the same point of the element: {1, 0.5} with x = -14 puts the right edge 14
    // units inside the parent's.
    element.SetAnchors(anchor, anchor, anchor);
    element.SetAnchoredPosition(position);
    element.sizeDelta = size;
    element.raycastTarget = false;  // the widgets only show; touches go to the board
    return element;
}

engine::UiText& Text(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                     const std::string& text, float fontSize, const Color& color) {
    auto& label = Add<engine::UiText>(parent, name, anchor, position, size);
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

// The icon's colour in the scheme shown, again whenever the scheme changes.
class KindColour : public engine::Component {
public:
    Color usual;
    Color safe;

    void OnEnable() override {
        Apply();
        if (_subscription) return;
        engine::Ref<KindColour> self(this);
        _subscription = engine::ColourVision::Changed().Add([self](const void*, const engine::EventArgs&) {
            if (KindColour* colour = self.Get()) colour->Apply();
        });
    }
    void OnDestroy() override {
        if (_subscription) engine::ColourVision::Changed().Remove(_subscription);
        _subscription = 0;
    }
    void Apply() {
        if (auto* image = gameObject().GetComponent<engine::UiImage>())
            image->color = engine::ColourVision::Safe() ? safe : usual;
    }

private:
    engine::HandlerId _subscription = 0;
};

// The card's and icon's widths in the language shown, again whenever it changes.
class KindWordRoom : public engine::Component {
public:
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::UiText> glyph;

    void OnEnable() override {
        Apply();
        if (_subscription) return;
        engine::Ref<KindWordRoom> self(this);
        _subscription = texts::LanguageChanged().Add([self](const void*, const engine::EventArgs&) {
            if (KindWordRoom* room = self.Get()) room->Apply();
        });
    }
    void OnDestroy() override {
        if (_subscription) texts::LanguageChanged().Remove(_subscription);
        _subscription = 0;
    }
    void Apply() {
        const Vec2 extra{texts::CurrentLanguage() == texts::Language::English ? kWordRoom : 0.0f, 0.0f};
        if (auto* card = gameObject().GetComponent<engine::UiImage>()) card->sizeDelta = kWidgetSize + extra;
        if (engine::UiImage* image = icon.Get()) image->sizeDelta = kIconSize + extra;
        if (engine::UiText* word = glyph.Get()) word->sizeDelta = kGlyphSize + extra;
    }

private:
    engine::HandlerId _subscription = 0;
};

engine::Template WidgetTemplate(const KindIcon& icon) {
    return engine::Template{std::string("QuestWidget_") + icon.sprite, [icon](GameObject& root) {
        auto& card = root.AddComponent<engine::UiImage>();
        card.SetAnchors({0, 1}, {0, 1}, {0, 1});
        card.sizeDelta = kWidgetSize;
        card.color = kCard;
        // A tap on the card says what its quest asks; the touch does not reach the board.
        root.AddComponent<engine::UiButton>();
        auto& widget = root.AddComponent<game::board::QuestObjectiveUI>();

        auto& image = Add<engine::UiImage>(root, "QuestImage", {0, 0.5f}, {12, 0}, kIconSize);
        image.sprite = icon.sprite;
        image.color = icon.color;
        auto& colour = image.gameObject().AddComponent<KindColour>();
        colour.usual = icon.color;
        colour.safe = icon.safeColor;
        auto& glyph = Text(image.gameObject(), "Glyph", {0.5f, 0.5f}, {0, 0}, kGlyphSize, texts::Get(icon.glyph), 56, kLight);
        glyph.bestFit = true;
        glyph.gameObject().AddComponent<texts::LocalizedText>().id = icon.glyph;
        widget.questImage = &image;
        auto& room = root.AddComponent<KindWordRoom>();
        room.icon = &image;
        room.glyph = &glyph;

        widget.questCountText = &Text(root, "QuestCount", {1, 0.5f}, {-14, 0}, {136, 90}, "0/0", 50, kInk);
        widget.questCountText->bestFit = true;  // the counts of a long game's quests run to four digits

        auto& badge = Add<engine::UiImage>(root, "QuestProgress", {1, 0.5f}, {104, 0}, {96, 70});
        badge.color = kPreview;
        widget.questProgressObj = &badge.gameObject();
        widget.questProgressText = &Text(badge.gameObject(), "QuestProgressText", {0.5f, 0.5f}, {0, 0}, {96, 70},
                                         "+0", 44, kLight);
        badge.gameObject().SetActive(false);

        auto& bubble = Add<engine::UiImage>(root, "QuestAsk", {1, 0.5f}, {740, 0}, {560, 170});
        bubble.color = kAsk;
        widget.questAskObj = &bubble.gameObject();
        auto& ask = Text(bubble.gameObject(), "QuestAskText", {0.5f, 0.5f}, {0, 0}, {520, 150}, "", 40, kLight);
        ask.shrinkToFit = true;
        widget.questAskText = &ask;
    }};
}

const game::board::QuestUITemplateData& QuestUITemplates() {
    static const game::board::QuestUITemplateData data = [] {
        game::board::QuestUITemplateData d;
        for (const KindIcon& icon : kIcons) d._questObjectiveUiList.push_back(WidgetTemplate(icon));
        return d;
    }();
    return data;
}

}  // namespace

const engine::Template& QuestTemplate() {
    static const engine::Template tmpl{"Quest", [](GameObject& root) { root.AddComponent<game::board::Quest>(); }};
    return tmpl;
}

void LayoutQuestColumn(GameObject& inGame) {
    // Starts 290 units below the parent's top, which is 30 below a top bar of 260. The offset is a
    // plain number, so a change of kTopBarHeight needs one here too.
    auto& column = Add<engine::UiElement>(inGame, "QuestColumn", {0, 1}, {24, -290}, {kWidgetSize.x, 400});
    auto& manager = column.gameObject().AddComponent<game::board::QuestUIManager>();
    manager.questUITemplateData = &QuestUITemplates();
    // The step includes the widget's own height: 112 + 14 = 126 leaves gaps of 14, and three
    // widgets take 2 * 126 + 112 = 364 of the column's 400.
    manager.widgetSpacing = kWidgetSize.y + 14;
}

}  // namespace content
