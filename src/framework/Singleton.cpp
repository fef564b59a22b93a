/*
 * Holds the registry's storage as three pairs of a map and a mutex, one pair per kind of instance,
 * each a function-local static. Built on first call, they are ready even for a lookup made while
 * other globals are being constructed. The header's templates lock a mutex before touching its
 * map, and RemoveAll empties the maps under the same locks.
 */
#include "framework/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>

namespace brenvo_core {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The mangled name stands in when demangling fails. The text is copied before the free because
    // __cxa_demangle hands over a malloc'd buffer.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

void Singleton::RemoveAll() {
    // One lock at a time: the three are never held together.
    {
        std::lock_guard<std::recursive_mutex> lock(SyncLockPureFabric());
        // Drops only the registry's share: an instance still held through another shared_ptr lives
        // on.
        PureFabricInstances().clear();
    }
    {
        std::lock_guard<std::recursive_mutex> lock(SyncLockEngineObjects());
        EngineObjectInstances().clear();
    }
    {
        std::lock_guard<std::recursive_mutex> lock(SyncLockImplementations());
        InterfaceInstances().clear();
    }
}

std::recursive_mutex& Singleton::SyncLockPureFabric() {
    static std::recursive_mutex lock;
    return lock;
}

std::recursive_mutex& Singleton::SyncLockEngineObjects() {
    static std::recursive_mutex lock;
    return lock;
}

std::recursive_mutex& Singleton::SyncLockImplementations() {
    static std::recursive_mutex lock;
    return lock;
}

std::map<std::type_index, std::shared_ptr<void>>& Singleton::PureFabricInstances() {
    static std::map<std::type_index, std::shared_ptr<void>> instances;
    return instances;
}

std::map<std::type_index, engine::Ref<engine::Object>>& Singleton::EngineObjectInstances() {
    static std::map<std::type_index, engine::Ref<engine::Object>> instances;
    return instances;
}

std::map<std::type_index, std::vector<std::shared_ptr<void>>>& Singleton::InterfaceInstances() {
    static std::map<std::type_index, std::vector<std::shared_ptr<void>>> instances;
    return instances;
}

}  // namespace brenvo_core
