// The input-actions asset: any text is read whole or refused by name.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "framework/TouchControls.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto asset = brenvo_core::TouchControls::ParseAsset(std::string(reinterpret_cast<const char*>(data), size));
        for (const auto& map : asset.maps)
            for (const auto& action : map->Actions())
                if (!action) std::abort();  // every map holds its actions
    } catch (const std::invalid_argument&) {
        // refused, with its reason: the outcome a broken asset should have
    }
    return 0;
}
