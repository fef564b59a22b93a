#pragma once
// The soft colours of the landscape, by terrain kind (the numbering of the
// game's element kinds: 0 empty, 1 farm, 2 forest, 3 city, 4 road, 5 water).
#include "engine/ColourVision.h"
#include "engine/MathUtil.h"

namespace platform::palette {

inline constexpr int kKindCount = 6;

inline const engine::Vec4 kGround[kKindCount] = {
    {0.60f, 0.80f, 0.48f, 1},  // empty: meadow
    {0.95f, 0.84f, 0.50f, 1},  // farm: wheat
    {0.42f, 0.66f, 0.38f, 1},  // forest: moss
    {0.88f, 0.83f, 0.74f, 1},  // city: paving
    {0.66f, 0.82f, 0.50f, 1},  // road: verge
    {0.62f, 0.84f, 0.70f, 1},  // water: bank
};

inline const engine::Vec4 kMeadow{0.62f, 0.82f, 0.50f, 1};
inline const engine::Vec4 kGrass{0.46f, 0.70f, 0.40f, 1};
inline const engine::Vec4 kFurrow{0.86f, 0.68f, 0.34f, 1};
inline const engine::Vec4 kCrown{0.26f, 0.56f, 0.34f, 1};
inline const engine::Vec4 kCrownLight{0.40f, 0.66f, 0.36f, 1};
inline const engine::Vec4 kTrunk{0.55f, 0.40f, 0.28f, 1};
inline const engine::Vec4 kWall{0.98f, 0.94f, 0.86f, 1};
inline const engine::Vec4 kRoofRed{0.88f, 0.45f, 0.36f, 1};
inline const engine::Vec4 kRoofBlue{0.45f, 0.58f, 0.80f, 1};
inline const engine::Vec4 kGravel{0.86f, 0.78f, 0.64f, 1};
inline const engine::Vec4 kWater{0.40f, 0.70f, 0.92f, 1};
inline const engine::Vec4 kHay{0.96f, 0.76f, 0.38f, 1};

// The colour-blind-safe scheme (engine::ColourVision): kinds apart in
// lightness as well as hue, after the Okabe-Ito palette (yellow, bluish
// green, reddish purple, blue, dark grey), which the red-green deficiencies keep
// apart; roads carry a white dashed line and rivers white ripples, so the
// two strips differ in pattern too.
inline const engine::Vec4 kGroundSafe[kKindCount] = {
    {0.74f, 0.78f, 0.66f, 1},  // empty: pale grey meadow
    {0.96f, 0.88f, 0.30f, 1},  // farm: bright yellow
    {0.10f, 0.50f, 0.40f, 1},  // forest: dark bluish green
    {0.86f, 0.62f, 0.74f, 1},  // city: light reddish-purple paving
    {0.74f, 0.78f, 0.66f, 1},  // road: the pale verge
    {0.74f, 0.78f, 0.66f, 1},  // water: the pale bank
};
inline const engine::Vec4 kCrownSafe{0.02f, 0.36f, 0.30f, 1};
inline const engine::Vec4 kCrownLightSafe{0.08f, 0.46f, 0.38f, 1};
inline const engine::Vec4 kGravelSafe{0.30f, 0.30f, 0.33f, 1};
inline const engine::Vec4 kWaterSafe{0.05f, 0.42f, 0.78f, 1};
inline const engine::Vec4 kMarkSafe{0.97f, 0.97f, 0.97f, 1};  // the road's dashes, the river's ripples

// The colours of the scheme in use.
inline bool Safe() { return engine::ColourVision::Safe(); }
inline const engine::Vec4& Ground(int kind) { return Safe() ? kGroundSafe[kind] : kGround[kind]; }
inline const engine::Vec4& Crown() { return Safe() ? kCrownSafe : kCrown; }
inline const engine::Vec4& CrownLight() { return Safe() ? kCrownLightSafe : kCrownLight; }
inline const engine::Vec4& Gravel() { return Safe() ? kGravelSafe : kGravel; }
inline const engine::Vec4& Water() { return Safe() ? kWaterSafe : kWater; }

}  // namespace platform::palette
