/*
 * Turns the engine's finger events into named input actions. The constructor parses the built-in
 * JSON into maps of actions and subscribes to the engine's input; each event of the first finger
 * then goes through every enabled map, which updates its actions' values and raises their started,
 * performed and canceled events. TouchActions and SwipeActions give typed access to the two maps
 * and route those events to a callback object.
 */
#include "framework/TouchControls.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <initializer_list>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/JsonText.h"

namespace brenvo_core {
namespace {

// Actions and bindings are joined by the action's name, and the type, path and interaction texts
// are compared letter for letter by the code below. The two maps differ on purpose-bearing points:
// Touch's press performs on both press and release, Swipe's only on press, and Swipe's position is
// a PassThrough.
const char* const kAssetJson = R"json({
    "name": "TouchControls",
    "maps": [
        {
            "name": "Touch",
            "actions": [
                {"name": "TouchInput", "type": "PassThrough", "expectedControlType": "", "initialStateCheck": false},
                {"name": "TouchPress", "type": "Button", "expectedControlType": "Button", "initialStateCheck": false},
                {"name": "TouchPosition", "type": "Value", "expectedControlType": "Vector2", "initialStateCheck": true}
            ],
            "bindings": [
                {"path": "<Touchscreen>/primaryTouch", "interactions": "", "action": "TouchInput"},
                {"path": "<Touchscreen>/primaryTouch/press", "interactions": "Press(behavior=2)", "action": "TouchPress"},
                {"path": "<Touchscreen>/primaryTouch/position", "interactions": "", "action": "TouchPosition"}
            ]
        },
        {
            "name": "Swipe",
            "actions": [
                {"name": "TouchInput", "type": "PassThrough", "expectedControlType": "", "initialStateCheck": false},
                {"name": "TouchPress", "type": "Button", "expectedControlType": "Button", "initialStateCheck": false},
                {"name": "TouchPosition", "type": "PassThrough", "expectedControlType": "Vector2", "initialStateCheck": false},
                {"name": "TouchDelta", "type": "PassThrough", "expectedControlType": "", "initialStateCheck": false}
            ],
            "bindings": [
                {"path": "<Touchscreen>/primaryTouch", "interactions": "", "action": "TouchInput"},
                {"path": "<Touchscreen>/primaryTouch/press", "interactions": "", "action": "TouchPress"},
                {"path": "<Touchscreen>/primaryTouch/position", "interactions": "", "action": "TouchPosition"},
                {"path": "<Touchscreen>/delta", "interactions": "", "action": "TouchDelta"}
            ]
        }
    ],
    "controlSchemes": []
})json";

// The invalid_argument thrown here is no JSON exception, so it passes through ParseAsset's catch
// unchanged.
InputActionType ParseType(const std::string& text) {
    if (text == "Button") return InputActionType::Button;
    if (text == "Value") return InputActionType::Value;
    if (text == "PassThrough") return InputActionType::PassThrough;
    throw std::invalid_argument("unknown input action type: " + text);
}

// Runs in InputAction's constructor, so a bad path fails while the asset loads and the event code
// can switch on an enum.
InputAction::Control ParseControl(const std::string& path) {
    if (path == "<Touchscreen>/primaryTouch") return InputAction::Control::Touch;
    if (path == "<Touchscreen>/primaryTouch/press") return InputAction::Control::Press;
    if (path == "<Touchscreen>/primaryTouch/position") return InputAction::Control::Position;
    if (path == "<Touchscreen>/delta") return InputAction::Control::Delta;
    throw std::invalid_argument("unknown binding path: " + path);
}

double GameTime() { return engine::Engine::Current().Time().GameTime(); }

}  // namespace

// ---- Actions ---------------------------------------------------------------

InputAction::InputAction(std::string name, InputActionType type, std::string expectedControl, std::string bindingPath,
                         std::string interactions, bool initialStateCheck)
    : _name(std::move(name)),
      _type(type),
      _expectedControl(std::move(expectedControl)),
      _bindingPath(std::move(bindingPath)),
      _interactions(std::move(interactions)),
      _initialStateCheck(initialStateCheck),
      _control(ParseControl(_bindingPath)) {}

bool InputAction::PressAndRelease() const { return _interactions == "Press(behavior=2)"; }

