#pragma once
// The board camera: one finger drags the view, two fingers pinch to zoom.
#include "engine/Component.h"

namespace game {

class CameraController : public engine::Component {
public:
    // True while the view is being dragged; the board does not pick cells meanwhile.
    bool IsSliding() const { return _isSliding; }

private:
    bool _isSliding = false;
};

}  // namespace game
