#pragma once
// A template is what a scene editor would save as a reusable object: a named
// builder that adds components and children to a fresh root object. The
// content layer registers them; Instantiate makes live copies.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