// Only stores the value; Report raises the events afterwards.
void InputAction::Update(Step step, const engine::Finger& finger, engine::Vec2 delta) {
    switch (_control) {
        case Control::Press:
            // A press reads (1, 0) while the finger is down and (0, 0) after the lift; moves leave
            // it as it is.
            if (step != Step::Move) _value = step == Step::Down ? engine::Vec2(1, 0) : engine::Vec2(0, 0);
            break;
        case Control::Touch:
        case Control::Position: _value = finger.position; break;
        // A delta lasts for its move only: going down and lifting both reset it to zero.
        case Control::Delta: _value = step == Step::Move ? delta : engine::Vec2(0, 0); break;
    }
}

// Which events a step raises depends on the control and the type. A Delta action performs on moves
// alone, another PassThrough performs on every step, and the rest go through started, performed
// and canceled. A touch of down, one move and lift thus gives a Value position started, performed,
// performed, canceled.
void InputAction::Report(Step step, double now) {
    if (step == Step::Down) _startTime = now;
    if (_control == Control::Delta) {
        if (step == Step::Move) performed.Raise(this, Context(now));
        return;
    }
    if (_type == InputActionType::PassThrough) {
        performed.Raise(this, Context(now));
        return;
    }
    switch (step) {
        case Step::Down:
            _inProgress = true;
            started.Raise(this, Context(now));
            performed.Raise(this, Context(now));
            return;
        case Step::Move:
            // A held press has nothing new to say when the finger moves.
            if (_control != Control::Press) performed.Raise(this, Context(now));
            return;
        case Step::Lift:
            if (_control == Control::Press && PressAndRelease()) performed.Raise(this, Context(now));
            // Cleared before the event, so a canceled handler that disables the action does not
            // raise canceled a second time.
            _inProgress = false;
            canceled.Raise(this, Context(now));
            return;
    }
}

// Ends a running action as if the finger had lifted, so listeners that saw started also get
// canceled. The value is already zero by then. PassThrough and Delta actions never enter progress
// and end silently, and the engine's clock is read only when there is something to cancel.
void InputAction::Disable() {
    _enabled = false;
    _value = {0, 0};
    if (_inProgress) {
        _inProgress = false;
        canceled.Raise(this, Context(GameTime()));
    }
}

// ---- Maps ------------------------------------------------------------------

InputAction& InputActionMap::AddAction(std::unique_ptr<InputAction> action) {
    // Actions live behind unique_ptr, so their addresses hold as the vector grows; the callback
    // routes keep pointers to events inside them.
    _actions.push_back(std::move(action));
    return *_actions.back();
}

void InputActionMap::Enable() {
    _enabled = true;
    for (auto& action : _actions) action->_enabled = true;
}

void InputActionMap::Disable() {
    // Set first, so that a step arriving from a canceled handler is already ignored by Run.
    _enabled = false;
    for (auto& action : _actions) action->Disable();
}

// Returns the first match, or null. The map keeps ownership.
InputAction* InputActionMap::FindAction(const std::string& name) const {
    for (auto& action : _actions)
        if (action->Name() == name) return action.get();
    return nullptr;
}

void InputActionMap::PrimaryDown(const engine::Finger& finger, double now) {
    Run(InputAction::Step::Down, finger, {0, 0}, now);
}

void InputActionMap::PrimaryMoved(const engine::Finger& finger, engine::Vec2 delta, double now) {
    Run(InputAction::Step::Move, finger, delta, now);
}

void InputActionMap::PrimaryLifted(const engine::Finger& finger, double now) {
    Run(InputAction::Step::Lift, finger, {0, 0}, now);
}

// Works in two passes so that no handler sees a half-updated map. With a finger down at (120,
// 300), a TouchPress handler that looks at TouchPosition already finds (120, 300), although
// TouchPosition comes later in the list. Events are raised in the order the actions were added.
void InputActionMap::Run(InputAction::Step step, const engine::Finger& finger, engine::Vec2 delta, double now) {
    if (!_enabled) return;
    for (auto& action : _actions) action->Update(step, finger, delta);
    for (auto& action : _actions) action->Report(step, now);
}

// ---- Typed map access --------------------------------------------------------

