// The settings wrapper over the key/value preferences.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "framework/PlayerPrefsData.h"
#include "engine/Preferences.h"

namespace {

using game::PlayerPrefsData;

// Checks that the settings wrapper writes defaults and changes through to preferences.json, not
// just to memory. Changes go in through prefs, while Stored() loads the file into a separate
// Preferences object, so a value seen there must have reached the disk. The last case goes round
// the wrapper and sets a value through the engine's own preferences, which shows that both work on
// the same store.
class PlayerPrefsDataTest : public frameworktest::FrameworkFixture {
protected:
    // What a fresh start of the app would read from storage.
    engine::Preferences Stored() {
        engine::Preferences stored;
        stored.Load(engine::DataFolder::File("preferences.json"));
        return stored;
    }
    PlayerPrefsData prefs;
};

TEST_F(PlayerPrefsDataTest, ReadingAMissingSettingStoresItsDefault) {
    // The getters themselves create the keys, so these calls must come before Stored() reads the
    // file.
    EXPECT_FALSE(prefs.SoundDisabled());
    EXPECT_FALSE(prefs.MusicDisabled());
    EXPECT_FALSE(prefs.HapticDisabled());
    EXPECT_EQ(prefs.GameBackground(), 0);
    engine::Preferences stored = Stored();
    for (const char* key : {PlayerPrefsData::SoundKey, PlayerPrefsData::MusicKey, PlayerPrefsData::HapticKey,
                            PlayerPrefsData::BgKey}) {
        EXPECT_TRUE(stored.HasKey(key)) << key;
        // The fallback of -1 keeps a missing key from passing as a stored 0.
        EXPECT_EQ(stored.GetInt(key, -1), 0) << key;
    }
}

TEST_F(PlayerPrefsDataTest, ChangesReachStorageAtOnce) {
    prefs.SetSoundDisabled(true);
    prefs.SetHapticDisabled(true);
    prefs.SetHapticDisabled(false);
    prefs.SetGameBackground(3);

    engine::Preferences stored = Stored();
    EXPECT_EQ(stored.GetInt(PlayerPrefsData::SoundKey), 1);
    EXPECT_EQ(stored.GetInt(PlayerPrefsData::HapticKey), 0);
    EXPECT_EQ(stored.GetInt(PlayerPrefsData::BgKey), 3);
    EXPECT_TRUE(prefs.SoundDisabled());
    EXPECT_TRUE(prefs.GetSavedValue(PlayerPrefsData::SoundKey));
}

TEST_F(PlayerPrefsDataTest, AnyNonZeroStoredFlagReadsAsDisabled) {
    engine.Preferences().SetInt(PlayerPrefsData::MusicKey, 7);
    EXPECT_TRUE(prefs.MusicDisabled());
    prefs.CheckAndCreateKey(PlayerPrefsData::MusicKey, 0);  // an existing key is left alone
    EXPECT_EQ(engine.Preferences().GetInt(PlayerPrefsData::MusicKey), 7);
}

}  // namespace
