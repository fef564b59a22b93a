#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "MonetizationFixture.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/PublisherExtension.h"
#include "monetization/RemoteSettings.h"
#include "platform/CurlWebBackend.h"

namespace monetizationtest {
namespace {

using brenvo_core::PublisherExtension;

// Answers from a map it can change, and counts what it is asked.
class ChangingRemoteConfig : public sdk::IRemoteConfig {
public:
    std::string GetString(const std::string& key, const std::string& d) override {
        return Ask(key) ? values[key] : d;
    }
    float GetFloat(const std::string& key, float d) override { return Ask(key) ? std::stof(values[key]) : d; }
    int GetInt(const std::string& key, int d) override { return Ask(key) ? std::stoi(values[key]) : d; }
    std::int64_t GetLong(const std::string& key, std::int64_t d) override {
        return Ask(key) ? std::stoll(values[key]) : d;
    }
    bool GetBool(const std::string& key, bool d) override { return Ask(key) ? values[key] == "true" : d; }

    bool Ask(const std::string& key) {
        ++asked[key];
        return values.count(key) > 0;
    }
    std::map<std::string, std::string> values;
    std::map<std::string, int> asked;
};

class RemoteValues : public MonetizationFixture {
protected:
    RemoteValues() { PublisherExtension::UseRemoteConfig(remoteConfig); }
    std::shared_ptr<ChangingRemoteConfig> remoteConfig = std::make_shared<ChangingRemoteConfig>();
};

TEST_F(RemoteValues, FirstAnswerIsKeptForTheRun) {
    // Absent key: the first reader's default sticks, even against a later default.
    EXPECT_EQ(PublisherExtension::GetRemoteInt("v0_farm_count", 90), 90);
    EXPECT_EQ(PublisherExtension::GetRemoteInt("v0_farm_count", 7), 90);
    // A configuration change after the first read changes nothing.
    remoteConfig->values["v0_farm_count"] = "12";
    EXPECT_EQ(PublisherExtension::GetRemoteInt("v0_farm_count", 90), 90);
    EXPECT_EQ(remoteConfig->asked["v0_farm_count"], 1);

    remoteConfig->values["mt_inter_ad_trigger_time"] = "45.5";
    EXPECT_FLOAT_EQ(PublisherExtension::GetRemoteFloat("mt_inter_ad_trigger_time", 30), 45.5f);
    remoteConfig->values["mt_inter_ad_trigger_time"] = "10";
    EXPECT_FLOAT_EQ(PublisherExtension::GetRemoteFloat("mt_inter_ad_trigger_time", 30), 45.5f);
}

TEST_F(RemoteValues, EachTypeAsksOnceAndKeepsItsOwnAnswer) {
    remoteConfig->values["k"] = "5";
    EXPECT_EQ(PublisherExtension::GetRemoteInt("k", 0), 5);
    EXPECT_EQ(PublisherExtension::GetRemoteLong("k", 0), 5);
    EXPECT_EQ(PublisherExtension::GetRemoteString("k", ""), "5");
    EXPECT_FALSE(PublisherExtension::GetRemoteBool("k", true));
    EXPECT_FLOAT_EQ(PublisherExtension::GetRemoteFloat("k", 0), 5.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PublisherExtension::GetRemoteInt("k", 0), 5);
    EXPECT_EQ(remoteConfig->asked["k"], 5);
}

TEST_F(RemoteValues, EmptyKeyGivesEachCallersDefaultAndAsksNothing) {
    remoteConfig->values[""] = "1";
    EXPECT_EQ(PublisherExtension::GetRemoteInt("", 3), 3);
    EXPECT_EQ(PublisherExtension::GetRemoteInt("", 4), 4);
    // The upgrade-card switches have no key text in this game.
    EXPECT_FALSE(PublisherExtension::GetRemoteBool(brenvo_core::GenericRemoteKeys::EnableRewardedButtonForUpgrades, false));
    EXPECT_TRUE(PublisherExtension::GetRemoteBool(brenvo_core::GenericRemoteKeys::EnableNormalButtonForUpgrades, true));
    EXPECT_EQ(remoteConfig->asked.count(""), 0u);
}

TEST_F(RemoteValues, GenericReadChoosesByTypeAndGivesZeroForBool) {
    remoteConfig->values["k"] = "true";
    remoteConfig->values["n"] = "8";
    brenvo_core::remote::Remote remote;
    EXPECT_FALSE(remote.GetRemoteValue(true, "k", true));
    EXPECT_EQ(remoteConfig->asked.count("k"), 0u);
    EXPECT_EQ(remote.GetRemoteValue(0, "n", 1), 8);
    EXPECT_EQ(remote.GetRemoteValue(std::string(), "n", std::string("x")), "8");
}

TEST_F(RemoteValues, ReplacingTheSdkForgetsKeptAnswers) {
    EXPECT_EQ(game::RemoteSettings::StandardStartTileCount.Get(), 50);
    auto other = std::make_shared<ChangingRemoteConfig>();
    other->values[game::RemoteKeys::StandardStartTileCount] = "20";
    PublisherExtension::UseRemoteConfig(other);
    EXPECT_EQ(game::RemoteSettings::StandardStartTileCount.Get(), 20);
}

// ---- The JSON stand-in --------------------------------------------------

class JsonRemoteConfigTest : public MonetizationFixture {
protected:
    void Use(const std::string& json) {
        PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Parse(json, "test.json"));
    }
};

TEST_F(JsonRemoteConfigTest, ValuesThatFitTheReaderOverrideTheDefaults) {
    Use(R"({"v0_standard_start_tile_count": 12, "mt_inter_ad_trigger_time": 45, "mt_enable_ads_debug": true,
            "v0_override_upgrade_price": "a,1,2", "big": 5000000000, "v1_swerve_speed": 0.25})");
    EXPECT_EQ(game::RemoteSettings::StandardStartTileCount.Get(), 12);
    EXPECT_FLOAT_EQ(game::RemoteSettings::InterAdTriggerThreshold.Get(), 45.0f);  // an integer serves a float
    EXPECT_TRUE(game::RemoteSettings::EnableAdsDebug.Get());
    EXPECT_EQ(game::RemoteSettings::OverrideUpgradePrice.Get(), "a,1,2");
    EXPECT_EQ(PublisherExtension::GetRemoteLong("big", 0), 5000000000LL);
    EXPECT_FLOAT_EQ(game::RemoteSettings::SwerveSpeed.Get(3.0f), 0.25f);
    // Keys the file lacks keep the table's defaults.
    EXPECT_EQ(game::RemoteSettings::RoadCount.Get(), 40);
    EXPECT_TRUE(game::RemoteSettings::EnableBannerAds.Get());
    EXPECT_FLOAT_EQ(game::RemoteSettings::MinSwerveDistance.Get(3.0f), 3.0f);
    EXPECT_TRUE(log.Errors().empty());
}

