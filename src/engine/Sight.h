#pragma once
// What the cameras show in this frame, for things that move only where they
// are seen (the cars on the roads): the views of the main camera and of the
// overlays, read once a frame on first use.
#include <vector>

#include "engine/Camera.h"

namespace engine {

class Sight {
public:
    struct View {
        Mat4 viewProjection;
        Frustum frustum;
        float pixelsPerUnit = 0;  // pixels a world unit spans where the camera looks at the ground
    };
    const std::vector<View>& Views();
    // The most pixels a world unit spans in the views that a sphere of the
    // world lies in; 0 in none.
    float PixelsPerUnitSeen(const Vec3& centre, float radius);

private:
    std::vector<View> _views;
    long _frame = -1;
};

}  // namespace engine
