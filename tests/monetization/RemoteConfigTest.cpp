#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <vector>
#include <map>
#include <memory>
#include <thread>

#include "LoopbackHttpServer.h"
#include "MonetizationFixture.h"
#include "board/TileManager.h"
#include "monetization/AdTriggerPoint.h"
#include "monetization/AdsManager.h"
#include "monetization/Banner.h"
#include "monetization/PublisherEvents.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/PublisherExtension.h"
#include "monetization/RemoteSettings.h"
#include "platform/CurlWebBackend.h"

namespace monetizationtest {
namespace {

using brenvo_core::PublisherExtension;
using testsupport::LoopbackHttpServer;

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

// A number nobody can read costs its own key only; the file's other values hold.
TEST_F(JsonRemoteConfigTest, AnUnreadableNumberDropsOnlyItsKey) {
    const char* unreadable[] = {"1e9999939", "-1e400", "1.2.3", "01", "1.", "-", "NaN", "Infinity", "12x", "0x10"};
    for (const char* number : unreadable) {
        SCOPED_TRACE(number);
        log.Clear();
        const std::string path = WriteDataFile("one-bad.json", std::string("{\"v0_farm_count\": 12,\n \"v0_city_count\": ") +
                                                                   number + ", \"mt_inter_ad_trigger_time\": [" +
                                                                   number + "],\n \"v0_road_count\": 7}");
        PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Load(path, engine.Web()));
        EXPECT_EQ(game::RemoteSettings::FarmCount.Get(), 12);
        EXPECT_EQ(game::RemoteSettings::RoadCount.Get(), 7);
        EXPECT_EQ(game::RemoteSettings::CityCount.Get(), 90);
        EXPECT_FLOAT_EQ(game::RemoteSettings::InterAdTriggerThreshold.Get(), 30.0f);
        ASSERT_EQ(log.Errors().size(), 2u);
        EXPECT_NE(log.Errors()[0].find("\"v0_city_count\" from " + path), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[1].find("\"mt_inter_ad_trigger_time\""), std::string::npos) << log.Errors()[1];
    }
    // Any other fault of the text still refuses it whole, at its true place.
    log.Clear();
    Use("{\"v0_farm_count\": 1e999, \"v0_city_count\": }");
    EXPECT_EQ(game::RemoteSettings::FarmCount.Get(), 90);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("column 43"), std::string::npos) << log.Errors()[0];
}

