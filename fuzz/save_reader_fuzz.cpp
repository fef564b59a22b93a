// The save file's reader and checker on any bytes: no crash, no undefined
// behaviour, and whatever it accepts is written and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/LocalDiskSaveManager.h"
#include "board/SaveRecordValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<game::ActiveSaveData> record = game::LocalDiskSaveManager::FromFileText(text);
    if (!record) return 0;
    game::SaveRecordValidator::DropInvalid(*record);
    if (!game::SaveRecordValidator::DropInvalid(*record).empty()) std::abort();  // a checked record stays clean
    const std::string written = game::LocalDiskSaveManager::ToFileText(*record);
    const std::optional<game::ActiveSaveData> again = game::LocalDiskSaveManager::FromFileText(written);
    if (!again || game::LocalDiskSaveManager::ToFileText(*again) != written) std::abort();
    return 0;
}
