#pragma once

namespace engine {

// Two-dimensional gradient (Perlin) noise mapped into [0, 1]; smooth, the same
// for the same point on every run, 0.5 on every integer lattice point.
float PerlinNoise(float x, float y);

}  // namespace engine
