#pragma once
// Which component class an object is, by its framework tag: a class that
// implements ITaggable (a BrenvoBaseBehavior tags its object with its class
// name) has its class name as its tag. Abstract classes have none.
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/Component.h"
#include "framework/ITaggable.h"

namespace brenvo_core {

class TagHelper {
public:
    // True when T is a taggable class whose tag is `tag`.
    template <typename T> static bool Check(const std::string& tag) {
        if constexpr (std::is_base_of_v<ITaggable, T> && !std::is_abstract_v<T>)
            return TagOf(typeid(T)) == tag;
        else
            return false;
    }
    // True when the component's own class is taggable and its tag is `tag`.
    static bool Check(const engine::Component& component, const std::string& tag);

private:
    // Class -> tag, each worked out once, the first time the class is asked about.
    static const std::string& TagOf(const std::type_info& type);
    static std::map<std::type_index, std::string>& TagNames();
};

}  // namespace brenvo_core
