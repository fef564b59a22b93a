// The popup manager: live copies and persistent reuse, the queue, and what
// it does with bad requests.
#include <gtest/gtest.h>

#include "PopupFixture.h"

namespace popupstest {
namespace {

using Strings = std::vector<std::string>;

// QueuePopup just records a type; OpenPopup starts the queue, and from then on closing a popup
// opens the next inside the same call, which is why the names are checked with no frame in
// between.
TEST_F(PopupFixture, QueuedPopupsOpenOneAfterAnotherAsEachCloses) {
    PopupManager& manager = MakeManager();
    manager.QueuePopup(kPlain);
    manager.QueuePopup(kOther);
    manager.QueuePopup(kPersistent);
    EXPECT_TRUE(OpenNames().empty());

    manager.OpenPopup();
    EXPECT_EQ(OpenNames(), Strings{"Plain"});
    Settle();
    manager.ActivePopups().back()->OnCloseButtonClicked();
    EXPECT_EQ(OpenNames(), Strings{"Other"});  // the first queued type, and only that one
    manager.ActivePopups().back()->OnCloseButtonClicked();
    EXPECT_EQ(OpenNames(), Strings{"Keeper"});
    // A Ref, because it turns false if its object is destroyed; a raw pointer could not tell
    // whether the persistent popup outlived the frame.
    engine::Ref<PopupBase> keeper = manager.ActivePopups().back();
    keeper->OnCloseButtonClicked();
    EXPECT_TRUE(OpenNames().empty());
    EXPECT_EQ(manager.QueuedCount(), 0u);
    Frames(1);
    // Closed plain popups are gone; the persistent one waits hidden.
    EXPECT_EQ(scene().Find("Plain"), nullptr);
    ASSERT_TRUE(keeper);
    EXPECT_FALSE(keeper->gameObject().ActiveSelf());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PopupFixture, ALongQueueOpensOneAtATimeToTheEnd) {
    PopupManager& manager = MakeManager();
    // Makes 20 requests for the persistent popup (i = 0, 3, ... 57) and 40 for the plain one, so
    // the same hidden object is reopened again and again between new copies.
    for (int i = 0; i < 60; ++i) manager.QueuePopup(i % 3 == 0 ? kPersistent : kPlain);
    manager.OpenPopup();
    int closes = 0;
    // The limit of 100 ends the loop if closing ever stops emptying the queue; the check for 60
    // then fails instead of the test hanging.
    while (!manager.ActivePopups().empty() && closes < 100) {
        ASSERT_EQ(manager.ActivePopups().size(), 1u);
        manager.ActivePopups().back()->OnCloseButtonClicked();
        ++closes;
        Frames(1);
    }
    EXPECT_EQ(closes, 60);
    EXPECT_EQ(manager.QueuedCount(), 0u);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PopupFixture, PersistentPopupIsMadeOnceAndKeepsItsFirstCallbacks) {
    PopupManager& manager = MakeManager();
    Strings calls;
    PopupBase* first = manager.LoadPopup(
        kPersistent, [&] { calls.push_back("built 1"); }, [&] { calls.push_back("opened 1"); },
        [&] { calls.push_back("closed 1"); });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(calls, (Strings{"built 1", "opened 1"}));
    Settle();
    first->OnCloseButtonClicked();
    EXPECT_FALSE(first->gameObject().ActiveSelf());

    PopupBase* again = manager.LoadPopup(
        kPersistent, [&] { calls.push_back("built 2"); }, [&] { calls.push_back("opened 2"); },
        [&] { calls.push_back("closed 2"); });
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->gameObject().ActiveSelf());
    Settle();
    again->OnCloseButtonClicked();
    // The second request's callbacks were dropped: reuse opens the existing popup, so nothing is
    // built again and the open and close report through those given first.
    EXPECT_EQ(calls, (Strings{"built 1", "opened 1", "closed 1", "opened 1", "closed 1"}));
}

TEST_F(PopupFixture, PlainPopupIsANewCopyEachTime) {
    PopupManager& manager = MakeManager();
    PopupBase* first = manager.LoadPopup(kPlain);
    first->OnCloseButtonClicked();
    Frames(1);
    EXPECT_EQ(scene().Find("Plain"), nullptr);
    PopupBase* second = manager.LoadPopup(kPlain);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsBuilt());
    EXPECT_EQ(OpenNames(), Strings{"Plain"});
    // Two requests, two popups, the later on top.
    manager.LoadPopup(kPlain);
    EXPECT_EQ(manager.ActivePopups().size(), 2u);
    // Indices start at 0, so 1 is the last of two siblings; the copy closed at the start must have
    // left the parent by now, or the index would be 2.
    EXPECT_EQ(manager.ActivePopups().back()->gameObject().transform().SiblingIndex(), 1);
}