// Every value the game reads, through the reader the game uses, given values
// out of its range and of the wrong type: each ends in its range or at its
// default, never as given. A key added to the catalogue must be listed here.
TEST_F(JsonRemoteConfigTest, EveryRemoteValueIsHeldToItsRangeOrGetsItsDefault) {
    using game::RemoteSettings;
    auto& ads = scene().CreateObject("AdsManager").AddComponent<game::AdsManager>();
    enum class Kind { Int, Float, Bool, String };
    struct Reader {
        const char* key;
        Kind kind;
        std::function<double()> read;
        double low, high, byDefault;
    };
    const double kIntMin = INT_MIN, kIntMax = INT_MAX;
    auto asDouble = [](bool b) { return b ? 1.0 : 0.0; };
    const Reader readers[] = {
        {"v0_standard_start_tile_count", Kind::Int, [] { return game::board::TileManager::StandardStartTileCount(); }, 0, 20000, 50},
        {"v0_tutorial_start_tile_count", Kind::Int, [] { return game::board::TileManager::TutorialStartTileCount(); }, 0, 20000, 30},
        {"v0_show_tutorial_variant", Kind::Int, [] { return game::board::TileManager::ShowTutorialVariant(); }, kIntMin, kIntMax, 1},
        {"v0_farm_count", Kind::Int, [] { return game::board::TileManager::FarmCount(); }, 0, 10000, 90},
        {"v0_forest_count", Kind::Int, [] { return game::board::TileManager::ForestCount(); }, 0, 10000, 90},
        {"v0_city_count", Kind::Int, [] { return game::board::TileManager::CityCount(); }, 0, 10000, 90},
        {"v0_road_count", Kind::Int, [] { return game::board::TileManager::RoadCount(); }, 0, 10000, 40},
        {"v0_river_count", Kind::Int, [] { return game::board::TileManager::RiverCount(); }, 0, 10000, 40},
        {"mt_rate_us_show_level_number", Kind::Int, [] { return brenvo_core::PublisherEvents::ReviewShowLevelNumber(); },
         0, kIntMax, 4},
        {"mt_inter_ad_trigger_time", Kind::Float, [&] { return ads.InterAdTriggerThreshold(); }, 10, 3600, 30},
        {"mt_inter_ad_trigger_instant_play_threshold", Kind::Float,
         [&] { return ads.InterAdTriggerInstantPlayThreshold(); }, 10, 3600, 90},
        {"mt_delay_ads_init_duration", Kind::Float, [] { return RemoteSettings::DelayAdsInitDuration.Get(); }, 0, 30, 1},
        {"mt_delay_first_loading_duration", Kind::Float, [] { return RemoteSettings::DelayFirstLoadingDuration.Get(); },
         0, 10, 1},
        {"v1_swerve_speed", Kind::Float, [] { return RemoteSettings::SwerveSpeed.Get(30.0f); }, 0, 1000, 30},
        {"v1_min_distance_to_move", Kind::Float, [] { return RemoteSettings::MinDistanceToMove.Get(0.25f); }, 0, 1, 0.25},
        {"v1_min_swerve_distance", Kind::Float, [] { return RemoteSettings::MinSwerveDistance.Get(10.0f); }, 0, 1000, 10},
        {"v0_enable_tutorial_ad_timer", Kind::Bool, [&] { return asDouble(game::board::TileManager::EnableTutorialAdTimer()); }, 0, 1, 1},
        {"v0_enable_com_manager", Kind::Bool, [&] { return asDouble(RemoteSettings::EnableComManager.Get()); }, 0, 1, 1},
        {"mt_enable_ads_debug", Kind::Bool, [&] { return asDouble(RemoteSettings::EnableAdsDebug.Get()); }, 0, 1, 0},
        {"mt_enable_ad_trigger_points", Kind::Bool, [&] { return asDouble(game::AdsManager::EnableAdTriggerPoints()); }, 0, 1, 0},
        {"mt_enable_inter_ad_trigger_instant_play", Kind::Bool,
         [&] { return asDouble(game::AdsManager::EnableAdTriggerInstantPlay()); }, 0, 1, 0},
        {"mt_enable_inter_ad_on_ad_trigger_point", Kind::Bool, [&] { return asDouble(game::AdTriggerPoint::EnableInterAds()); },
         0, 1, 0},
        {"mt_enable_banner_ad", Kind::Bool, [&] { return asDouble(RemoteSettings::EnableBannerAds.Get()); }, 0, 1, 1},
        {"mt_enable_banner_canvas", Kind::Bool, [&] { return asDouble(game::Banner::EnableBannerCanvas()); }, 0, 1, 1},
        {"v0_override_upgrade_price", Kind::String,
         [] { return static_cast<double>(RemoteSettings::OverrideUpgradePrice.Get().size()); }, 0, 0, 0},
    };
    // Catalogue entries no feature reads: setting them changes nothing.
    const std::set<std::string> unread = {
        game::RemoteKeys::ExampleKey, game::MonetizationRemoteKeys::FirstTimeInterAdDelayDuration,
        game::MonetizationRemoteKeys::EnableRateUsTimer, game::MonetizationRemoteKeys::RateUsTriggerTime,
        game::MonetizationRemoteKeys::EnableInterAdOnNextLevelButtonClicked,
        game::MonetizationRemoteKeys::EnableInterAdOnLevelCompleted, game::MonetizationRemoteKeys::InterAdStartLevelNumber};
    std::set<std::string> listed = unread;
    for (const Reader& r : readers) listed.insert(r.key);
    using game::MonetizationRemoteKeys;
    using game::RemoteKeys;
    for (const char* key :
         {RemoteKeys::EnableComManager, RemoteKeys::OverrideUpgradePriceDataKey, RemoteKeys::StandardStartTileCount,
          RemoteKeys::TutorialStartTileCount, RemoteKeys::ShowTutorialVariant, RemoteKeys::EnableTutorialAdTimer,
          RemoteKeys::FarmCount, RemoteKeys::ForestCount, RemoteKeys::CityCount, RemoteKeys::RoadCount,
          RemoteKeys::RiverCount, MonetizationRemoteKeys::InterAdTriggerTime,
          MonetizationRemoteKeys::DelayFirstLoadingDuration, MonetizationRemoteKeys::DelayAdsInitDuration,
          MonetizationRemoteKeys::EnableAdsDebug, MonetizationRemoteKeys::EnableInterAdTriggerInstantPlay,
          MonetizationRemoteKeys::EnableInterAdOnAdTriggerPoint, MonetizationRemoteKeys::InterAdTriggerInstantPlayThreshold,
          MonetizationRemoteKeys::EnableAdTriggerPoints, MonetizationRemoteKeys::StoreReviewShowLevelNumber,
          MonetizationRemoteKeys::EnableBannerAd, MonetizationRemoteKeys::EnableBannerCanvas})
        EXPECT_TRUE(listed.count(key)) << key << " has no reader in this table";

    for (const Reader& r : readers) {
        // value given -> what the reader must give
        std::vector<std::pair<std::string, double>> cases;
        switch (r.kind) {
        case Kind::Int:
            cases = {{"-2147483648", r.low}, {"2147483647", r.high}, {"-5", std::max(-5.0, r.low)},
                     {"4294967296", r.byDefault}, {"2.5", r.byDefault}, {"\"7\"", r.byDefault}, {"true", r.byDefault},
                     {"null", r.byDefault}, {"1e999", r.byDefault}};
            break;
        case Kind::Float:
            cases = {{"-1e30", r.low}, {"1.8e19", r.high}, {"-5", r.low}, {"0.5", std::max(0.5, r.low)},
                     {"1e300", r.byDefault}, {"\"fast\"", r.byDefault}, {"false", r.byDefault}, {"[1]", r.byDefault}};
            break;
        case Kind::Bool:
            cases = {{"1", r.byDefault}, {"\"false\"", r.byDefault}, {"null", r.byDefault}, {"{}", r.byDefault}};
            break;
        case Kind::String:
            cases = {{"5", r.byDefault}, {"false", r.byDefault}, {"[\"a,1,2\"]", r.byDefault}};
            break;
        }
        for (const auto& [value, expected] : cases) {
            SCOPED_TRACE(std::string(r.key) + " = " + value);
            Use(std::string("{\"") + r.key + "\": " + value + "}");
            const double read = r.read();
            if (r.kind == Kind::Float) EXPECT_NEAR(read, expected, 1e-3 * std::max(1.0, std::fabs(expected)));
            else EXPECT_EQ(read, expected);
        }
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

// An answer past the limit is refused as it streams in: one warning, every
// default, and the rest of the stream never taken.
TEST_F(RemoteConfigUrl, BodiesPastTheLimitAreRefusedWithOneWarning) {
    for (const auto answer : {LoopbackHttpServer::Answer::Endless, LoopbackHttpServer::Answer::EndlessUnannounced}) {
        SCOPED_TRACE(static_cast<int>(answer));
        log.Clear();
        LoopbackHttpServer server(answer);
        PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Load(server.Url("/c.json"), engine.Web()));
        EXPECT_EQ(game::RemoteSettings::FarmCount.Get(), 90);
        EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find("more than 1048576 bytes"), std::string::npos) << log.Warnings()[0];
        server.Stop();
        EXPECT_LT(server.BodyBytesSent(), size_t{16} << 20);
    }
}