// Values typed by people: a start queue of a billion tiles or a loading delay
// of eleven days would end every start, so each is held to its range.
TEST_F(JsonRemoteConfigTest, ValuesOutsideTheirRangeAreHeldToItWithOneWarningEach) {
    Use(R"({"v0_standard_start_tile_count": 1000000000, "v0_tutorial_start_tile_count": -4,
            "mt_delay_first_loading_duration": 1000000, "v0_farm_count": -3, "v0_city_count": 2147483647,
            "mt_inter_ad_trigger_time": 30})");
    const struct {
        const char* key;
        std::function<double()> read;
        double held;
    } cases[] = {
        {"v0_standard_start_tile_count", [] { return game::RemoteSettings::StandardStartTileCount.Get(); }, 20000},
        {"v0_tutorial_start_tile_count", [] { return game::RemoteSettings::TutorialStartTileCount.Get(); }, 0},
        {"mt_delay_first_loading_duration", [] { return game::RemoteSettings::DelayFirstLoadingDuration.Get(); }, 10},
        {"v0_farm_count", [] { return game::RemoteSettings::FarmCount.Get(); }, 0},
        {"v0_city_count", [] { return game::RemoteSettings::CityCount.Get(); }, 10000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.read(), c.held) << c.key;
        EXPECT_EQ(c.read(), c.held) << c.key;  // read again: the held value is kept, warned about once
    }
    EXPECT_FLOAT_EQ(game::RemoteSettings::InterAdTriggerThreshold.Get(), 30.0f);
    size_t warnings = 0;
    for (const auto& entry : log.Entries())
        if (entry.level == engine::LogLevel::Warning) ++warnings;
    EXPECT_EQ(warnings, std::size(cases));
    for (const auto& c : cases) EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.key)) << c.key;
}

