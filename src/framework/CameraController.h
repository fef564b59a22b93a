#pragma once
// The board camera: one finger drags the view, two fingers pinch to zoom.
#include "engine/Component.h"

namespace game {

class CameraController : public engine::Component {
public:
    // True while the view is being dragged; the board does not pick cells meanwhile.
    bool IsSliding() const { return _isSliding; }

    // Pan limits of the pivot; the board widens them after every placement.
    float PositiveXBound = 0;
    float NegativeXBound = 0;
    float PositiveZBound = -4;
    float NegativeZBound = 0;

private:
    bool _isSliding = false;
};

}  // namespace game
