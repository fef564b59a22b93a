#pragma once
// The play-time report: every period the app spends in the foreground is sent
// to the studio's server when focus is lost, as a POST of SendData to
// <serverUrl>/api/installations/player_play_time. The installation is named
// by a GUID kept in the preference "ID". The remote switch
// "v0_enable_com_manager" turns it all off.
//
// The server address, AppID and AuthorizationKey are scene settings; the key
// is a secret: it goes into the Authorization header and nowhere else (no
// log line, no error text). Without a server address nothing is sent.
#include <chrono>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "monetization/SendData.h"

class ComManager : public engine::Component {
public:
    using Clock = std::chrono::system_clock;

    static inline SendData _sendData;
    std::string AppID;
    std::string AuthorizationKey;  // never logged
    static constexpr const char* OsTypeAndroid = "android";
    static constexpr const char* OsTypeIos = "ios";
    Clock::time_point StartedDatetime;

    std::string serverUrl;  // "http(s)://host[:port][/base]"; empty: reports are off

    static constexpr const char* PlayTimePath = "/api/installations/player_play_time";
    static constexpr const char* InstallationIdKey = "ID";
    // A report gives up after this long, so a dead server costs one short-lived thread.
    static constexpr float RequestTimeoutSeconds = 2.0f;
    // The local clock; tests set their own.
    static inline std::function<Clock::time_point()> Now = [] { return Clock::now(); };

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

    void Send();
    void SetOsType(const std::string& osType) { _sendData.os_type = osType; }

    // True for an http or https address with a host; otherwise why not.
    static bool IsServerUrl(const std::string& url, std::string* why = nullptr);

private:
    static inline bool _failureWarned = false;  // one warning per game scene, not one per focus loss
};
