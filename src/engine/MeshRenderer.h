#pragma once
// What the renderer draws for an object: a mesh from the procedural catalogue
// by name, tinted with a colour, optionally glowing (the highlight outline).
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    std::string mesh;
    Color color;
    bool glow = false;
    Color glowColor = Color(1.0f, 0.95f, 0.6f);
    bool castsShadow = true;

protected:
    void OnAttached() override;
};

}  // namespace engine
