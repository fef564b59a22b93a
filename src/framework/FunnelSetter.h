#pragma once
// Turns placements into analytics levels, since the game has none of its
// own: every ModCount-th press of the place button completes one level and
// starts the next. The count lives in the save record, the level in the
// preference "Funnel_Key", so both survive restarts.
namespace game {

class ActiveSaveData;

class FunnelSetter {
public:
    static constexpr const char* LevelKey = "Funnel_Key";

    static int ModCount() { return _modCount; }
    static int CurrentCount() { return _currentCount; }

    // Once per game start, with the save record the game manager keeps for
    // the life of the game scene.
    static void Init(ActiveSaveData* activeSaveData, int targetModCount);
    // Each press of the place button, before the placement is handled.
    static void UpdateFunnel();
    static void LevelUp();
    static void Save();

private:
    static inline int _modCount = 2;
    static inline int _currentCount = 0;
    static inline ActiveSaveData* _activeSaveData = nullptr;
    static inline int _initialLevelIndex = 0;
    static inline bool _isFirstUpdate = false;
};

}  // namespace game
