#include "content/QueueView.h"

#include <algorithm>
#include <cmath>

#include "content/HudLayout.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"

namespace content {
namespace {

// Far below the board: beyond the board camera's far clip, and the board lies
// beyond the queue camera's.
const engine::Vec3 kQueueOrigin{0.0f, -5000.0f, 0.0f};
constexpr float kCameraDistance = 40.0f;
// Seen as the board camera sees the board, so queue tiles look like placed ones.
const engine::Vec3 kViewAngles{60.0f, 0.0f, 0.0f};
// A tile seen from that angle: 2 wide, about 1.8 high on screen with its rim.
constexpr float kTileWidth = 2.0f;
constexpr float kTileHeight = 1.8f;
constexpr float kStripFill = 0.8f;   // of the strip's height a tile may take
constexpr float kMinPlacesShown = 3.2f;  // the tile in hand and two more at least, on the narrowest screen
constexpr float kMinPlacesShownBeside = 2.2f;  // in the landscape column: the tile in hand, the next, part of a third
constexpr float kMarkerScale = 1.22f;
constexpr float kBackdropDrop = -0.05f;  // just under the tiles' bases
constexpr float kBackdropThickness = 0.01f;

}  // namespace

QueueSlots QueueView::SlotsFor(int widthPixels, int heightPixels) {
    const hud::ScreenBands bands = hud::BandsFor(widthPixels, heightPixels);
    const float margin = hud::kQueueMargin * bands.scale;
    const float byHeight = bands.queue.Size().y * kStripFill / kTileHeight;
    const float places = bands.landscape ? kMinPlacesShownBeside : kMinPlacesShown;
    const float byWidth = std::max(0.0f, bands.queue.Size().x - 2 * margin) / (kPlaceStep * places);
    QueueSlots slots;
    slots.pixelsPerUnit = std::max(1e-3f, std::min(byHeight, byWidth));
    slots.step = kPlaceStep * slots.pixelsPerUnit;
    // The marker ring is the widest part of place 0.
    slots.first = {bands.queue.min.x + margin + kTileWidth * 0.5f * kMarkerScale * slots.pixelsPerUnit,
                   bands.queue.Center().y};
    return slots;
}

void QueueView::Fit() {
    engine::Camera* camera = queueCamera.Get();
    engine::GameObject* place0 = origin.Get();
    if (!camera || !place0) return;
    const engine::Screen& screen = engine::Engine::Current().GetScreen();
    if (screen.width <= 0 || screen.height <= 0) return;
    const QueueSlots slots = SlotsFor(screen.width, screen.height);
    camera->orthographicSize = static_cast<float>(screen.height) * 0.5f / slots.pixelsPerUnit;

    // Put the camera so that place 0 lands on its slot: shift it against the
    // slot's offset from the screen centre, along its own right and up.
    engine::Transform& t = camera->transform();
    t.SetEulerAngles(kViewAngles);
    const engine::Vec2 fromCentre =
        (slots.first - engine::Vec2(screen.width * 0.5f, screen.height * 0.5f)) / slots.pixelsPerUnit;
    const engine::Vec3 at = place0->transform().Position();
    t.SetPosition(at - t.Right() * fromCentre.x - t.Up() * fromCentre.y - t.Forward() * kCameraDistance);

    // The strip spans the screen's width and the queue band's height; the
    // ground seen at the view's pitch is foreshortened by its sine.
    if (engine::GameObject* strip = backdrop.Get()) {
        const hud::ScreenBands bands = hud::BandsFor(screen.width, screen.height);
        const float pitch = glm::radians(kViewAngles.x);
        float width = static_cast<float>(screen.width) / slots.pixelsPerUnit + 2.0f;
        float centre = -fromCentre.x;
        if (bands.landscape) {
            // The right column's strip: from the band's left edge on past the screen's right one.
            const float left = (bands.queue.min.x - slots.first.x) / slots.pixelsPerUnit;
            const float right = (static_cast<float>(screen.width) - slots.first.x) / slots.pixelsPerUnit + 1.0f;
            width = right - left;
            centre = (left + right) * 0.5f;
        }
        const float depth = bands.queue.Size().y / slots.pixelsPerUnit / std::sin(pitch);
        strip->transform().SetLocalPosition({centre, kBackdropDrop, 0.0f});
        strip->transform().SetLocalScale({width, kBackdropThickness, depth});
    }
}

engine::GameObject& AddQueueView(engine::Scene& scene, engine::GameObject& parent) {
    engine::GameObject& origin = scene.CreateObject("InitialTransform", &parent.transform());
    origin.transform().SetPosition(kQueueOrigin);

    // The tile in hand is the one on this ring.
    engine::GameObject& marker = scene.CreateObject("NextTileMarker", &origin.transform());
    marker.AddComponent<engine::MeshRenderer>().SetMesh("hex_holo");
    marker.transform().SetLocalScale(engine::Vec3(kMarkerScale, 1.0f, kMarkerScale));

    engine::GameObject& strip = scene.CreateObject("QueueBackdrop", &origin.transform());
    strip.AddComponent<engine::MeshRenderer>().SetMesh("queue_backdrop");

    engine::GameObject& cameraObject = scene.CreateObject("QueueCamera", &parent.transform());
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.overlay = true;
    camera.nearClip = 1.0f;
    camera.farClip = kCameraDistance * 2;

    auto& view = parent.AddComponent<QueueView>();
    view.queueCamera = &camera;
    view.origin = &origin;
    view.backdrop = &strip;
    view.Fit();
    return origin;
}

}  // namespace content