TEST_F(PopupFixture, OpeningAPersistentPopupTwiceWhileItAnimatesDoesNothing) {
    PopupManager& manager = MakeManager();
    int opened = 0;
    PopupBase* popup = manager.LoadPopup(kPersistent, {}, [&] { ++opened; });
    Frames(2);
    ASSERT_TRUE(popup->IsLoading);
    // Taken by value 0.1 s into the 0.35 s opening, so the comparison below shows whether the
    // repeated request restarted or moved the animation.
    const engine::Vec3 midway = popup->midGroundImage->transform().LocalScale();
    EXPECT_EQ(manager.LoadPopup(kPersistent), popup);
    EXPECT_EQ(opened, 1);  // the first open's callback only
    EXPECT_EQ(popup->midGroundImage->transform().LocalScale(), midway);
    EXPECT_EQ(manager.ActivePopups().size(), 1u);

    Settle();
    EXPECT_FALSE(popup->IsLoading);
    manager.LoadPopup(kPersistent);  // open and settled: the animation plays again
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(popup->IsLoading);
    // The body had settled at full size, so a scale below half shows that the animation went back
    // to its start.
    EXPECT_LT(popup->midGroundImage->transform().LocalScale().x, 0.5f);
    Settle();
    EXPECT_EQ(popup->midGroundImage->transform().LocalScale(), engine::Vec3(1.0f));
}

TEST_F(PopupFixture, ClosingAPopupThatIsNotOpenChangesNothing) {
    PopupManager& manager = MakeManager();
    PopupBase* keeper = manager.LoadPopup(kPersistent);
    int closed = 0;
    keeper->OnClosed.Add([&](const void*, const engine::EventArgs&) { ++closed; });
    manager.QueuePopup(kPlain);
    manager.QueuePopup(kOther);
    keeper->OnCloseButtonClicked();
    EXPECT_EQ(OpenNames(), Strings{"Plain"});
    // Closing the hidden popup again: no second queued popup, no second event.
    keeper->OnCloseButtonClicked();
    manager.CloseLessonPopup();  // never opened: nothing to close
    EXPECT_EQ(OpenNames(), Strings{"Plain"});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(manager.QueuedCount(), 1u);

    PopupBase* plain = manager.ActivePopups().back();
    // No frame runs between the two closes, so the object still exists for the second call, which
    // must leave the newly opened Other alone.
    plain->OnCloseButtonClicked();
    plain->OnCloseButtonClicked();  // destroyed at the end of the frame; the second close is ignored
    EXPECT_EQ(OpenNames(), Strings{"Other"});
    EXPECT_EQ(manager.QueuedCount(), 0u);
}

TEST_F(PopupFixture, CloseAllClosesTheOpenPopupsAndSkipsHiddenOnes) {
    PopupManager& manager = MakeManager();
    PopupBase* keeper = manager.LoadPopup(kPersistent);
    manager.LoadPopup(kPlain);
    manager.LoadPopup(kOther);
    keeper->OnCloseButtonClicked();
    int keeperClosed = 0;
    // Added after the popup's own close, so a count above 0 could come just from CloseAllPopups
    // touching the hidden popup.
    keeper->OnClosed.Add([&](const void*, const engine::EventArgs&) { ++keeperClosed; });
    manager.CloseAllPopups();
    EXPECT_TRUE(OpenNames().empty());
    EXPECT_EQ(keeperClosed, 0);
    Frames(1);
    EXPECT_EQ(scene().Find("Plain"), nullptr);
    EXPECT_EQ(scene().Find("Other"), nullptr);
}

TEST_F(PopupFixture, ATypeWithoutTemplateOpensNothingAndTheQueueGoesOn) {
    PopupManager& manager = MakeManager();
    EXPECT_EQ(manager.LoadPopup(PopupType::TileOffer), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No popup template for the type TileOffer"));
    EXPECT_TRUE(OpenNames().empty());
    EXPECT_EQ(manager.gameObject().transform().Children().size(), 0u);

    manager.QueuePopup(PopupType::CooldownPopup);
    manager.QueuePopup(kPlain);
    // One call passes over the type with no template and opens the next in the queue; stopping at
    // the failure would strand Plain.
    manager.OpenPopup();
    EXPECT_EQ(OpenNames(), Strings{"Plain"});
    Frames(3);  // the game goes on
}

TEST_F(PopupFixture, ARepeatedTemplateTypeKeepsTheFirstAndTheRestOfTheList) {
    // Second repeats a type and Other comes after it, so the list shows both that the first entry
    // wins and that reading does not stop at the repeat.
    PopupManager& manager = MakeManager({TestTemplate(kPlain, "First", false), TestTemplate(kPlain, "Second", false),
                                         TestTemplate(kOther, "Other", false)});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Second\" repeats the type Offer"));
    manager.LoadPopup(kPlain);
    manager.LoadPopup(kOther);
    EXPECT_EQ(OpenNames(), (Strings{"First", "Other"}));
}

TEST_F(PopupFixture, ASecondManagerRemovesItself) {
    PopupManager& first = MakeManager();
    // Held in a Ref because the object is gone after the next frame, when the reference
    // MakeManager returned would dangle.
    engine::Ref<PopupManager> second = &MakeManager();
    Frames(1);
    EXPECT_EQ(PopupManager::Instance(), &first);
    EXPECT_FALSE(second);
    first.LoadPopup(kPlain);
    EXPECT_EQ(OpenNames(), Strings{"Plain"});
}

}  // namespace
}  // namespace popupstest
