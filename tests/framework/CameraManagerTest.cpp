// The camera manager: its states over the animator's parameters, the child
// cameras of the state-driven camera and the blend between them, lookups
// and their errors, the field of view for the screen, and the timed changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/VirtualCamera.h"
#include "framework/CameraManager.h"
#include "framework/CameraStates.h"
#include "framework/Singleton.h"

namespace {

using brenvo_core::CameraManager;
using brenvo_core::CameraStateHelper;
using Lines = std::vector<std::string>;

// Drives the camera manager frame by frame and compares the animator's parameters, the child
// cameras and the raised events with what a request should bring about. The fixture builds the
// rig, and the first lookup through the singleton initializes the manager, so tests build first
// and look up second. Requested states are entered on a later frame, while targets are set at
// once. Frames therefore have a fixed length, and milestones are written down with the frame they
// came in. The order of these names is also the order of the child cameras and their indices.
const char* const kParameters[] = {"Preparing", "Start",  "Game",          "BeforeBonus",   "Bonus",
                                   "Finish",    "SpecialState1", "SpecialState2", "SpecialState3"};

// The director object as the scene has it: an animator with the nine
// parameters and a state per parameter, a state-driven camera whose nine
// children (in enum order, 10 units apart along x) drive the main camera.
class CameraManagerTest : public frameworktest::FrameworkFixture {
protected:
    // Takes the parameter names so that a test can leave some out; the nine children and their
    // instructions are built regardless. The manager is added last, when the parts it collects are
    // already in place.
    void Build(const std::vector<std::string>& parameters) {
        engine::GameObject& main = scene().CreateObject("Main Camera");
        main.SetTag("MainCamera");
        mainCamera = &main.AddComponent<engine::Camera>();

        director = &scene().CreateObject("CameraManager");
        animator = &director->AddComponent<engine::Animator>();
        for (const std::string& name : parameters) {
            animator->AddParameter(name);
            // State and parameter share one name, so switching a parameter on can be checked
            // through the animator's current state as well.
            animator->AddState(name, name);
        }
        stateDriven = &director->AddComponent<engine::StateDrivenCamera>();
        stateDriven->animatedTarget = animator;
        stateDriven->output = mainCamera;
        // The tests of temporary changes look for this value again once the change is over.
        stateDriven->defaultBlend = 1.0f;
        for (int i = 0; i < 9; ++i) {
            engine::GameObject& child = scene().CreateObject(std::string("Cam") + kParameters[i], &director->transform());
            // The index can be read back from the position: child 2 stands at x = 20, which is
            // where the blend test expects the main camera to end.
            child.transform().SetPosition({10.0f * static_cast<float>(i), 5, 0});
            child.AddComponent<engine::VirtualCamera>();
            stateDriven->instructions.push_back({kParameters[i], i});
        }
        manager = &director->AddComponent<CameraManager>();
    }
    void Build() { Build(Lines(std::begin(kParameters), std::end(kParameters))); }

    // The first call runs the manager's initialization, so it can throw, as it does when the
    // parameter for the game state is missing.
    CameraManager& Registered() { return *brenvo_core::Singleton::Get<CameraManager>(); }
    Lines TrueParameters() const {
        Lines on;
        // Collects every parameter that is on, so comparing with a list of one name also proves
        // that the previous state's parameter was switched off.
        for (const auto& p : animator->Parameters())
            if (p.value) on.push_back(p.name);
        return on;
    }
    // Frames of 1/8 s, exact in binary, so waits end on known frames.
    void Frame() { engine.RunFrame(kFrame); }
    // At 1/8 s a frame, one second is 8 frames; the frame numbers in the expected journals are
    // counted this way.
    void Run(float seconds) { engine.RunFor(seconds, kFrame); }
    static constexpr float kFrame = 0.125f;
    // "name @frame": the milestone and the frame it came in.
    void Journal(engine::Event<>& event, const std::string& name) {
        // The name is captured by value because callers pass temporaries. The frame number is read
        // when the event is raised, not when the handler is added.
        event.Add([this, name](const void*, const engine::EventArgs&) {
            journal.push_back(name + " @" + std::to_string(engine.Time().FrameCount()));
        });
    }

