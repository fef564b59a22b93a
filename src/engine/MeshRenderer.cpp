#include "engine/MeshRenderer.h"

#include "engine/Scene.h"

namespace engine {
void MeshRenderer::OnAttached() { scene().Register(this); }
}  // namespace engine
