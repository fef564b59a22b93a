#include "monetization/ComManager.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Guid.h"
#include "engine/Log.h"
#include "monetization/RemoteSettings.h"

namespace {

engine::Preferences& Prefs() { return engine::Engine::Current().Preferences(); }

}  // namespace

bool ComManager::IsServerUrl(const std::string& url, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    size_t hostStart = 0;
    if (url.rfind("http://", 0) == 0) hostStart = 7;
    else if (url.rfind("https://", 0) == 0) hostStart = 8;
    else return fail("it is not an http or https address");
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string host = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // A user or password in the address would travel with every report and
    // into any log that shows it; the key has its own way in.
    if (host.find('@') != std::string::npos)
        return fail("it carries a user name or password (the key goes in HEXVALE_REPORT_KEY or --report-key-file)");
    if (host.empty() || host.front() == ':') return fail("it names no host");
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return fail("it holds spaces or control characters");
    if (url.find_first_of("?#", hostStart) != std::string::npos) return fail("it carries a query or a fragment");
    return true;
}

void ComManager::Awake() {
    _sendData = SendData{};
    _failureWarned = false;
    StartedDatetime = Now();
    _sendData.app_id = AppID;
    _sendData.os_type = OsTypeAndroid;
    _sendData.version = engine::Application::Version();
    // A missing, empty or damaged id (not a GUID's text) names a new installation.
    if (!engine::Guid::IsText(Prefs().GetString(InstallationIdKey, "")))
        Prefs().SetString(InstallationIdKey, engine::Guid::NewText());
}

void ComManager::Start() { _sendData.player_id = Prefs().GetString(InstallationIdKey, ""); }

void ComManager::OnApplicationFocus(bool hasFocus) {
    if (!game::RemoteSettings::EnableComManager.Get()) return;
    if (hasFocus) {
        StartedDatetime = Now();
        return;
    }
    // The length is sent as decimal text: 90.5 seconds in the foreground become "90500".
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Now() - StartedDatetime).count();
    // A clock set back meanwhile would give a negative length; it counts as none.
    _sendData.milli_seconds = std::to_string(elapsed < 0 ? 0 : elapsed);
    Send();
}

void ComManager::Send() {
    if (serverUrl.empty()) return;  // reports are off in this build's configuration
    engine::WebRequest request;
    request.method = "POST";
    std::string base = serverUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    request.url = base + PlayTimePath;
    request.body = _sendData.ToJson();
    // Without a key there is no credential to send, not an empty one.
    if (!AuthorizationKey.empty()) request.headers.emplace_back("Authorization", "Basic " + AuthorizationKey);
    request.headers.emplace_back("Content-Type", "application/json");
    request.headers.emplace_back("Accept", "*/*");
    request.timeoutSeconds = RequestTimeoutSeconds;
    request.readAnswer = false;
    // A redirect would send the player's id (and the key) on to an address
    // nobody configured: it counts as an answer that the report was refused.
    request.maxRedirects = 0;
    // The answer is not read; a failure loses this period's report and is told once.
    engine::Engine::Current().Web().Send(std::move(request), [](const engine::WebResponse& response) {
        if (response.ok || _failureWarned) return;
        _failureWarned = true;
        engine::Log::Warning("play-time report not delivered (" + response.error +
                             "); later reports are still tried, without further warnings");
    });
}
