#pragma once
// What the cameras show in this frame, for things that move only where they
// are seen (the cars on the roads): the views of the main camera and of the
// overlays, looked at once a frame on first use and made again only when a
// camera, its pose or its form changed (on a still screen a look is a few
// comparisons).
#include <cstdint>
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
    // Goes up in each frame whose views differ from those made before.
    std::uint32_t Changes() {
        Look();
        return _changes;
    }
    // The most pixels a world unit spans in the views that a sphere of the
    // world lies in; 0 in none.
    float PixelsPerUnitSeen(const Vec3& centre, float radius);

private:
    // What a view was made from: the same camera, pose and form make the same view.
    struct Source {
        Ref<const Camera> camera;
        std::uint32_t pose = 0;  // the camera transform's WorldPoseChanges when made
        float fieldOfView = 0, nearClip = 0, farClip = 0, orthographicSize = 0;
        bool orthographic = false;
        Vec2 image{0};   // the size of the image it is drawn in; none: the screen
        Vec2 screen{0};
        bool Same(const Camera& c, const Vec2& imageSize, const Vec2& screenSize) const;
    };
    void Look();

    std::vector<const Camera*> _cameras;  // this frame's, kept for its room
    std::vector<Source> _sources;
    std::vector<View> _views;
    long _frame = -1;
    std::uint32_t _changes = 0;
};

}  // namespace engine
