#include "engine/Sight.h"

#include "engine/Engine.h"

namespace engine {

const std::vector<Sight::View>& Sight::Views() {
    const long frame = Engine::Current().Time().FrameCount();
    if (frame == _frame) return _views;
    _frame = frame;
    _views.clear();
    auto add = [this](const Camera* camera) {
        if (camera->drawAfterUi && camera->targetImage.Get() && !camera->targetImage.Get()->IsActiveAndEnabled()) return;
        const Mat4 viewProjection = camera->ShownViewProjection();
        _views.push_back({viewProjection, Frustum::Of(viewProjection), camera->PixelsPerUnit(camera->ShownHeight())});
    };
    if (const Camera* main = Camera::Main()) add(main);
    for (const Camera* overlay : Camera::Overlays()) add(overlay);
    return _views;
}

float Sight::PixelsPerUnitSeen(const Vec3& centre, float radius) {
    float most = 0;
    for (const View& view : Views())
        if (view.pixelsPerUnit > most && view.frustum.Sees(centre, radius)) most = view.pixelsPerUnit;
    return most;
}

}  // namespace engine
