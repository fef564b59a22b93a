#pragma once
// What the cameras show in this frame, for things that move only where they
// are seen (the cars on the roads): the views of the main camera and of the
// overlays, read once a frame on first use.
#include <vector>

#include "engine/Camera.h"

namespace engine {

class Sight {
public:
    // Whether a sphere of the world lies in some camera's view that shows a
    // world unit at least `minPixelsPerUnit` pixels across there.
    bool Sees(const Vec3& centre, float radius, float minPixelsPerUnit);

private:
    struct View {
        Frustum frustum;
        float pixelsPerUnit = 0;
    };
    void Refresh();

    std::vector<View> _views;
    long _frame = -1;
};

}  // namespace engine
