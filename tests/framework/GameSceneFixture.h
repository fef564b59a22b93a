#pragma once
// The real game scene on the framework fixture's engine, with the analytics
// it sends recorded: the display and the settings panel are tested on it.
#include <memory>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "board/UIManager.h"
#include "content/Scenes.h"
#include "monetization/MonetizationFixture.h"
#include "monetization/PublisherEvents.h"

namespace frameworktest {

class GameSceneFixture : public FrameworkFixture {
protected:
    GameSceneFixture() { brenvo_core::PublisherEvents::UseBackend(analytics); }
    ~GameSceneFixture() override { brenvo_core::PublisherEvents::UseBackend(nullptr); }

    // The scene replaces the test scene and starts.
    void LoadGameScene() {
        content::RegisterScenes(engine.Scenes());
        engine.Scenes().LoadScene(content::kGameScene);
        engine.RunFor(0.2f, 0.1f);
    }
    game::UIManager& ui() { return *brenvo_core::Singleton::Get<game::UIManager>(); }
    // The analytics calls of the event with this name.
    std::vector<std::string> EventsNamed(const std::string& name) const {
        std::vector<std::string> found;
        for (const std::string& call : analytics->calls)
            if (call.rfind("event " + name + " ", 0) == 0) found.push_back(call);
        return found;
    }

    std::shared_ptr<monetizationtest::RecordingAnalytics> analytics =
        std::make_shared<monetizationtest::RecordingAnalytics>();
};

}  // namespace frameworktest
