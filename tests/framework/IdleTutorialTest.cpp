// The framework's step gating: a finished tutorial opens and closes its
// objects and runs its reactions; the others stay as they are.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "framework/IdleTutorial.h"

namespace {

using brenvo_core::IdleTutorial;
using brenvo_core::IdleTutorialManager;

// Shows whether the manager initialized a tutorial, and how often, even when it is listed twice.
class CountingTutorial : public IdleTutorial {
public:
    void Init() override { ++inits; }
    int inits = 0;
};

class IdleTutorialTest : public frameworktest::FrameworkFixture {};

TEST_F(IdleTutorialTest, FinishedTutorialOpensAndClosesItsObjects) {
    auto& first = scene().CreateObject("Shop").AddComponent<CountingTutorial>();
    auto& second = scene().CreateObject("Upgrade").AddComponent<CountingTutorial>();
    engine::GameObject& shopButton = scene().CreateObject("ShopButton");
    engine::GameObject& shopHint = scene().CreateObject("ShopHint");
    engine::GameObject& upgradeButton = scene().CreateObject("UpgradeButton");
    int reactions = 0;

    auto& manager = scene().CreateObject("Tutorials").AddComponent<IdleTutorialManager>();
    // The fields are the tutorial, the objects it opens, the objects it closes and its reactions.
    // Initialize hides the objects still to be opened and leaves those to be closed alone.
    manager.tutorialItemList.push_back({&first, {&shopButton}, {&shopHint}, {[&reactions] { ++reactions; }}});
    manager.tutorialItemList.push_back({&second, {&upgradeButton}, {}, {}});
    manager.tutorialItemList.push_back({&first, {}, {&shopButton}, {}});  // listed twice: the first item counts
    manager.Initialize();

    EXPECT_FALSE(shopButton.ActiveSelf());
    EXPECT_FALSE(upgradeButton.ActiveSelf());
    EXPECT_TRUE(shopHint.ActiveSelf());
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(second.inits, 1);
    // The one error comes from the repeated tutorial. Its second item is dropped whole: Init ran
    // once, and the shop button that item would close stays open after completion.
    EXPECT_EQ(log.Errors().size(), 1u);

    // Completing the first tutorial must not touch the second one's objects, so the upgrade button
    // stays hidden.
    first.TutorialComplete();
    EXPECT_TRUE(shopButton.ActiveSelf());
    EXPECT_FALSE(shopHint.ActiveSelf());
    EXPECT_FALSE(upgradeButton.ActiveSelf());
    EXPECT_EQ(reactions, 1);

}

}  // namespace
