#pragma once
// One play-time report as the studio's server takes it: a JSON object with
// exactly these five string members, in this order.
#include <string>

struct SendData {
    std::string app_id;
    std::string player_id;
    std::string milli_seconds;
    std::string os_type;
    std::string version;

    // {"app_id":"...","player_id":"...","milli_seconds":"...","os_type":"...","version":"..."}
    std::string ToJson() const;
};
