// The play-time report against a real HTTP server on the loopback interface,
// through the libcurl backend the app uses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "LoopbackHttpServer.h"
#include "MonetizationFixture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Guid.h"
#include "monetization/ComManager.h"
#include "monetization/JsonRemoteConfig.h"
#include "platform/CurlWebBackend.h"

namespace monetizationtest {
namespace {

using testsupport::LoopbackHttpServer;

class PlayTimeReport : public MonetizationFixture {
protected:
    PlayTimeReport() {
        engine.Web().SetBackend(std::make_shared<platform::CurlWebBackend>());
        ComManager::Now = [this] { return now; };
    }
    ~PlayTimeReport() override {
        engine.Web().WaitForPending(5);
        ComManager::Now = [] { return ComManager::Clock::now(); };
    }

    // A report object as the game scene makes it; Start runs on the next frame.
    ComManager& AddReport(const std::string& server, const std::string& key = "k123") {
        scene().BeginConstruction();
        auto& report = scene().CreateObject("ComManager").AddComponent<ComManager>();
        report.serverUrl = server;
        report.AppID = "hexvale-test";
        report.AuthorizationKey = key;
        scene().EndConstruction();
        engine.RunFrame(1.0f / 60);
        return report;
    }
    // A period of `ms` in the foreground, ended by a focus loss.
    void Period(int ms) {
        engine.SetFocus(true);
        now += std::chrono::milliseconds(ms);
        engine.SetFocus(false);
    }
    void SwitchReportsOff() {
        brenvo_core::PublisherExtension::UseRemoteConfig(
            sdk::JsonRemoteConfig::Parse(R"({"v0_enable_com_manager": false})", "test"));
    }

