// The preferences file's text: it is read or refused, and every typed read
// gives a value or the caller's default.
#include <cstdint>
#include <string>

#include "engine/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Preferences preferences;  // bound to no file: nothing is written
    preferences.Parse(std::string(reinterpret_cast<const char*>(data), size));
    for (const char* key : {"BrenvoPlayerSound", "BrenvoPlayerHaptic", "BackgroundKey", "ID", "Funnel_Key", ""}) {
        preferences.GetInt(key, 1);
        preferences.GetFloat(key, 1.0f);
        preferences.GetString(key, "x");
        preferences.HasKey(key);
    }
    return 0;
}
