#pragma once
// The settings kept in the key/value preferences (music, sound, haptics,
// background). Reading a setting first stores its default when the key is
// missing; every change is flushed to storage at once.
#include <string>

namespace game {

class PlayerPrefsData {
public:
    static constexpr const char* MusicKey = "BrenvoPlayerMusic";
    static constexpr const char* SoundKey = "BrenvoPlayerSound";
    static constexpr const char* HapticKey = "BrenvoPlayerHaptic";
    static constexpr const char* BgKey = "BackgroundKey";
    static constexpr bool DefaultDisableMusic = false;
    static constexpr bool DefaultDisableSound = false;
    static constexpr bool DefaultDisableHaptic = false;
    static constexpr int DefaultBgIndex = 0;

    bool MusicDisabled() const;
    void SetMusicDisabled(bool disabled) const;
    bool SoundDisabled() const;
    void SetSoundDisabled(bool disabled) const;
    bool HapticDisabled() const;
    void SetHapticDisabled(bool disabled) const;
    int GameBackground() const;
    void SetGameBackground(int index) const;

    void CheckAndCreateKey(const std::string& key, int defaultValue) const;
    bool GetSavedValue(const std::string& key) const;
    void Save(const std::string& key, int value) const;
};

}  // namespace game
