#pragma once
// The queue of upcoming tiles is part of the screen, not of the board: its
// tiles stand in a corner of the world far below the board, seen only by an
// orthographic overlay camera that this component fits to the screen every
// frame. Pans, zooms and perspective of the board camera never touch it; the
// tile in hand (place 0) sits at the left of the queue strip, marked by a
// ring, the next tiles to its right, all on a dark strip.
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace content {

// Where the queue's places land on a screen, in pixels.
struct QueueSlots {
    engine::Vec2 first{0, 0};  // the centre of place 0
    float step = 0;            // from one place's centre to the next
    float pixelsPerUnit = 0;   // world units of the queue to pixels
};

class QueueView : public engine::Component {
public:
    // The tile queue's step between places, in world units (its _offsetVector).
    static constexpr float kPlaceStep = 2.5f;

    engine::Ref<engine::Camera> queueCamera;
    engine::Ref<engine::GameObject> origin;  // the queue's initial transform: place 0
    engine::Ref<engine::GameObject> backdrop;  // the strip behind the queue, under its origin

    static QueueSlots SlotsFor(int widthPixels, int heightPixels);

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
};

// The queue's origin (place 0, with its marker), the overlay camera and the view.
engine::GameObject& AddQueueView(engine::Scene& scene, engine::GameObject& parent);

}  // namespace content
