/*
 * Keeps a list of camera views that is worked out at most once a frame, on the first question
 * asked in it. Views and PixelsPerUnitSeen both go through Look, which gathers the main camera and
 * the overlays, compares them with the sources of the last build, and returns early if nothing
 * differs. Otherwise it refills _sources and _views together, so that entry i of one describes
 * entry i of the other, and raises the change count.
 */
#include "engine/Sight.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

// Floats are compared exactly: the slightest difference costs a rebuild, while a tolerance would
// let a slow zoom go unnoticed.
bool Sight::Source::Same(const Camera& c, const Vec2& imageSize, const Vec2& screenSize) const {
    return camera.Get() == &c && pose == c.transform().WorldPoseChanges() && fieldOfView == c.fieldOfView &&
           nearClip == c.nearClip && farClip == c.farClip && orthographicSize == c.orthographicSize &&
           orthographic == c.orthographic && image == imageSize && screen == screenSize;
}

void Sight::Look() {
    static const std::vector<Camera*> kNoCameras;
    Engine& engine = Engine::Current();
    const long frame = engine.Time().FrameCount();
    if (frame == _frame) return;
    // Stamped before the work, so a camera changed later in this frame is noticed in the next one.
    _frame = frame;
    // The cameras Camera::Main and Camera::Overlays name, gathered without
    // making a list a frame.
    _cameras.clear();
    const Scene* const scenes[] = {engine.Scenes().ActiveScene(), &engine.Scenes().PersistentScene()};
    const Camera* main = nullptr;
    // The active scene comes first, so its main camera wins over one in the persistent scene.
    // Without an active scene the empty list takes its place.
    for (const Scene* s : scenes)
        for (const Camera* c : s ? s->Cameras() : kNoCameras)
            if (!main && c->IsActiveAndEnabled() && !c->IsDestroyPending() && c->gameObject().Tag() == "MainCamera")
                main = c;
    if (main) _cameras.push_back(main);
    const size_t firstOverlay = _cameras.size();
    for (const Scene* s : scenes)
        for (const Camera* c : s ? s->Cameras() : kNoCameras)
            if (c->overlay && c->IsActiveAndEnabled() && !c->IsDestroyPending()) {
                // Kept in order of depth as it comes, the earlier first among equals.
                size_t at = _cameras.size();
                _cameras.push_back(c);
                // With overlay depths 1 and 3 held, a new 2 moves the 3 up one place and lands
                // between them. Stopping at firstOverlay keeps the main camera in front whatever
                // its depth.
                for (; at > firstOverlay && _cameras[at - 1]->depth > c->depth; --at) _cameras[at] = _cameras[at - 1];
                _cameras[at] = c;
            }
    size_t shown = 0;
    bool same = true;
    const Vec2 screen(static_cast<float>(engine.GetScreen().width), static_cast<float>(engine.GetScreen().height));
    auto imageOf = [](const Camera& c) -> const UiImage* { return c.drawAfterUi ? c.targetImage.Get() : nullptr; };
    for (const Camera* c : _cameras) {
        const UiImage* image = imageOf(*c);
        if (image && !image->IsActiveAndEnabled()) continue;  // its image is hidden: it shows nothing
        const Vec2 size = image ? image->ScreenRect().Size() : Vec2(0);
        same = same && shown < _sources.size() && _sources[shown].Same(*c, size, screen);
        ++shown;
    }
    // The count catches cameras that went away: with two sources and one matching camera left,
    // same is still true but shown is 1.
    if (same && shown == _sources.size()) return;
    ++_changes;
    _sources.clear();
    _views.clear();
    for (const Camera* c : _cameras) {
        const UiImage* image = imageOf(*c);
        // Must skip the same cameras as the comparison above, or the indices of _sources would no
        // longer line up with shown.
        if (image && !image->IsActiveAndEnabled()) continue;
        c->transform().LocalToWorld();  // makes the pose count current: a later move raises it
        Source source;
        source.camera = c;
        source.pose = c->transform().WorldPoseChanges();
        source.fieldOfView = c->fieldOfView;
        source.nearClip = c->nearClip;
        source.farClip = c->farClip;
        source.orthographicSize = c->orthographicSize;
        source.orthographic = c->orthographic;
        source.image = image ? image->ScreenRect().Size() : Vec2(0);
        source.screen = screen;
        _sources.push_back(source);
        const Mat4 viewProjection = c->ShownViewProjection();
        _views.push_back({viewProjection, Frustum::Of(viewProjection), c->PixelsPerUnit(c->ShownHeight())});
    }
}

const std::vector<Sight::View>& Sight::Views() {
    Look();
    return _views;
}

float Sight::PixelsPerUnitSeen(const Vec3& centre, float radius) {
    float most = 0;
    // The cheap comparison goes first: once a view with 40 pixels a unit sees the sphere, one with
    // 25 is not tested against its frustum.
    for (const View& view : Views())
        if (view.pixelsPerUnit > most && view.frustum.Sees(centre, radius)) most = view.pixelsPerUnit;
    return most;
}

}  // namespace engine
