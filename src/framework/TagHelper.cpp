#include "framework/TagHelper.h"

#include "framework/BrenvoBaseBehavior.h"

namespace brenvo_core {

std::map<std::type_index, std::string>& TagHelper::TagNames() {
    static std::map<std::type_index, std::string> tagNames;
    return tagNames;
}

const std::string& TagHelper::TagOf(const std::type_info& type) {
    auto& names = TagNames();
    auto found = names.find(type);
    if (found == names.end()) found = names.emplace(type, ShortTypeName(type)).first;
    return found->second;
}

bool TagHelper::Check(const engine::Component& component, const std::string& tag) {
    // An object of an abstract class is always of a concrete one: its own class is what counts.
    return dynamic_cast<const ITaggable*>(&component) && TagOf(typeid(component)) == tag;
}

}  // namespace brenvo_core
