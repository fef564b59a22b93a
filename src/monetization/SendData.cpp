#include "monetization/SendData.h"

#include <nlohmann/json.hpp>

std::string SendData::ToJson() const {
    nlohmann::ordered_json j;  // members in declared order, not sorted
    j["app_id"] = app_id;
    j["player_id"] = player_id;
    j["milli_seconds"] = milli_seconds;
    j["os_type"] = os_type;
    j["version"] = version;
    // Text that is not UTF-8 is replaced rather than stopping the report.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
