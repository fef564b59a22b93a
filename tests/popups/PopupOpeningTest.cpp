// How a popup comes in and goes: the opening animations, a close halfway
// through them, and the board's touches while a popup is up.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "engine/Input.h"
#include "engine/UiElement.h"
#include "framework/InputManager.h"

namespace popupstest {
namespace {

constexpr float kDimAlpha = 0.6f;  // the backdrop's colour in the frame

// Plain curves and round durations, so the steps can be read off: 0.05 s
// frames, the body grows for 0.4 s, the backdrop fades in over 0.2 s.
void Linear(PopupBase& popup) {
    popup.scaleCurveX = popup.scaleCurveY = popup.scaleCurveZ = engine::AnimationCurve::Linear(0, 0, 1, 1);
    popup.openingDuration = 0.4f;
    popup.fillBackgroundImageAlphaDuration = 0.2f;
}

TEST_F(PopupFixture, ScaleOpeningGrowsTheBodyWhileTheBackdropFadesIn) {
    PopupManager& manager = MakeManager({TestTemplate(kPlain, "Plain", false, Linear)});
    PopupBase* popup = manager.LoadPopup(kPlain);
    const engine::Transform& body = popup->midGroundImage->transform();
    EXPECT_EQ(body.LocalScale(), engine::Vec3(0.0f));
    EXPECT_FLOAT_EQ(popup->backgroundImage->color.a, 0.0f);

    Frames(2);
    EXPECT_NEAR(body.LocalScale().x, 0.25f, 1e-4f);
    EXPECT_NEAR(popup->backgroundImage->color.a, kDimAlpha * 0.5f, 1e-4f);
    Frames(3);
    EXPECT_FLOAT_EQ(popup->backgroundImage->color.a, kDimAlpha);  // the fade is over, the growth is not
    EXPECT_TRUE(popup->IsLoading);
    Frames(4);
    EXPECT_FALSE(popup->IsLoading);
    EXPECT_EQ(body.LocalScale(), engine::Vec3(1.0f));
}

TEST_F(PopupFixture, PositionOpeningWithPlainOffsetCurvesStaysPutWhileTheBackdropFades) {
    PopupManager& manager = MakeManager({TestTemplate(kPlain, "Plain", false, [](PopupBase& popup) {
        Linear(popup);
        popup.openingType = brenvo_core::OpeningType::Position;
        popup.midGroundImage->transform().SetLocalPosition({0, 300, 0});
    })});
    PopupBase* popup = manager.LoadPopup(kPlain);
    const engine::Transform& body = popup->midGroundImage->transform();
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_EQ(body.LocalPosition(), engine::Vec3(0, 300, 0)) << frame;
        EXPECT_EQ(body.LocalScale(), engine::Vec3(1.0f)) << frame;
        Frames(1);
    }
    EXPECT_FALSE(popup->IsLoading);
    EXPECT_FLOAT_EQ(popup->backgroundImage->color.a, kDimAlpha);
}

// Closed halfway through its opening, a persistent popup must come back whole
// next time: not stuck loading, not at the half-grown size, not half faded.
TEST_F(PopupFixture, PersistentPopupClosedWhileOpeningComesBackWhole) {
    PopupManager& manager = MakeManager({TestTemplate(kPersistent, "Keeper", true, Linear)});
    PopupBase* popup = manager.LoadPopup(kPersistent);
    Frames(2);
    ASSERT_TRUE(popup->IsLoading);
    popup->OnCloseButtonClicked();
    EXPECT_FALSE(popup->IsLoading);
    Frames(2);

    EXPECT_EQ(manager.LoadPopup(kPersistent), popup);
    EXPECT_TRUE(popup->gameObject().ActiveSelf());
    EXPECT_TRUE(popup->IsLoading);
    Settle();
    EXPECT_EQ(popup->midGroundImage->transform().LocalScale(), engine::Vec3(1.0f));
    EXPECT_FLOAT_EQ(popup->backgroundImage->color.a, kDimAlpha);
}

// The game's lesson popup over a board: while it is up the input manager
// hands the board no touch; its button closes it by touch, and touches reach
// the board again.
TEST_F(PopupFixture, APopupOverTheBoardTakesItsTouchesUntilItCloses) {
    content::AddPopupManager(scene());
    scene().CreateObject("InputManager").AddComponent<brenvo_core::InputManager>();
    auto& input = *brenvo_core::Singleton::Get<brenvo_core::InputManager>();
    int boardTouches = 0;
    input.OnStartTouch.Add([&](const void*, const brenvo_core::TouchEventArgs&) { ++boardTouches; });
    const engine::Vec2 onBoard(540, 100);  // below the lesson's window
    auto tap = [&](engine::Vec2 at) {
        engine.Input().Submit({0, engine::FingerPhase::Began, at});
        Frames(1);
        engine.Input().Submit({0, engine::FingerPhase::Ended, at});
        Frames(1);
    };

    PopupManager::Instance()->OpenLessonPopup();
    tap(onBoard);  // during the opening too
    Settle();
    tap(onBoard);
    EXPECT_EQ(boardTouches, 0);

    PopupBase* lesson = PopupManager::Instance()->ActivePopups().at(0);
    ASSERT_NE(lesson->CloseButton(), nullptr);
    EXPECT_TRUE(lesson->CloseButton()->gameObject().ActiveInHierarchy());
    auto* buttonRect = lesson->CloseButton()->gameObject().GetComponent<engine::UiElement>();
    tap(buttonRect->ScreenRect().Center());
    EXPECT_TRUE(PopupManager::Instance()->ActivePopups().empty());
    tap(onBoard);
    EXPECT_EQ(boardTouches, 1);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace popupstest
