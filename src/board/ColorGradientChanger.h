#pragma once
// The colours of the landscape: tile bases and the sky drift slowly across the
// board, sampled from smooth noise on colour gradients.
#include "framework/PlayerPrefsData.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace game::board {

class ColorGradientChanger : public engine::Component {
public:
    // Editor values. The sky takes one of the three camera gradients, chosen
    // by the saved background setting.
    engine::Gradient cameraGradient;
    engine::Gradient cameraGradient2;
    engine::Gradient cameraGradient3;
    engine::Gradient treeGradient;
    engine::Gradient tileGradient;
    engine::Gradient houseGradient;
    engine::Gradient farmGradient;

    engine::Color GiveTileGradientValue(const engine::Vec3& position) const;
    engine::Color GiveCameraGradientValue(const engine::Vec3& position) const;

private:
    const engine::Gradient& CameraGradientForBackground() const;

    PlayerPrefsData _playerPrefsData;
};

}  // namespace game::board
