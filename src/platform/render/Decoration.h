#pragma once
// Decoration pieces: the fields, forests, houses, roads and rivers of one
// terrain kind on a tile, shaped from the piece's pattern code. Built for
// first edge at local +X (the piece's yaw turns it onto its edges).
#include <string>

#include "platform/render/ModelCatalogue.h"

namespace platform {

// kind 1..5 (farm, forest, city, road, water); code as IsPatternCode accepts.
void AddDecoration(ModelBuilder& builder, int kind, const std::string& code);

// Single pieces the board also places on their own.
void AddTree(ModelBuilder& builder, const engine::Vec3& at, float size, const engine::Vec4& crown);
void AddHouse(ModelBuilder& builder, const engine::Vec3& at, float yawDegrees, float size,
              const engine::Vec4& roof);

}  // namespace platform
