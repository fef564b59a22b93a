// The touch-controls asset: its maps and actions as the data gives them,
// and what each kind of action reports for the primary touch.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "framework/TouchControls.h"

namespace {

using brenvo_core::InputAction;
using brenvo_core::InputActionContext;
using brenvo_core::InputActionType;
using brenvo_core::TouchControls;
using Lines = std::vector<std::string>;

// One expected action of the asset. The text fields are compared exactly, so an empty string means
// the asset must give no control type or interaction there, not that the check is skipped.
struct ActionRow {
    const char* path;  // "Map/Action"
    InputActionType type;
    const char* expectedControl;
    const char* binding;
    const char* interactions;
};

// Compares a freshly built TouchControls with a table of expected actions. The engine is declared
// first, so it is built before the controls and outlives them.
TEST(TouchControlsAsset, MapsAndActionsAreTheAssetsOwn) {
    engine::Engine engine;
    TouchControls controls;
    const ActionRow rows[] = {
        {"Touch/TouchInput", InputActionType::PassThrough, "", "<Touchscreen>/primaryTouch", ""},
        {"Touch/TouchPress", InputActionType::Button, "Button", "<Touchscreen>/primaryTouch/press",
         "Press(behavior=2)"},
        {"Touch/TouchPosition", InputActionType::Value, "Vector2", "<Touchscreen>/primaryTouch/position", ""},
        {"Swipe/TouchInput", InputActionType::PassThrough, "", "<Touchscreen>/primaryTouch", ""},
        {"Swipe/TouchPress", InputActionType::Button, "Button", "<Touchscreen>/primaryTouch/press", ""},
        {"Swipe/TouchPosition", InputActionType::PassThrough, "Vector2", "<Touchscreen>/primaryTouch/position", ""},
        {"Swipe/TouchDelta", InputActionType::PassThrough, "", "<Touchscreen>/delta", ""},
    };

    EXPECT_EQ(controls.Name(), "TouchControls");
    ASSERT_EQ(controls.ActionMaps().size(), 2u);
    EXPECT_EQ(controls.ActionMaps()[0]->Name(), "Touch");
    EXPECT_EQ(controls.ActionMaps()[1]->Name(), "Swipe");
    // Touch has 3 actions and Swipe 4, which makes the 7 rows. The equal total, together with
    // finding each distinct path below, shows that the asset holds no action beyond the table.
    EXPECT_EQ(controls.ActionMaps()[0]->Actions().size() + controls.ActionMaps()[1]->Actions().size(),
              std::size(rows));
    for (const ActionRow& row : rows) {
        SCOPED_TRACE(row.path);
        const InputAction* action = controls.FindAction(row.path);
        // A fatal check, because the lines below dereference the pointer.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->Type(), row.type);
        EXPECT_EQ(action->ExpectedControlType(), row.expectedControl);
        EXPECT_EQ(action->BindingPath(), row.binding);
        EXPECT_EQ(action->Interactions(), row.interactions);
    }
    EXPECT_TRUE(controls.FindAction("Touch/TouchPosition")->InitialStateCheck());
    // A bare action name is looked up without a map. TouchDelta exists only in Swipe, so it
    // resolves to that map's own action object, while the same name qualified with Touch finds
    // nothing.
    EXPECT_EQ(controls.FindAction("TouchDelta"), &controls.Swipe().TouchDelta());
    EXPECT_EQ(controls.FindAction("Touch/TouchDelta"), nullptr);
    EXPECT_FALSE(controls.Touch().Enabled()) << "maps start disabled";
}

// Broken asset texts are refused with a message, never read half-way.
TEST(TouchControlsAsset, BrokenAssetTextsAreRefusedByName) {
    const std::string good = TouchControls::AssetJson();
    // Copies the good text and changes only the first occurrence of the given string. One changed
    // spot is enough to break the asset, even for a type such as PassThrough that several actions
    // use. The quotes in the search strings make them match a whole JSON string, not part of a
    // longer one.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // The unchanged text must parse first; otherwise the refusals below could come from the asset
    // itself and not from the edits.
    EXPECT_EQ(TouchControls::ParseAsset(good).maps.size(), 2u);
    // Each case has a label for failure output, the broken text and a fragment that the exception
    // message must contain, so a text refused for a different reason still fails the test.
    const struct {
        const char* what;
        std::string text;
        const char* named;
    } cases[] = {
        {"not JSON", "{\"name\":", "not JSON"},
        {"nested too deep", std::string(500, '[') + std::string(500, ']'), "nested deeper"},
        {"no maps", R"({"name":"TouchControls"})", "input actions"},
        {"a map of the wrong kind", R"({"name":"x","maps":5})", "input actions"},
        {"no Swipe map", replaced("\"Swipe\"", "\"Swoop\""), "no map Swipe"},
        {"an unknown type", replaced("\"PassThrough\"", "\"Sideways\""), "unknown input action type"},
        {"an action the game needs missing", replaced("\"TouchDelta\"", "\"TouchDeltaX\""), "has no TouchDelta"},
    };
    for (const auto& c : cases) {
        // ADD_FAILURE is reached only if parsing returns normally. Just std::invalid_argument is
        // caught, so an exception of an unrelated type escapes and fails the test too.
        try {
            TouchControls::ParseAsset(c.text);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// Journals every callback of an action as "started 540,400".
class TouchControlsTest : public frameworktest::InputFixture {
protected:
    // Adds one handler to each of the action's three events. The handlers write to this fixture's
    // journal in the order they fire, and cut the value to whole numbers. A button fills only x,
    // so it reads "1,0" while pressed and "0,0" when released.
    void Watch(InputAction& action) {
        for (auto [event, name] : {std::pair{&action.started, "started"}, std::pair{&action.performed, "performed"},
                                   std::pair{&action.canceled, "canceled"}}) {
            event->Add([this, name = std::string(name)](const void*, const InputActionContext& c) {
                journal.push_back(name + " " + std::to_string(static_cast<int>(c.value.x)) + "," +
                                  std::to_string(static_cast<int>(c.value.y)));
            });
        }
    }
    // One finger goes down, moves by (20, 30) and lifts where it stopped. The lift therefore adds
    // no movement of its own, which is why the delta case expects a single report.
    void Drag() {
        Down(0, {540, 400});
        MoveTo(0, {560, 430});
        Up(0, {560, 430});
    }
    TouchControls controls;
    Lines journal;
};

// One parameter set: the test name suffix, the "Map/Action" path to watch and the full journal
// expected from one Drag.
struct KindCase {
    const char* name;
    const char* action;
    Lines expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }


class TouchControlsKindTest : public TouchControlsTest, public testing::WithParamInterface<KindCase> {};

// Enables both maps but watches one action, so the journal holds nothing from the other actions
// bound to the same touch.
TEST_P(TouchControlsKindTest, EachKindReportsThePrimaryTouchItsWay) {
    controls.Enable();
    Watch(*controls.FindAction(GetParam().action));
    Drag();
    EXPECT_EQ(journal, GetParam().expected);
}

// Press(behavior=2) performs on the press and again on the release, while the plain button
// performs once. The Value action starts, performs per change and cancels at its last position,
// 560,430. Pass-through actions only perform: the position does so for down, move and lift, the
// delta once with 560-540 and 430-400. The names become part of the test names, so they must stay
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Actions, TouchControlsKindTest,
    testing::Values(
        KindCase{"PressAndRelease", "Touch/TouchPress", {"started 1,0", "performed 1,0", "performed 0,0", "canceled 0,0"}},
        KindCase{"PressOnly", "Swipe/TouchPress", {"started 1,0", "performed 1,0", "canceled 0,0"}},
        KindCase{"Value", "Touch/TouchPosition",
                 {"started 540,400", "performed 540,400", "performed 560,430", "canceled 560,430"}},
        KindCase{"PassThroughPosition", "Swipe/TouchPosition",
                 {"performed 540,400", "performed 560,430", "performed 560,430"}},
        KindCase{"Delta", "Swipe/TouchDelta", {"performed 20,30"}}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Both press actions are watched but only the Touch map is enabled. Finger 1 comes and goes while
// finger 0 stays down, so neither its press nor its release may show up in the journal.
TEST_F(TouchControlsTest, SecondFingersAndDisabledMapsReportNothing) {
    controls.Touch().Enable();
    Watch(controls.Touch().TouchPress());
    Watch(controls.Swipe().TouchPress());
    Down(0, {540, 400});
    Down(1, {700, 400});
    Up(1, {700, 400});
    EXPECT_EQ(journal, (Lines{"started 1,0", "performed 1,0"})) << "only finger 0, only the enabled map";

    // Finger 0 is still down here, so disabling has to cancel the press; the later lift then finds
    // no enabled map and reports nothing.
    controls.Disable();  // ends the press in progress
    EXPECT_EQ(journal.back(), "canceled 0,0");
    journal.clear();
    Up(0, {540, 400});
    EXPECT_TRUE(journal.empty());
}

// Notes which method was called but not the phase, so the started and the performed callback of a
// press both appear as "press".
struct RecordingSwipeActions : TouchControls::ISwipeActions {
    void OnTouchInput(const InputActionContext&) override { calls.push_back("input"); }
    void OnTouchPress(const InputActionContext&) override { calls.push_back("press"); }
    void OnTouchPosition(const InputActionContext&) override { calls.push_back("position"); }
    void OnTouchDelta(const InputActionContext&) override { calls.push_back("delta"); }
    Lines calls;
};

// The callback object is a local while the controls belong to the fixture, so setting the
// callbacks to null also detaches it before it goes out of scope.
TEST_F(TouchControlsTest, CallbackObjectGetsEveryCallbackOfItsMapUntilReplaced) {
    RecordingSwipeActions callbacks;
    controls.Swipe().SetCallbacks(&callbacks);
    controls.Swipe().Enable();
    Down(0, {540, 400});
    MoveTo(0, {560, 430});
    // The first four entries come from the touch going down, with "press" twice for started and
    // performed. The move adds the last three; the delta appears only there, since a new touch has
    // not moved yet.
    EXPECT_EQ(callbacks.calls, (Lines{"input", "press", "press", "position", "input", "position", "delta"}));

    controls.Swipe().SetCallbacks(nullptr);
    callbacks.calls.clear();
    Up(0, {560, 430});
    EXPECT_TRUE(callbacks.calls.empty());
}

}  // namespace
