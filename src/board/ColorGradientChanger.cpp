#include "board/ColorGradientChanger.h"

#include "engine/Noise.h"

namespace game::board {
namespace {

// Noise scales in world units: tiles change colour over about ten cells, the
// sky over a much wider stretch so that panning does not flicker it.
constexpr float kTileNoiseScale = 10.0f;
constexpr float kCameraNoiseScale = 50.0f;

}  // namespace

engine::Color ColorGradientChanger::GiveTileGradientValue(const engine::Vec3& position) const {
    return tileGradient.Evaluate(engine::PerlinNoise(position.x / kTileNoiseScale, position.z / kTileNoiseScale));
}

engine::Color ColorGradientChanger::GiveCameraGradientValue(const engine::Vec3& position) const {
    const float t = engine::PerlinNoise(position.x / kCameraNoiseScale, position.z / kCameraNoiseScale);
    return CameraGradientForBackground().Evaluate(t);
}

const engine::Gradient& ColorGradientChanger::CameraGradientForBackground() const {
    switch (_playerPrefsData.GameBackground()) {  // stores 0 when the key is missing
        case 1: return cameraGradient;
        case 2: return cameraGradient3;
        default: return cameraGradient2;
    }
}

}  // namespace game::board