    ComManager::Clock::time_point now = ComManager::Clock::time_point{} + std::chrono::hours(500000);
};

TEST_F(PlayTimeReport, FocusLossPostsThePeriodWithTheFiveStringMembersInOrder) {
    LoopbackHttpServer server;
    AddReport(server.Url());
    Period(750);
    ASSERT_TRUE(server.WaitForRequests(1));
    ASSERT_TRUE(engine.Web().WaitForPending(5));

    const std::string request = server.Requests().at(0);
    EXPECT_EQ(request.rfind("POST /api/installations/player_play_time HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_EQ(LoopbackHttpServer::HeaderOf(request, "Authorization"), "Basic k123");
    EXPECT_EQ(LoopbackHttpServer::HeaderOf(request, "Content-Type"), "application/json");
    EXPECT_EQ(LoopbackHttpServer::HeaderOf(request, "Accept"), "*/*");

    const std::string id = engine.Preferences().GetString("ID");
    EXPECT_TRUE(engine::Guid::IsText(id)) << id;
    const auto body = nlohmann::ordered_json::parse(LoopbackHttpServer::BodyOf(request));
    std::vector<std::string> names;
    for (const auto& [name, value] : body.items()) {
        names.push_back(name);
        EXPECT_TRUE(value.is_string()) << name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"app_id", "player_id", "milli_seconds", "os_type", "version"}));
    EXPECT_EQ(body["app_id"], "hexvale-test");
    EXPECT_EQ(body["player_id"], id);
    EXPECT_EQ(body["milli_seconds"], "750");
    EXPECT_EQ(body["os_type"], "android");
    EXPECT_EQ(body["version"], engine::Application::Version());

    // The key went out in the header only.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find("k123"), std::string::npos) << entry.message;
}

TEST_F(PlayTimeReport, EachPeriodIsMeasuredFromItsOwnStartAndTruncatedToWholeMilliseconds) {
    LoopbackHttpServer server;
    AddReport(server.Url() + "/");  // a trailing slash does not double the path's
    now += std::chrono::seconds(30);  // the time before the first regained focus is not counted
    Period(1);
    engine.SetFocus(true);
    now += std::chrono::microseconds(2999);
    engine.SetFocus(false);
    ASSERT_TRUE(server.WaitForRequests(2));
    std::vector<std::string> lengths;
    for (const std::string& request : server.Requests()) {
        EXPECT_EQ(request.rfind("POST /api/installations/player_play_time ", 0), 0u) << request;
        lengths.push_back(nlohmann::json::parse(LoopbackHttpServer::BodyOf(request))["milli_seconds"]);
    }
    std::sort(lengths.begin(), lengths.end());  // two transfers: either may arrive first
    EXPECT_EQ(lengths, (std::vector<std::string>{"1", "2"}));
}

TEST_F(PlayTimeReport, SwitchedOffRemotelyFocusChangesNeitherSendNorRestartThePeriod) {
    LoopbackHttpServer server;
    SwitchReportsOff();
    ComManager& report = AddReport(server.Url());
    const auto started = report.StartedDatetime;
    Period(500);
    EXPECT_EQ(engine.Web().Pending(), 0u);
    EXPECT_EQ(report.StartedDatetime, started);
    server.Stop();
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(PlayTimeReport, WithoutAServerNothingIsSentAndNothingSaid) {
    AddReport("");
    Period(500);
    EXPECT_EQ(engine.Web().Pending(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

// Whatever the server does, the focus loss returns at once, the answer is not
// taken, and a failure is one warning that does not carry the key.
TEST_F(PlayTimeReport, BadServersNeitherStallTheFrameNorAreRead) {
    struct Case {
        LoopbackHttpServer::Answer answer;
        bool warns;
    };
    for (const Case& c : {Case{LoopbackHttpServer::Answer::Error, true}, Case{LoopbackHttpServer::Answer::Silent, true},
                          Case{LoopbackHttpServer::Answer::Endless, false}}) {
        log.Clear();
        LoopbackHttpServer server(c.answer);
        AddReport(server.Url());
        Period(10);
        Period(10);
        // Both sent, neither answered yet: the frame went on without waiting.
        EXPECT_EQ(engine.Web().Pending(), 2u);
        ASSERT_TRUE(engine.Web().WaitForPending(ComManager::RequestTimeoutSeconds + 3));
        EXPECT_LT(server.BodyBytesSent(), size_t{24} << 20) << "the endless answer was read";
        EXPECT_EQ(log.Warnings().size(), c.warns ? 1u : 0u) << static_cast<int>(c.answer);
        for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find("k123"), std::string::npos);
        for (auto* object : scene().FindObjectsOfType<ComManager>()) engine::Destroy(object->gameObject());
        engine.RunFrame(1.0f / 60);
    }
}

TEST_F(PlayTimeReport, WithoutAKeyNoAuthorizationIsSent) {
    LoopbackHttpServer server;
    AddReport(server.Url(), "");
    Period(10);
    ASSERT_TRUE(server.WaitForRequests(1));
    const std::string request = server.Requests()[0];
    EXPECT_EQ(request.find("Authorization"), std::string::npos) << request;
    EXPECT_EQ(LoopbackHttpServer::HeaderOf(request, "Content-Type"), "application/json");
}

// A redirect would carry the player's id on to an address nobody configured.
TEST_F(PlayTimeReport, ARedirectIsNotFollowedAndCountsAsNotDelivered) {
    LoopbackHttpServer elsewhere;
    LoopbackHttpServer server(LoopbackHttpServer::Answer::Redirect, elsewhere.Url("/api/installations/player_play_time"));
    AddReport(server.Url());
    Period(10);
    ASSERT_TRUE(engine.Web().WaitForPending(ComManager::RequestTimeoutSeconds + 3));
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(elsewhere.Requests().empty());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("HTTP status 307"), std::string::npos) << log.Warnings()[0];
}

TEST_F(PlayTimeReport, InstallationIdIsMadeOnceAndAMissingOrDamagedOneReplaced) {
    AddReport("");
    const std::string id = engine.Preferences().GetString("ID");
    ASSERT_TRUE(engine::Guid::IsText(id)) << id;
    EXPECT_EQ(ComManager::_sendData.player_id, id);

    // The next start of the app reads the same preferences file.
    engine.Preferences().Load(engine.Preferences().Path());
    AddReport("");
    EXPECT_EQ(ComManager::_sendData.player_id, id);

    for (const char* damaged : {"", "not-a-guid", "3f2b8c1e-9d4a-4e7b-8c2f-1a2b3c4d5e6", "3f2b8c1e_9d4a-4e7b-8c2f-1a2b3c4d5e6f"}) {
        engine.Preferences().SetString("ID", damaged);
        AddReport("");
        const std::string fresh = engine.Preferences().GetString("ID");
        EXPECT_TRUE(engine::Guid::IsText(fresh)) << damaged;
        EXPECT_NE(fresh, id);
        EXPECT_EQ(ComManager::_sendData.player_id, fresh);
    }
    engine.Preferences().SetInt("ID", 12);  // a number where the text belongs
    AddReport("");
    EXPECT_TRUE(engine::Guid::IsText(engine.Preferences().GetString("ID")));
}

TEST(PlayTimeReportServer, OnlyPlainWebAddressesWithAHostAreTaken) {
    for (const char* good : {"http://127.0.0.1:8080", "https://stats.example.com", "https://example.com/base/"})
        EXPECT_TRUE(ComManager::IsServerUrl(good)) << good;
    for (const char* bad : {"", "ftp://example.com", "file:///etc/passwd", "example.com", "http://", "http:///x",
                            "http://:80", "http://user:pw@example.com", "http://exa mple.com", "http://a.com/?x=1",
                            "http://a.com/\r\nX: y"}) {
        std::string why;
        EXPECT_FALSE(ComManager::IsServerUrl(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    std::string why;
    EXPECT_FALSE(ComManager::IsServerUrl("https://user:pw@stats.example.com", &why));
    EXPECT_NE(why.find("user name or password"), std::string::npos) << why;
}

}  // namespace
}  // namespace monetizationtest
