#pragma once
// Type tests of the framework, as compile-time traits. C++ has no root object
// class and no separate interface kind, so:
//   IsEngineObject<T>      T derives from engine::Object (scene objects, components)
//   IsPlainObject<T>       T is a concrete object type (class, enum or number);
//                          abstract classes play the part of interfaces and are not
//   IsScriptComponent<T>   T is a component (a behaviour on a scene object)
//   CheckIfImplements<T, U>  a U can be used as a T (U is T or derives from it)
#include <type_traits>

#include "engine/Component.h"
#include "engine/Object.h"

namespace brenvo_core {

template <typename T> inline constexpr bool IsEngineObject = std::is_base_of_v<engine::Object, T>;

template <typename T>
inline constexpr bool IsPlainObject = std::is_object_v<T> && !std::is_abstract_v<T> && !std::is_array_v<T>;

template <typename T> inline constexpr bool IsScriptComponent = std::is_base_of_v<engine::Component, T>;

template <typename T, typename U>
inline constexpr bool CheckIfImplements = std::is_same_v<T, U> || std::is_base_of_v<T, U>;

}  // namespace brenvo_core
