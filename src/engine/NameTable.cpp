#include "engine/NameTable.h"

#include <mutex>
#include <unordered_set>

namespace engine {

const std::string& NameTable::Intern(std::string_view name) {
    // Never destroyed: objects may be named during static teardown.
    static auto* names = new std::unordered_set<std::string>;
    static auto* guard = new std::mutex;
    std::lock_guard<std::mutex> lock(*guard);
    auto found = names->find(std::string(name));
    if (found != names->end()) return *found;
    return *names->emplace(name).first;
}

}  // namespace engine
