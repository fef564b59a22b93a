/*
 * Adds a tree renderer to a forest piece's own object, taking one yaw and one height from the
 * decoration random source.
 */
#include "board/Tree.h"

#include "engine/Engine.h"

namespace game::board {

engine::Random& DecorationRandom() { return engine::Engine::Current().LooksRandom(); }

engine::MeshRenderer& Tree::Plant(const engine::MeshRenderer& piece, const engine::Vec3& position) {
    // The yaw first, then the height: the order of the looks' draws.
    engine::Vec3 euler = engine::QuatToEuler(engine::Quat(1, 0, 0, 0));
    euler.y = DecorationRandom().Range(-360.0f, 360.0f);
    engine::Vec3 scale(1.0f);
    // Width and depth stay at 1, so trees differ in height but keep the same footprint.
    scale.y = DecorationRandom().Range(MinHeightScale, MaxHeightScale);
    auto& renderer = piece.gameObject().AddComponent<engine::MeshRenderer>();
    renderer.SetMesh("tree");
    renderer.SetLocalPose(position, engine::EulerToQuat(euler), scale, &piece);
    return renderer;
}

}  // namespace game::board
