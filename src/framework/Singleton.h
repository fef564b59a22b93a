#pragma once
// The service registry. Any component asks it for a manager by type and gets
// the one instance:
//   - scene types (engine objects) are found once in the loaded scenes and cached,
//   - plain classes are created once with their default constructor and cached,
//   - for an interface, GetImplementationsOf creates one instance of every class
//     on the interface's ImplementationList, in the list's order.
// Each instance gets its Initialize() (IInitializable) once, when first cached.
// The loading scene empties the registry with RemoveAll().
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "framework/IInitializable.h"
#include "framework/TypeExtensions.h"

namespace brenvo_core {

// Raised for a lookup the registry cannot serve (an interface type through Get).
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The classes of the program that implement an interface, in a fixed order.
// There is no generic list: each interface served by GetImplementationsOf
// declares the specialisation of Types() next to itself and defines it next
// to its implementations.
template <typename Interface> struct ImplementationList {
    using Factory = std::shared_ptr<Interface> (*)();
    static const std::vector<Factory>& Types();
};

// "game::GameManager" for game::GameManager.
std::string FullTypeName(const std::type_info& type);

class Singleton {
public:
    // The one instance of T, or nullptr for a scene type that is not in any loaded scene.
    template <typename T> static T* Get() {
        if constexpr (IsEngineObject<T>) {
            return GetEngineObject<T>();
        } else if constexpr (IsPlainObject<T> && std::is_class_v<T> && std::is_default_constructible_v<T>) {
            return GetPlainObject<T>().get();
        } else {
            throw NotSupportedError(FullTypeName(typeid(T)) + " cannot be created in Singleton module.");
        }
    }

    template <typename T> static std::shared_ptr<T> GetPlainObject() {
        std::lock_guard<std::recursive_mutex> lock(SyncLockPureFabric());
        auto& cache = PureFabricInstances();
        if (auto found = cache.find(typeid(T)); found != cache.end()) return std::static_pointer_cast<T>(found->second);
        auto instance = std::make_shared<T>();
        // Cached before Initialize, so a lookup from inside Initialize gets this
        // instance instead of starting a second one.
        cache[typeid(T)] = instance;
        EnsureInitialize(*instance);
        return instance;
    }

    // A cached object stays cached until Remove/RemoveAll, even once destroyed
    // (it then reads as nullptr).
    template <typename T> static T* GetEngineObject() {
        std::lock_guard<std::recursive_mutex> lock(SyncLockEngineObjects());
        auto& cache = EngineObjectInstances();
        if (auto found = cache.find(typeid(T)); found != cache.end()) return dynamic_cast<T*>(found->second.Get());
        if (!engine::Engine::HasCurrent()) return nullptr;
        T* instance = engine::FindObjectOfType<T>();
        if (!instance) return nullptr;
        cache[typeid(T)] = engine::Ref<engine::Object>(instance);
        EnsureInitialize(*instance);
        return instance;
    }

    template <typename Interface> static std::vector<std::shared_ptr<Interface>> GetImplementationsOf() {
        std::lock_guard<std::recursive_mutex> lock(SyncLockImplementations());
        auto& cache = InterfaceInstances();
        std::vector<std::shared_ptr<Interface>> result;
        auto found = cache.find(typeid(Interface));
        if (found == cache.end()) {
            auto& stored = cache[typeid(Interface)];
            for (auto create : ImplementationList<Interface>::Types()) {
                std::shared_ptr<Interface> instance = create();
                stored.push_back(instance);
                EnsureInitialize(*instance);
            }
            found = cache.find(typeid(Interface));
        }
        for (auto& instance : found->second) result.push_back(std::static_pointer_cast<Interface>(instance));
        return result;
    }

    // Forgets the cached scene object of type T; the next Get searches the scenes again.
    template <typename T> static void Remove() {
        std::lock_guard<std::recursive_mutex> lock(SyncLockEngineObjects());
        EngineObjectInstances().erase(typeid(T));
    }

    static void RemoveAll();

private:
    // Recursive: a manager's Initialize may look up other managers of the same kind.
    static std::recursive_mutex& SyncLockPureFabric();
    static std::recursive_mutex& SyncLockEngineObjects();
    static std::recursive_mutex& SyncLockImplementations();
    static std::map<std::type_index, std::shared_ptr<void>>& PureFabricInstances();
    static std::map<std::type_index, engine::Ref<engine::Object>>& EngineObjectInstances();
    static std::map<std::type_index, std::vector<std::shared_ptr<void>>>& InterfaceInstances();
};

}  // namespace brenvo_core
