#include "content/PopupContent.h"

#include "board/TileOfferPopup.h"
#include "content/UiBuilders.h"
#include "engine/Canvas.h"

namespace content {
namespace {

using namespace content::ui;

// Grows past its size and settles: 0 -> 1.08 at 70% -> 1.
engine::AnimationCurve SettlingScale() {
    return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 2.6f}, {0.7f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

// How to play: the board's rules in brief. Persistent, so it is made once.
void BuildLessonMenu(GameObject& root) {
    auto& popup = root.AddComponent<brenvo_core::PopupBase>();
    popup.isPersistent = true;
    popup.hasCloseButton = true;
    PopupFrame frame = BuildPopupFrame(popup, {960, 1560}, texts::TextId::LessonTitle, false);
    UiText& lesson = Label(frame.body, "LessonText", Place{{0.5f, 1}, {0, -180}, {860, 1130}}, texts::TextId::LessonText,
                           46, kInk);
    lesson.horizontalAlign = engine::UiHorizontalAlign::Left;
    lesson.verticalAlign = engine::UiVerticalAlign::Top;
    lesson.shrinkToFit = true;
    // One big button that closes it, easy to hit with a thumb.
    popup.closeButton =
        &Button(frame.body, "GotItButton", Place{{0.5f, 0}, {0, 60}, {520, 150}}, texts::TextId::LessonGotIt, kAccent, 64);

    // On a landscape screen the card is wide and low, so its text keeps its size.
    auto& poses = root.AddComponent<OrientationPoses>();
    poses.Add(*frame.body.GetComponent<engine::UiElement>(), Pose::At(Place{{0.5f, 0.5f}, {0, 0}, {1720, 880}}));
    poses.Add(lesson, Pose::At(Place{{0.5f, 1}, {0, -160}, {1620, 500}}));
    poses.ApplyForScreen();
}

// The tile offer: the offered tile in its picture, a video to place it,
// another roll, and three ways out (corner, "no thanks", beside the window).
void BuildTileOffer(GameObject& root) {
    auto& popup = root.AddComponent<game::board::TileOfferPopup>();
    popup.hasCloseButton = true;
    PopupFrame frame = BuildPopupFrame(popup, {900, 1240}, texts::TextId::TileOfferTitle, true);
    popup.extraCloseButton2 = &popup.backgroundImage->gameObject().AddComponent<UiButton>();
    Label(frame.body, "Hint", Place{{0.5f, 1}, {0, -165}, {780, 70}}, texts::TextId::TileOfferHint, 46, kInk).bestFit =
        true;
    UiImage& picture = Box(frame.body, "TileRawImage", Place{{0.5f, 1}, {0, -250}, {600, 460}}, Color::FromHex(0xcfe6f5));
    picture.raycastTarget = false;
    popup.tileRawImage = &picture;
    popup.refreshButton =
        &Button(frame.body, "RefreshButton", Place{{0.5f, 0}, {0, 390}, {440, 120}}, texts::TextId::TileOfferRefresh, kAccent, 52);
    popup.rewardedButton =
        &Button(frame.body, "RewardedButton", Place{{0.5f, 0}, {0, 225}, {660, 140}}, texts::TextId::TileOfferWatch, kCalm, 60);
    popup.extraCloseButton1 =
        &Button(frame.body, "NoThanksButton", Place{{0.5f, 0}, {0, 70}, {440, 110}}, texts::TextId::TileOfferNoThanks, kInk, 48);

    // On a landscape screen the picture stands left of the buttons, so the card is low enough to keep its size.
    auto& poses = root.AddComponent<OrientationPoses>();
    const auto element = [](const engine::Ref<UiButton>& button) -> engine::UiElement& {
        return *button.Get()->gameObject().GetComponent<engine::UiElement>();
    };
    poses.Add(*frame.body.GetComponent<engine::UiElement>(), Pose::At(Place{{0.5f, 0.5f}, {0, 0}, {1500, 860}}));
    poses.Add(picture, Pose::At(Place{{0.5f, 1}, {-375, -250}, {600, 460}}));
    poses.Add(element(popup.refreshButton), Pose::At(Place{{0.5f, 0}, {375, 470}, {440, 120}}));
    poses.Add(element(popup.rewardedButton), Pose::At(Place{{0.5f, 0}, {375, 295}, {660, 140}}));
    poses.Add(element(popup.extraCloseButton1), Pose::At(Place{{0.5f, 0}, {375, 140}, {440, 110}}));
    poses.ApplyForScreen();
}

}  // namespace

PopupFrame BuildPopupFrame(brenvo_core::PopupBase& popup, const engine::Vec2& bodySize, texts::TextId title,
                           bool cornerCloseButton) {
    PopupFrame frame = BuildPopupFrame(popup, bodySize, texts::Get(title), cornerCloseButton);
    frame.title.gameObject().AddComponent<texts::LocalizedText>().id = title;
    return frame;
}

PopupFrame BuildPopupFrame(brenvo_core::PopupBase& popup, const engine::Vec2& bodySize, const std::string& title,
                           bool cornerCloseButton) {
    GameObject& root = popup.gameObject();
    popup.openingDuration = 0.35f;
    popup.fillBackgroundImageAlphaDuration = 0.25f;
    popup.openingType = brenvo_core::OpeningType::Scale;
    popup.scaleCurveX = popup.scaleCurveY = SettlingScale();
    popup.backgroundImage = &FullScreenImage(root, "Background", kDim, true);
    GameObject& body = Dialog(root, "MidGround", bodySize);
    popup.midGroundImage = &body;
    UiText& heading = Label(body, "Title", Place{{0.5f, 1}, {0, -50}, {bodySize.x - 240, 110}}, title, 72, kInk);
    heading.bestFit = true;
    if (cornerCloseButton)
        popup.closeButton = &Button(body, "CloseButton", Place{{1, 1}, {-20, -20}, {110, 110}}, "×", kInk, 72);
    return PopupFrame{body, heading};
}

std::vector<brenvo_core::PopupTemplate> PopupTemplates() {
    return {
        {brenvo_core::PopupType::LessonMenu, {"LessonMenu", BuildLessonMenu}},
        {brenvo_core::PopupType::TileOffer, {"TileOfferPopup", BuildTileOffer}},
    };
}

brenvo_core::PopupManager& AddPopupManager(engine::Scene& scene) {
    scene.BeginConstruction();
    GameObject& object = scene.CreateObject("PopupManager");
    object.AddComponent<engine::Canvas>().sortOrder = kPopupCanvasSortOrder;
    auto& manager = object.AddComponent<brenvo_core::PopupManager>();
    manager.popupBaseList = PopupTemplates();
    // Plain groups filling the canvas, where the cooldown and mini-offer popups open.
    manager.cooldownSpawnTransform = &Child(object, "CooldownSpawn");
    manager.miniOfferSpawnTransform = &Child(object, "MiniOfferSpawn");
    scene.EndConstruction();
    return manager;
}

}  // namespace content
