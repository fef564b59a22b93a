#pragma once
// The input-actions asset "TouchControls" and the small action system that
// runs it. The asset is data (JSON text kept in TouchControls.cpp): two maps,
// "Touch" and "Swipe", whose actions are bound to the primary touch, i.e.
// finger 0 of the engine's finger stream. While a map is enabled its actions
// report, for that finger:
//   button  (".../press")     started and performed when it goes down, canceled
//                             when it lifts; with "Press(behavior=2)" it is also
//                             performed when it lifts, before canceled
//   value   (".../position")  started and performed when it goes down,
//                             performed when it moves, canceled when it lifts
//   pass-through              performed whenever its control changes: down,
//                             move and lift for the touch and its position,
//                             move for "<Touchscreen>/delta"
// The asset has no control schemes and the game has one touch screen, so
// there is nothing to mask or to choose between.
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/MathUtil.h"

namespace brenvo_core {

enum class InputActionType { Value, Button, PassThrough };

// What an action callback is told.
struct InputActionContext {
    double time = 0;       // game time of this callback
    double startTime = 0;  // game time the touch went down
    engine::Vec2 value{0, 0};  // the control's value: a position or a delta in pixels
};

class InputAction {
public:
    // The part of the primary touch a binding path names.
    enum class Control { Touch, Press, Position, Delta };

    InputAction(std::string name, InputActionType type, std::string expectedControl, std::string bindingPath,
                std::string interactions, bool initialStateCheck);

    const std::string& Name() const { return _name; }
    InputActionType Type() const { return _type; }
    const std::string& ExpectedControlType() const { return _expectedControl; }
    const std::string& BindingPath() const { return _bindingPath; }
    const std::string& Interactions() const { return _interactions; }
    bool InitialStateCheck() const { return _initialStateCheck; }
    bool Enabled() const { return _enabled; }
    // The control's current value (zero when not actuated).
    engine::Vec2 ReadValue() const { return _value; }

    engine::Event<InputActionContext> started;
    engine::Event<InputActionContext> performed;
    engine::Event<InputActionContext> canceled;

private:
    friend class InputActionMap;
    enum class Step { Down, Move, Lift };
    // A map first updates every action's value, then lets each report, so a
    // callback reads the new value of any action of its map.
    void Update(Step step, const engine::Finger& finger, engine::Vec2 delta);
    void Report(Step step, double now);
    void Disable();
    InputActionContext Context(double now) const { return {now, _startTime, _value}; }
    bool PressAndRelease() const;

    std::string _name;
    InputActionType _type;
    std::string _expectedControl;
    std::string _bindingPath;
    std::string _interactions;
    bool _initialStateCheck;
    Control _control;
    bool _enabled = false;
    bool _inProgress = false;  // started and not yet canceled
    engine::Vec2 _value{0, 0};
    double _startTime = 0;
};

class InputActionMap {
public:
    explicit InputActionMap(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    bool Enabled() const { return _enabled; }
    void Enable();
    // Cancels what is in progress and stops reporting.
    void Disable();
    InputAction* FindAction(const std::string& name) const;
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }
    InputAction& AddAction(std::unique_ptr<InputAction> action);

    // Finger 0 of the engine's stream; delta is its move since the last call.
    void PrimaryDown(const engine::Finger& finger, double now);
    void PrimaryMoved(const engine::Finger& finger, engine::Vec2 delta, double now);
    void PrimaryLifted(const engine::Finger& finger, double now);

private:
    void Run(InputAction::Step step, const engine::Finger& finger, engine::Vec2 delta, double now);

    std::string _name;
    bool _enabled = false;
    std::vector<std::unique_ptr<InputAction>> _actions;
};

class TouchControls {
public:
    // One operation per action of "Touch", each called for its started,
    // performed and canceled.
    class ITouchActions {
    public:
        virtual ~ITouchActions() = default;
        virtual void OnTouchInput(const InputActionContext& context) = 0;
        virtual void OnTouchPress(const InputActionContext& context) = 0;
        virtual void OnTouchPosition(const InputActionContext& context) = 0;
    };
    class ISwipeActions {
    public:
        virtual ~ISwipeActions() = default;
        virtual void OnTouchInput(const InputActionContext& context) = 0;
        virtual void OnTouchPress(const InputActionContext& context) = 0;
        virtual void OnTouchPosition(const InputActionContext& context) = 0;
        virtual void OnTouchDelta(const InputActionContext& context) = 0;
    };

    // Typed access to one map; SetCallbacks replaces the callback object
    // (nullptr removes it).
    class TouchActions {
    public:
        explicit TouchActions(InputActionMap& map);
        InputAction& TouchInput() const { return _touchInput; }
        InputAction& TouchPress() const { return _touchPress; }
        InputAction& TouchPosition() const { return _touchPosition; }
        void Enable() { _map.Enable(); }
        void Disable() { _map.Disable(); }
        bool Enabled() const { return _map.Enabled(); }
        InputActionMap& Get() const { return _map; }
        void SetCallbacks(ITouchActions* callbacks);

    private:
        InputActionMap& _map;
        InputAction& _touchInput;
        InputAction& _touchPress;
        InputAction& _touchPosition;
        std::vector<std::pair<engine::Event<InputActionContext>*, engine::HandlerId>> _callbackHandlers;
    };
    class SwipeActions {
    public:
        explicit SwipeActions(InputActionMap& map);
        InputAction& TouchInput() const { return _touchInput; }
        InputAction& TouchPress() const { return _touchPress; }
        InputAction& TouchPosition() const { return _touchPosition; }
        InputAction& TouchDelta() const { return _touchDelta; }
        void Enable() { _map.Enable(); }
        void Disable() { _map.Disable(); }
        bool Enabled() const { return _map.Enabled(); }
        InputActionMap& Get() const { return _map; }
        void SetCallbacks(ISwipeActions* callbacks);

    private:
        InputActionMap& _map;
        InputAction& _touchInput;
        InputAction& _touchPress;
        InputAction& _touchPosition;
        InputAction& _touchDelta;
        std::vector<std::pair<engine::Event<InputActionContext>*, engine::HandlerId>> _callbackHandlers;
    };

    // Builds the asset from its JSON text and listens to the engine's fingers.
    TouchControls();
    ~TouchControls();
    TouchControls(const TouchControls&) = delete;
    TouchControls& operator=(const TouchControls&) = delete;

    // The asset's JSON text.
    static const char* AssetJson();
    // The maps of an input-actions asset read from its JSON text. Anything
    // wrong with it (not JSON, a member missing or of the wrong kind, an
    // unknown type or path, a map or action the game needs absent) throws
    // std::invalid_argument naming it.
    struct Asset {
        std::string name;
        std::vector<std::unique_ptr<InputActionMap>> maps;
    };
    static Asset ParseAsset(const std::string& text);

    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<InputActionMap>>& ActionMaps() const { return _maps; }
    void Enable();
    void Disable();
    // "Map/Action", or an action name searched in every map; nullptr when unknown.
    InputAction* FindAction(const std::string& nameOrPath) const;

    TouchActions& Touch() { return *_touch; }
    SwipeActions& Swipe() { return *_swipe; }

private:
    InputActionMap* FindMap(const std::string& name) const;

    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::unique_ptr<TouchActions> _touch;
    std::unique_ptr<SwipeActions> _swipe;
    engine::Vec2 _lastPrimaryPosition{0, 0};
    engine::HandlerId _downHandler = 0;
    engine::HandlerId _updateHandler = 0;
    engine::HandlerId _upHandler = 0;
};

}  // namespace brenvo_core