    engine::Camera* mainCamera = nullptr;
    engine::GameObject* director = nullptr;
    engine::Animator* animator = nullptr;
    engine::StateDrivenCamera* stateDriven = nullptr;
    CameraManager* manager = nullptr;
    Lines journal;
};

TEST_F(CameraManagerTest, InitializeCollectsTheRigAndEntersTheGameState) {
    Build();
    Registered();

    EXPECT_EQ(manager->ParameterNameList, Lines(std::begin(kParameters), std::end(kParameters)));
    ASSERT_EQ(manager->VirtualCameraList.size(), 9u);
    EXPECT_EQ(manager->VirtualCameraList[4]->gameObject().Name(), "CamBonus");
    EXPECT_EQ(manager->MainCamera, mainCamera);
    // Initialization enters Game at once, before any frame has run.
    EXPECT_EQ(TrueParameters(), Lines{"Game"});

    Frame();  // the requested state starts as Preparing
    EXPECT_EQ(TrueParameters(), Lines{"Preparing"});
    EXPECT_EQ(animator->CurrentState(), "Preparing");
}

TEST_F(CameraManagerTest, ARequestSwitchesOnTheNextTickAndARepeatDoesNotReEnter) {
    Build();
    Registered();
    Frame();

    manager->ChangeCameraState(CameraStateHelper::Bonus);
    EXPECT_EQ(TrueParameters(), Lines{"Preparing"}) << "not before the tick";
    Frame();
    EXPECT_EQ(TrueParameters(), Lines{"Bonus"});
    // The parameter alone would not show which state object is current, so its type is checked
    // too.
    EXPECT_NE(dynamic_cast<const brenvo_core::CameraBonusState*>(manager->CameraStateMachine().CurrentState()),
              nullptr);

    animator->SetBool("Bonus", false);  // a re-entry would set it again
    manager->ChangeCameraState(CameraStateHelper::Bonus);
    Frame();
    EXPECT_THAT(TrueParameters(), testing::IsEmpty());
}

TEST_F(CameraManagerTest, MissingParameterRaisesItsErrorWhenTheStateIsEntered) {
    // Game is left out, and Game is the state that initialization enters, so the lookup itself
    // raises the error without a frame being run.
    Build({"Preparing", "Start", "BeforeBonus"});
    try {
        Registered();
        FAIL() << "the default game state has no parameter";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "Camera animator parameter name didn't match with the camera state: "
                     "brenvo_core::CameraGameState name!");
    }
}

