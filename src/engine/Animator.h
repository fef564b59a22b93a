#pragma once
// A small animator: named boolean parameters and states chosen by them. Each
// state names the parameter that leads into it; whenever a parameter changes,
// the first state (in the order added) whose parameter is true becomes the
// current one. When none is true the current state stays. The first state
// added is the default, current from the start. Other components (a
// state-driven camera) follow the current state.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Animator : public Component {
public:
    struct Parameter {
        std::string name;
        bool value = false;
    };
    struct State {
        std::string name;
        std::string parameter;  // the bool that leads into it; empty: only the default
    };

    void AddParameter(const std::string& name, bool value = false);
    void AddState(const std::string& name, const std::string& parameter);

    const std::vector<Parameter>& Parameters() const { return _parameters; }
    bool HasParameter(const std::string& name) const;
    // An unknown name reads false.
    bool GetBool(const std::string& name) const;
    // An unknown name is logged as a warning and changes nothing.
    void SetBool(const std::string& name, bool value);

    const std::vector<State>& States() const { return _states; }
    // Empty while there is no state.
    const std::string& CurrentState() const;

private:
    Parameter* Find(const std::string& name);
    void ChooseState();

    std::vector<Parameter> _parameters;
    std::vector<State> _states;
    size_t _current = 0;
};

}  // namespace engine
