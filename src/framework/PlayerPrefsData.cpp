/*
 * Stores and reads the player's settings as integers in the engine's preferences, with the on/off
 * settings held as 1 and 0. The typed getters go through ReadInt and the setters through Save,
 * each pair sharing one key, so the encoding must match on both sides. No value is cached here:
 * each call asks the preferences again.
 */
#include "framework/PlayerPrefsData.h"

#include "engine/Engine.h"

namespace game {
namespace {

engine::Preferences& Prefs() { return engine::Engine::Current().Preferences(); }

int ReadInt(const std::string& key, int defaultValue) {
    if (!Prefs().HasKey(key)) {
        Prefs().SetInt(key, defaultValue);
        Prefs().Flush();  // settings reach storage at once, even while counters wait for the board
    }
    return Prefs().GetInt(key, defaultValue);
}

}  // namespace

bool PlayerPrefsData::MusicDisabled() const { return ReadInt(MusicKey, DefaultDisableMusic ? 1 : 0) != 0; }
void PlayerPrefsData::SetMusicDisabled(bool disabled) const { Save(MusicKey, disabled ? 1 : 0); }
bool PlayerPrefsData::SoundDisabled() const { return ReadInt(SoundKey, DefaultDisableSound ? 1 : 0) != 0; }
void PlayerPrefsData::SetSoundDisabled(bool disabled) const { Save(SoundKey, disabled ? 1 : 0); }
bool PlayerPrefsData::HapticDisabled() const { return ReadInt(HapticKey, DefaultDisableHaptic ? 1 : 0) != 0; }
void PlayerPrefsData::SetHapticDisabled(bool disabled) const { Save(HapticKey, disabled ? 1 : 0); }
int PlayerPrefsData::GameBackground() const { return ReadInt(BgKey, DefaultBgIndex); }
void PlayerPrefsData::SetGameBackground(int index) const { Save(BgKey, index); }

void PlayerPrefsData::CheckAndCreateKey(const std::string& key, int defaultValue) const { ReadInt(key, defaultValue); }

// Does not create a missing key, which reads as false; any nonzero number, such as a background
// index of 3, reads as true.
bool PlayerPrefsData::GetSavedValue(const std::string& key) const { return Prefs().GetInt(key, 0) != 0; }

void PlayerPrefsData::Save(const std::string& key, int value) const {
    Prefs().SetInt(key, value);
    Prefs().Flush();  // written to storage at once
}

}  // namespace game
