#pragma once
// Managers that need one-time setup implement this; the registry runs it when
// it first hands the instance out, so a manager is ready whoever asks first.
#include <type_traits>

namespace brenvo_core {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// Calls Initialize() when the instance implements IInitializable; otherwise nothing.
template <typename T> void EnsureInitialize(T& instance) {
    if constexpr (std::is_polymorphic_v<T>) {
        if (auto* initializable = dynamic_cast<IInitializable*>(&instance)) initializable->Initialize();
    }
}

}  // namespace brenvo_core
