#include "board/PlaceParticleConfigurator.h"

namespace game::board {

void PlaceParticleConfigurator::SetParticleWalls(const std::string& tileIndex, const engine::Vec3& pos) {
    transform().SetPosition(pos);
    for (int i = 0; i < 6; ++i) {
        SetActive(particleWalls[i], false);
        SetActive(betweenWalls[i], false);
    }
    // A short or malformed string counts its missing characters as free cells.
    auto filled = [&tileIndex](int i) { return i < static_cast<int>(tileIndex.size()) && tileIndex[i] == '1'; };
    for (int i = 0; i < 6; ++i) {
        if (filled(i)) SetActive(particleWalls[i], true);
        if (filled(i) && filled((i + 1) % 6)) SetActive(betweenWalls[i], true);
    }
    Play();
}

void PlaceParticleConfigurator::Play() {
    SetActive(parentParticle, true);
    // A placement during the puff starts it again.
    CancelInvoke("Stop");
    Invoke("Stop", PlaySeconds, [this] { SetActive(parentParticle, false); });
}

void PlaceParticleConfigurator::SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace game::board