TEST_F(RemoteConfigUrl, RedirectsAreFollowedUpToThreeTimes) {
    OneShotHttpServer values(HttpAnswer("200 OK", R"({"v0_farm_count": 5})"));
    const std::string target = "http://127.0.0.1:" + std::to_string(values.Port()) + "/c.json";
    LoopbackHttpServer third(LoopbackHttpServer::Answer::Redirect, target);
    LoopbackHttpServer second(LoopbackHttpServer::Answer::Redirect, third.Url("/c.json"));
    LoopbackHttpServer first(LoopbackHttpServer::Answer::Redirect, second.Url("/c.json"));
    PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Load(first.Url("/c.json"), engine.Web()));
    EXPECT_EQ(game::RemoteSettings::FarmCount.Get(), 5);

    // One more hop is one too many.
    LoopbackHttpServer fourth(LoopbackHttpServer::Answer::Redirect, first.Url("/c.json"));
    log.Clear();
    PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Load(fourth.Url("/c.json"), engine.Web()));
    EXPECT_EQ(game::RemoteSettings::FarmCount.Get(), 90);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("could not be fetched"), std::string::npos) << log.Errors()[0];
}

// Whatever the scheme, and however mistyped, a source is logged masked.
TEST_F(RemoteConfigUrl, SourcesThatAreNoWebAddressAreRefusedAndLoggedMasked) {
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"ftp://user:P4SS@example.org/c.json?S3CR", "ftp://***@example.org/c.json?*** is not an http or https address"},
        {"FILE://user:P4SS@example.org/c.json#S3CR", "is not an http or https address"},
        {"http:/\\user:P4SS@127.0.0.1:1/c.json?S3CR", "could not be fetched"},
        {"https:user:P4SS@127.0.0.1:1/S3CR/c.json", "could not be fetched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        log.Clear();
        ::testing::internal::CaptureStderr();
        PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Load(c.source, engine.Web()));
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(game::RemoteSettings::FarmCount.Get(), 90);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(c.expected), std::string::npos) << log.Errors()[0];
        for (const std::string& text : {log.Errors()[0], printed})
            for (const char* secret : {"P4SS", "S3CR"}) EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace monetizationtest