namespace {

// For actions the typed classes cannot do without: a missing one throws instead of returning null.
InputAction& Required(InputActionMap& map, const char* name) {
    InputAction* action = map.FindAction(name);
    if (!action) throw std::logic_error(std::string("TouchControls lacks ") + map.Name() + "/" + name);
    return *action;
}

// Routes started, performed and canceled of an action to one callback.
template <typename Callbacks>
void Route(std::vector<std::pair<engine::Event<InputActionContext>*, engine::HandlerId>>& handlers,
           InputAction& action, Callbacks* callbacks, void (Callbacks::*operation)(const InputActionContext&)) {
    for (engine::Event<InputActionContext>* event : {&action.started, &action.performed, &action.canceled}) {
        // The event is stored beside the handler's id because an id can be removed only through
        // the event that issued it.
        handlers.emplace_back(event, event->Add([callbacks, operation](const void*, const InputActionContext& c) {
            (callbacks->*operation)(c);
        }));
    }
}

// The events must still exist here, since the list holds bare pointers to them.
void RemoveAll(std::vector<std::pair<engine::Event<InputActionContext>*, engine::HandlerId>>& handlers) {
    for (auto& [event, id] : handlers) event->Remove(id);
    handlers.clear();
}

}  // namespace

TouchControls::TouchActions::TouchActions(InputActionMap& map)
    : _map(map),
      _touchInput(Required(map, "TouchInput")),
      _touchPress(Required(map, "TouchPress")),
      _touchPosition(Required(map, "TouchPosition")) {}

// Replaces the previous callbacks, so one object at most is served at a time, and null just
// detaches. The pointer is kept in the handlers without ownership: detach the object before it is
// destroyed.
void TouchControls::TouchActions::SetCallbacks(ITouchActions* callbacks) {
    RemoveAll(_callbackHandlers);
    if (!callbacks) return;
    Route(_callbackHandlers, _touchInput, callbacks, &ITouchActions::OnTouchInput);
    Route(_callbackHandlers, _touchPress, callbacks, &ITouchActions::OnTouchPress);
    Route(_callbackHandlers, _touchPosition, callbacks, &ITouchActions::OnTouchPosition);
}

TouchControls::SwipeActions::SwipeActions(InputActionMap& map)
    : _map(map),
      _touchInput(Required(map, "TouchInput")),
      _touchPress(Required(map, "TouchPress")),
      _touchPosition(Required(map, "TouchPosition")),
      _touchDelta(Required(map, "TouchDelta")) {}

void TouchControls::SwipeActions::SetCallbacks(ISwipeActions* callbacks) {
    RemoveAll(_callbackHandlers);
    if (!callbacks) return;
    Route(_callbackHandlers, _touchInput, callbacks, &ISwipeActions::OnTouchInput);
    Route(_callbackHandlers, _touchPress, callbacks, &ISwipeActions::OnTouchPress);
    Route(_callbackHandlers, _touchPosition, callbacks, &ISwipeActions::OnTouchPosition);
    // Although all three events are routed, a Delta action raises only performed, so OnTouchDelta
    // is called for moves alone.
    Route(_callbackHandlers, _touchDelta, callbacks, &ISwipeActions::OnTouchDelta);
}

// ---- The asset -------------------------------------------------------------------

const char* TouchControls::AssetJson() { return kAssetJson; }

// Builds the maps from JSON text and reports each kind of bad content as std::invalid_argument:
// excess nesting, broken syntax, a missing or mistyped field, an unknown type or path, or a
// required action that is absent. The maps are held in a local until the end, so a failure leaves
// nothing half built.
TouchControls::Asset TouchControls::ParseAsset(const std::string& text) {
    std::string why;
    // Depth is checked on the raw text, before the parser builds anything from it.
    if (!engine::JsonNestingWithin(text, engine::kMaxJsonDepth, &why)) throw std::invalid_argument("input actions: " + why);
    // With exceptions turned off, a syntax error comes back as a discarded value, tested on the
    // next line.
    const nlohmann::json asset = nlohmann::json::parse(text, nullptr, false);
    if (asset.is_discarded()) throw std::invalid_argument("input actions: not JSON");
    Asset parsed;
    try {
        parsed.name = asset.at("name").get<std::string>();
        for (const auto& mapJson : asset.at("maps")) {
            auto map = std::make_unique<InputActionMap>(mapJson.at("name").get<std::string>());
            for (const auto& actionJson : mapJson.at("actions")) {
                const std::string name = actionJson.at("name").get<std::string>();
                // Creates one InputAction per matching binding. An action with two bindings
                // becomes two objects of the same name, of which FindAction returns the first; an
                // action with none is not created, and the checks at the end catch it if it is
                // required.
                for (const auto& binding : mapJson.at("bindings")) {
                    if (binding.at("action").get<std::string>() != name) continue;
                    map->AddAction(std::make_unique<InputAction>(
                        name, ParseType(actionJson.at("type").get<std::string>()),
                        actionJson.at("expectedControlType").get<std::string>(), binding.at("path").get<std::string>(),
                        binding.at("interactions").get<std::string>(), actionJson.at("initialStateCheck").get<bool>()));
                }
            }
            parsed.maps.push_back(std::move(map));
        }
    } catch (const nlohmann::json::exception& e) {
        // Missing keys and wrong types surface here from at() and get().
        throw std::invalid_argument(std::string("input actions: ") + e.what());
    }
    // The two maps the game's controllers use, with every action they call.
    auto require = [&](const char* mapName, std::initializer_list<const char*> actions) {
        auto map = std::find_if(parsed.maps.begin(), parsed.maps.end(), [&](const auto& m) { return m->Name() == mapName; });
        if (map == parsed.maps.end()) throw std::invalid_argument(std::string("input actions: no map ") + mapName);
        for (const char* action : actions)
            if (!(*map)->FindAction(action))
                throw std::invalid_argument(std::string("input actions: map ") + mapName + " has no " + action);
    };
    // These names must match the ones TouchActions and SwipeActions ask for. Passing here is what
    // lets the constructor dereference FindMap's result without a null test.
    require("Touch", {"TouchInput", "TouchPress", "TouchPosition"});
    require("Swipe", {"TouchInput", "TouchPress", "TouchPosition", "TouchDelta"});
    return parsed;
}

