#include "engine/Sight.h"

#include "engine/Engine.h"

namespace engine {

void Sight::Refresh() {
    _views.clear();
    auto add = [this](const Camera* camera) {
        if (camera->drawAfterUi && camera->targetImage.Get() && !camera->targetImage.Get()->IsActiveAndEnabled()) return;
        _views.push_back({Frustum::Of(camera->ShownViewProjection()), camera->PixelsPerUnit(camera->ShownHeight())});
    };
    if (const Camera* main = Camera::Main()) add(main);
    for (const Camera* overlay : Camera::Overlays()) add(overlay);
}

bool Sight::Sees(const Vec3& centre, float radius, float minPixelsPerUnit) {
    const long frame = Engine::Current().Time().FrameCount();
    if (frame != _frame) {
        _frame = frame;
        Refresh();
    }
    for (const View& view : _views)
        if (view.pixelsPerUnit >= minPixelsPerUnit && view.frustum.Sees(centre, radius)) return true;
    return false;
}

}  // namespace engine