TEST_F(JsonRemoteConfigTest, ValueOfTheWrongTypeLogsAnErrorAndGivesTheDefault) {
    Use(R"({"s": 5, "f": "fast", "f2": 1e300, "i": 2.5, "i2": 3000000000, "i3": "7", "l": true,
            "l2": 18446744073709551615, "b": 1, "b2": "true", "n": null})");
    // Each reader gets its default back for a value it cannot use.
    using Reader = bool (*)(const char* key);
    const Reader asString = [](const char* k) { return PublisherExtension::GetRemoteString(k, "def") == "def"; };
    const Reader asFloat = [](const char* k) { return PublisherExtension::GetRemoteFloat(k, 1.5f) == 1.5f; };
    const Reader asInt = [](const char* k) { return PublisherExtension::GetRemoteInt(k, 9) == 9; };
    const Reader asLong = [](const char* k) { return PublisherExtension::GetRemoteLong(k, 9) == 9; };
    const Reader asBool = [](const char* k) { return PublisherExtension::GetRemoteBool(k, true); };
    const std::pair<const char*, Reader> cases[] = {
        {"s", asString}, {"f", asFloat}, {"f2", asFloat}, {"i", asInt},   {"i2", asInt},    {"i3", asInt},
        {"l", asLong},   {"l2", asLong}, {"b", asBool},   {"b2", asBool}, {"n", asString},
    };
    for (const auto& [key, readsDefault] : cases) {
        SCOPED_TRACE(key);
        log.Clear();
        EXPECT_TRUE(readsDefault(key));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(std::string("\"") + key + "\" from test.json"), std::string::npos)
            << log.Errors()[0];
    }
}

TEST_F(JsonRemoteConfigTest, UnparsableFileLogsSourceAndPositionAndUsesEveryDefault) {
    const std::string path = WriteDataFile("broken.json", "{\n  \"v0_farm_count\": 12,\n  \"v0_city_count\": ,\n}");
    PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Load(path, engine.Web()));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(path), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("line 3, column 20"), std::string::npos) << log.Errors()[0];
    // The value before the fault is not used either.
    EXPECT_EQ(game::RemoteSettings::FarmCount.Get(), 90);
    EXPECT_EQ(game::RemoteSettings::CityCount.Get(), 90);
}

TEST_F(JsonRemoteConfigTest, SourcesThatGiveNoObjectFallBackToDefaults) {
    struct Case {
        const char* name;
        std::string text;  // empty: no such file
        const char* expected;
    };
    const Case cases[] = {
        {"array.json", "[1, 2]", "is not a JSON object"},
        {"empty.json", " ", "cannot be parsed"},
        {"huge-number.json", R"({"mt_inter_ad_trigger_time": 1e9999939})", "number overflow"},
        {"too-deep.json", std::string(1000, '[') + std::string(1000, ']'), "nested deeper than 64"},
        {"missing.json", "", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        const std::string path = c.text.empty() ? engine::DataFolder::File(c.name) : WriteDataFile(c.name, c.text);
        auto config = sdk::JsonRemoteConfig::Load(path, engine.Web());
        EXPECT_EQ(config->Size(), 0u);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(path), std::string::npos);
        EXPECT_NE(log.Errors()[0].find(c.expected), std::string::npos) << log.Errors()[0];
    }
}

