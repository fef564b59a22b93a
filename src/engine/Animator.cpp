/*
 * Keeps named flags and derives the current state from them. Adding a flag, setting one or adding
 * a state ends in ChooseState, so CurrentState is up to date as soon as the call returns.
 */
#include "engine/Animator.h"

#include "engine/Log.h"

namespace engine {

void Animator::AddParameter(const std::string& name, bool value) {
    // Adding a known name overwrites its value, so names stay unique.
    if (Parameter* existing = Find(name)) {
        existing->value = value;
    } else {
        _parameters.push_back({name, value});
    }
    ChooseState();
}

void Animator::AddState(const std::string& name, const std::string& parameter) {
    _states.push_back({name, parameter});
    ChooseState();
}

bool Animator::HasParameter(const std::string& name) const {
    for (const Parameter& p : _parameters)
        if (p.name == name) return true;
    return false;
}

bool Animator::GetBool(const std::string& name) const {
    for (const Parameter& p : _parameters)
        if (p.name == name) return p.value;
    return false;
}

void Animator::SetBool(const std::string& name, bool value) {
    Parameter* parameter = Find(name);
    if (!parameter) {
        Log::Warning("Animator has no parameter '" + name + "'");
        return;
    }
    parameter->value = value;
    ChooseState();
}

const std::string& Animator::CurrentState() const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return _states.empty() ? none : _states[_current].name;
}

Animator::Parameter* Animator::Find(const std::string& name) {
    for (Parameter& p : _parameters)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::ChooseState() {
    for (size_t i = 0; i < _states.size(); ++i) {
        // GetBool reads false for unknown names, so a state may be added before its parameter. If
        // two states qualify, the earlier one wins.
        if (!_states[i].parameter.empty() && GetBool(_states[i].parameter)) {
            _current = i;
            return;
        }
    }
}

}  // namespace engine
