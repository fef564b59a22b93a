#include "board/Tree.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game::board {

engine::Random& DecorationRandom() { return engine::Engine::Current().LooksRandom(); }

void Tree::Awake() {
    engine::Transform& t = transform();
    engine::Vec3 euler = t.LocalEulerAngles();
    euler.y = DecorationRandom().Range(-360.0f, 360.0f);
    t.SetLocalEulerAngles(euler);
    engine::Vec3 scale = t.LocalScale();
    scale.y = DecorationRandom().Range(MinHeightScale, MaxHeightScale);
    t.SetLocalScale(scale);
}

}  // namespace game::board