TouchControls::TouchControls() {
    Asset asset = ParseAsset(kAssetJson);
    _name = std::move(asset.name);
    // The maps must be in place before FindMap searches them below.
    _maps = std::move(asset.maps);
    _touch = std::make_unique<TouchActions>(*FindMap("Touch"));
    _swipe = std::make_unique<SwipeActions>(*FindMap("Swipe"));

    engine::Input& input = engine::Engine::Current().Input();
    _downHandler = input.onFingerDown.Add([this](const void*, const engine::Finger& finger) {
        // Index 0 is the primary finger; other fingers reach no map.
        if (finger.index != 0) return;
        // Gives the first move its starting point: down at (100, 200), then a move to (110, 195),
        // reports a delta of (10, -5).
        _lastPrimaryPosition = finger.position;
        // Read once, so both maps stamp the same step with the same time.
        const double now = GameTime();
        for (auto& map : _maps) map->PrimaryDown(finger, now);
    });
    _updateHandler = input.onFingerUpdate.Add([this](const void*, const engine::Finger& finger) {
        // Updates without movement are dropped, so a resting finger raises no performed.
        if (finger.index != 0 || finger.phase != engine::FingerPhase::Moved) return;
        const engine::Vec2 delta = finger.position - _lastPrimaryPosition;
        _lastPrimaryPosition = finger.position;
        const double now = GameTime();
        for (auto& map : _maps) map->PrimaryMoved(finger, delta, now);
    });
    _upHandler = input.onFingerUp.Add([this](const void*, const engine::Finger& finger) {
        if (finger.index != 0) return;
        const double now = GameTime();
        for (auto& map : _maps) map->PrimaryLifted(finger, now);
    });
}

// The three handlers capture this, so they must leave the engine's events before the object goes.
// Without a current engine there is no input to remove them from.
TouchControls::~TouchControls() {
    if (!engine::Engine::HasCurrent()) return;
    engine::Input& input = engine::Engine::Current().Input();
    input.onFingerDown.Remove(_downHandler);
    input.onFingerUpdate.Remove(_updateHandler);
    input.onFingerUp.Remove(_upHandler);
}

void TouchControls::Enable() {
    for (auto& map : _maps) map->Enable();
}

// Raises canceled for actions still in progress, so handlers may run during this call.
void TouchControls::Disable() {
    for (auto& map : _maps) map->Disable();
}

InputActionMap* TouchControls::FindMap(const std::string& name) const {
    for (auto& map : _maps)
        if (map->Name() == name) return map.get();
    return nullptr;
}

// Takes "Swipe/TouchPress" for one map's action or a bare name for the first map that has it.
// "TouchPress" alone finds Touch's, while "TouchDelta" falls through to Swipe's. An unknown map or
// action gives null.
InputAction* TouchControls::FindAction(const std::string& nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string::npos) {
        InputActionMap* map = FindMap(nameOrPath.substr(0, slash));
        return map ? map->FindAction(nameOrPath.substr(slash + 1)) : nullptr;
    }
    for (auto& map : _maps)
        if (InputAction* action = map->FindAction(nameOrPath)) return action;
    return nullptr;
}

}  // namespace brenvo_core