TEST_F(JsonRemoteConfigTest, WithoutTheFlagTheDataFolderFileIsUsedWhenPresent) {
    EXPECT_EQ(sdk::JsonRemoteConfig::Load("", engine.Web())->Size(), 0u);
    EXPECT_TRUE(log.Errors().empty());  // no file is not a fault

    WriteDataFile("remote_config.json", R"({"v0_show_tutorial_variant": 3})");
    PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Load("", engine.Web()));
    EXPECT_EQ(game::RemoteSettings::ShowTutorialVariant.Get(), 3);
}

// ---- Fetching from a URL ------------------------------------------------

// Serves one HTTP answer on a loopback port from its own thread, then stops;
// it gives up by itself after a few seconds when nobody calls.
class OneShotHttpServer {
public:
    explicit OneShotHttpServer(std::string response) : _response(std::move(response)) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(_listener, 1) != 0 ||
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot listen on the loopback address";
            return;
        }
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~OneShotHttpServer() {
        if (_thread.joinable()) _thread.join();
        ::close(_listener);
    }
    int Port() const { return _port; }
    const std::string& Request() const { return _request; }  // read after the answer arrived

private:
    void Serve() {
        pollfd waiting{_listener, POLLIN, 0};
        if (::poll(&waiting, 1, 5000) <= 0) return;
        const int client = ::accept(_listener, nullptr, nullptr);
        if (client < 0) return;
        char buffer[1024];
        while (_request.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{client, POLLIN, 0};
            if (::poll(&readable, 1, 5000) <= 0) break;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            _request.append(buffer, static_cast<size_t>(n));
        }
        ::send(client, _response.data(), _response.size(), MSG_NOSIGNAL);
        ::close(client);
    }

    std::string _response;
    std::string _request;
    int _listener = -1;
    int _port = 0;
    std::thread _thread;
};

std::string HttpAnswer(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

class RemoteConfigUrl : public MonetizationFixture {
protected:
    RemoteConfigUrl() { engine.Web().SetBackend(std::make_shared<platform::CurlWebBackend>()); }
};

TEST_F(RemoteConfigUrl, ValuesComeFromTheServer) {
    OneShotHttpServer server(HttpAnswer("200 OK", R"({"v0_standard_start_tile_count": 7})"));
    const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/config.json";
    PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Load(url, engine.Web()));
    EXPECT_EQ(game::RemoteSettings::StandardStartTileCount.Get(), 7);
    EXPECT_EQ(server.Request().rfind("GET /config.json ", 0), 0u) << server.Request();
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(RemoteConfigUrl, ErrorAnswerOrBadBodyGivesDefaults) {
    struct Case {
        const char* name;
        std::string answer;
        const char* expected;
    };
    const Case cases[] = {
        {"status", HttpAnswer("404 Not Found", R"({"v0_farm_count": 1})"), "HTTP status 404"},
        {"body", HttpAnswer("200 OK", R"({"v0_farm_count": 1)"), "cannot be parsed: parse error at line 1, column 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        OneShotHttpServer server(c.answer);
        const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
        PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Load(url, engine.Web()));
        EXPECT_EQ(game::RemoteSettings::FarmCount.Get(), 90);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(url), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find(c.expected), std::string::npos) << log.Errors()[0];
    }
}

TEST_F(RemoteConfigUrl, UnreachableServerGivesDefaults) {
    // A port that was just free and has nobody listening.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(probe);

    const std::string url = "http://user:secret@127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/c.json";
    PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Load(url, engine.Web()));
    EXPECT_EQ(game::RemoteSettings::TutorialStartTileCount.Get(), 30);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("could not be fetched"), std::string::npos) << log.Errors()[0];
    // The log names the server but not the credentials in its address.
    EXPECT_NE(log.Errors()[0].find("http://***@127.0.0.1:"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(log.Errors()[0].find("secret"), std::string::npos);
}

}  // namespace
}  // namespace monetizationtest