TEST_F(CameraManagerTest, WithoutAnAnimatorTheManagerStaysIdle) {
    // Build is not used here, so the fixture's own pointers stay null and the manager has to be
    // reached through the singleton.
    scene().CreateObject("CameraManager").AddComponent<CameraManager>();
    EXPECT_NO_THROW(Registered());
    Frame();
    EXPECT_EQ(Registered().CameraStateMachine().CurrentState(), nullptr);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(CameraManagerTest, FindCameraByIndexAndNameAndTheirErrors) {
    Build();
    Registered();

    EXPECT_EQ(manager->FindCamera(2)->gameObject().Name(), "CamGame");
    EXPECT_EQ(manager->FindCamera("CamFinish"), manager->VirtualCameraList[5].Get());
    try {
        // Nine children make 0 to 8 the valid indices, so 9 is the first one past the end.
        manager->FindCamera(9);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Camera list doesn't contain an item with this index: 9 !");
    }
    EXPECT_THROW(manager->FindCamera(-1), std::out_of_range);
    try {
        manager->FindCamera("Drone");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Camera list doesn't contain an item with this name: Drone !");
    }
}

TEST_F(CameraManagerTest, TargetsGoToTheChildForTheStateOrAreLoggedMissing) {
    Build();
    Registered();
    engine::GameObject& target = scene().CreateObject("Target");

    manager->SetBothForSingleCamera(CameraStateHelper::Finish, &target.transform());
    EXPECT_EQ(manager->FindCamera(5)->Follow(), &target.transform());
    EXPECT_EQ(manager->FindCamera(5)->LookAt(), &target.transform());
    // The neighbouring child stays without a target, so only the camera of the named state was
    // touched.
    EXPECT_EQ(manager->FindCamera(4)->Follow(), nullptr);

    manager->SetAllLookAtTarget(&target.transform());
    // The common target is set on the state-driven camera itself.
    EXPECT_EQ(stateDriven->LookAt(), &target.transform());

    // Fewer children than states: the last state has no camera.
    manager->VirtualCameraList.pop_back();
    EXPECT_EQ(manager->GetCameraByState(CameraStateHelper::Special3), nullptr);
    // A missing camera is logged and does not throw, unlike the failed lookups by index or name.
    // This call and the lookup before it leave a single line in the log.
    manager->SetFollowForSingleCamera(CameraStateHelper::Special3, &target.transform());
    EXPECT_EQ(log.Errors(), Lines{"Camera did not found"});
}

struct FovCase {
    int width;
    int height;
    int expected;
};
// GoogleTest finds this by argument-dependent lookup and names a case 1080x2400 in its output
// instead of dumping its bytes.
void PrintTo(const FovCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }


class CameraFovTest : public CameraManagerTest, public testing::WithParamInterface<FovCase> {};

TEST_P(CameraFovTest, FieldOfViewForTheScreen) {
    // The screen is set before the rig exists, so nothing computed during setup can come from
    // another size.
    engine.GetScreen() = engine::Screen{GetParam().width, GetParam().height, 160};
    Build();
    // Works before the manager is initialized, since it is called ahead of the first lookup.
    EXPECT_EQ(manager->CalculateFOV(), GetParam().expected);
    Registered();
    // A null target is accepted; what matters here is that the calculated angle reaches the child
    // for the state.
    manager->SetFollowForSingleCameraWithAutoFOV(CameraStateHelper::Game, nullptr);
    EXPECT_EQ(manager->FindCamera(2)->fieldOfView, static_cast<float>(GetParam().expected));
}

// Portrait reference, a taller phone, and landscape (clamped to 30, then widened).
INSTANTIATE_TEST_SUITE_P(Screens, CameraFovTest,
                         testing::Values(FovCase{1080, 1920, 58}, FovCase{1080, 2400, 65}, FovCase{1920, 1080, 40}));

TEST_F(CameraManagerTest, StateDrivenCameraBlendsTheMainCameraToTheNewChild) {
    Build();
    Registered();
    Frame();  // Preparing: child 0 at x = 0
    EXPECT_FLOAT_EQ(mainCamera->transform().Position().x, 0);

    manager->ChangeCameraState(CameraStateHelper::Game);  // child 2 at x = 20, blended over 1 s
    Frame();
    Frame();
    Frame();
    Frame();
    Frame();
    // Five frames are 0.625 s, less than the blend of 1 s, so the camera must be somewhere between
    // the two children.
    const float halfway = mainCamera->transform().Position().x;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 20);
    EXPECT_TRUE(stateDriven->IsBlending());
    // Brings the total to 1.625 s, past the end of the blend even though the switch waited for a
    // tick.
    Run(1.0f);
    EXPECT_FLOAT_EQ(mainCamera->transform().Position().x, 20);
    EXPECT_EQ(stateDriven->LiveChild(), manager->FindCamera(2));
}

// Following and aiming for a while: 0.5 s ease in, 1 s there, 0.5 s back
// (4, 8 and 4 frames), each milestone raised once, the blend put back.
struct ForAWhileCase {
    const char* name;
    bool aim;  // else follow
    CameraStateHelper state;
    const char* parameter;
    // Index of the child for the state, in enum order.
    int camera;
    Lines journal;
};

class CameraForAWhileTest : public CameraManagerTest, public testing::WithParamInterface<ForAWhileCase> {};

