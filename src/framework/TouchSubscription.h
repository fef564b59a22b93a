#pragma once
// Handlers added to an InputManager's touch events, taken off together: a
// listener adds them when it starts listening and calls Clear when it stops
// (disabled or destroyed). Clearing after the manager is gone does nothing.
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "framework/InputManager.h"

namespace brenvo_core {

class TouchSubscription {
public:
    TouchSubscription() = default;
    TouchSubscription(const TouchSubscription&) = delete;
    TouchSubscription& operator=(const TouchSubscription&) = delete;
    ~TouchSubscription() { Clear(); }

    // event: one of manager's events.
    template <typename Args>
    void Add(InputManager& manager, engine::Event<Args>& event, typename engine::Event<Args>::Handler handler) {
        _manager = &manager;
        const engine::HandlerId id = event.Add(std::move(handler));
        _removers.push_back([&event, id] { event.Remove(id); });
    }

    bool Active() const { return !_removers.empty(); }

    void Clear() {
        if (_manager)
            for (auto& remove : _removers) remove();
        _removers.clear();
    }

private:
    engine::Ref<InputManager> _manager;
    std::vector<std::function<void()>> _removers;
};

}  // namespace brenvo_core