TEST_P(CameraForAWhileTest, RaisesItsMilestonesAndRestoresTheBlend) {
    const ForAWhileCase& c = GetParam();
    Build();
    Registered();
    Frame();
    engine::GameObject& target = scene().CreateObject("Target");
    const char* kind = c.aim ? "aim" : "follow";
    Journal(c.aim ? manager->OnCameraAtNewAimTarget : manager->OnCameraAtNewFollowTarget, std::string("new ") + kind);
    Journal(manager->OnCameraAtNewState, "new state");
    Journal(c.aim ? manager->OnCameraAtOldAimTarget : manager->OnCameraAtOldFollowTarget, std::string("old ") + kind);
    Journal(manager->OnCameraAtOldState, "old state");

    // The request comes after frame 1. Easing in takes 4 frames, so the new milestones fall in
    // frame 5; the stay of 8 frames ends at 13, and 4 more for the way back put the old milestones
    // in frame 17.
    if (c.aim)
        manager->ChangeCameraAimForAWhile(c.state, &target.transform(), 1.0f, 0.5f, CameraStateHelper::Game);
    else
        manager->ChangeCameraFollowForAWhile(c.state, &target.transform(), 1.0f, 0.5f, CameraStateHelper::Game);
    engine::VirtualCamera* camera = manager->FindCamera(c.camera);
    EXPECT_EQ(c.aim ? camera->LookAt() : camera->Follow(), &target.transform());
    // Target and blend time change within the call itself; only the state has to wait for the next
    // frame.
    EXPECT_FLOAT_EQ(stateDriven->defaultBlend, 0.5f);
    Frame();
    EXPECT_EQ(TrueParameters(), Lines{c.parameter});
    // Runs 20 frames after frame 2, ending at 22, so a milestone raised a second time shortly
    // after frame 17 would show up in the journal.
    Run(2.5f);

    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(TrueParameters(), Lines{"Game"});
    EXPECT_FLOAT_EQ(stateDriven->defaultBlend, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CameraForAWhileTest,
    testing::Values(ForAWhileCase{"Follow", false, CameraStateHelper::Bonus, "Bonus", 4,
                                  {"new follow @5", "new state @5", "old follow @17", "old state @17"}},
                    // Aiming names the state first.
                    ForAWhileCase{"Aim", true, CameraStateHelper::Start, "Start", 1,
                                  {"new state @5", "new aim @5", "old state @17", "old aim @17"}}),
    [](const testing::TestParamInfo<ForAWhileCase>& info) { return std::string(info.param.name); });

TEST_F(CameraManagerTest, ANewAimForAWhileStopsTheRunningOne) {
    Build();
    Registered();
    Frame();
    engine::GameObject& target = scene().CreateObject("Target");
    Journal(manager->OnCameraAtNewAimTarget, "new aim");
    Journal(manager->OnCameraAtNewState, "new state");
    Journal(manager->OnCameraAtOldAimTarget, "old aim");
    Journal(manager->OnCameraAtOldState, "old state");

    // A stay of 5 s keeps this change running when the second request arrives.
    manager->ChangeCameraAimForAWhile(CameraStateHelper::Start, &target.transform(), 5.0f, 0.5f,
                                      CameraStateHelper::Game);
    Run(1.0f);  // its first milestones at frame 5
    // Counted from frame 9, the second change arrives 4 frames later at 13, stays 4 frames until
    // 17 and is back after another 4, at 21.
    manager->ChangeCameraAimForAWhile(CameraStateHelper::Finish, &target.transform(), 0.5f, 0.5f,
                                      CameraStateHelper::Game);  // after frame 9
    Run(3.0f);

    EXPECT_EQ(journal, (Lines{"new state @5", "new aim @5", "new state @13", "new aim @13", "old state @21",
                              "old aim @21"}));
    // Stopping a change does not clear its target: the first camera still aims at it after the
    // second change has finished.
    EXPECT_EQ(manager->FindCamera(1)->LookAt(), &target.transform());
    EXPECT_EQ(TrueParameters(), Lines{"Game"});
}

TEST_F(CameraManagerTest, StateInTimeGoesThroughBothStatesAndKeepsItsBlend) {
    Build();
    Registered();
    Frame();
    engine::GameObject& first = scene().CreateObject("First");
    engine::GameObject& second = scene().CreateObject("Second");
    Journal(manager->OnCameraAtNewState, "new state");
    Journal(manager->OnCameraAtOldState, "old state");

    // In frames after frame 1: the wait ends at 3, the first ease at 7, the time between at 15,
    // the second ease at 19 and the last half second at 23. The two milestones are therefore
    // raised at 7 and 23.
    manager->ChangeCameraStateInTime(CameraStateHelper::Special1, CameraStateHelper::Special2, 1.0f,
                                     &first.transform(), 0.5f, 0.25f, true, &second.transform());  // after frame 1
    // The first target is already in place during the wait, before the state is entered.
    EXPECT_EQ(manager->FindCamera(6)->Follow(), &first.transform());
    // Three frames lead to frame 4, just past the wait of two, so the first state is on but its
    // milestone is still to come.
    Run(0.375f);
    EXPECT_EQ(TrueParameters(), Lines{"SpecialState1"});
    Run(3.0f);

    // 0.25 s wait, 0.5 s ease, 1 s between, then 0.5 s ease and 0.5 s more.
    EXPECT_EQ(journal, (Lines{"new state @7", "old state @23"}));
    EXPECT_EQ(manager->FindCamera(7)->LookAt(), &second.transform());
    EXPECT_EQ(TrueParameters(), Lines{"SpecialState2"});
    // The fixture set 1 s. Unlike the follow and aim changes for a while, this one leaves its own
    // ease time behind, so later state changes blend over 0.5 s until something sets it again.
    EXPECT_FLOAT_EQ(stateDriven->defaultBlend, 0.5f);
}

}  // namespace
