#include "app/GameStart.h"

#include <memory>

#include "content/BoardContent.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "monetization/AndroidReviewer.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/JsonlAnalytics.h"
#include "monetization/LocalStoreReview.h"
#include "monetization/PublisherEvents.h"
#include "monetization/PublisherExtension.h"

namespace app {

void StartGame(engine::Engine& engine, const Options& options, std::uint64_t seed) {
    engine.Random().Seed(seed);
    engine.Preferences().Load(engine::DataFolder::File("preferences.json"));
    engine.Preferences().SetDeferredWrites(true);  // flushed with every save of the board
    game::AndroidReviewer::UseClientFactory([] { return std::make_unique<sdk::LocalStoreReviewClient>(); });
    brenvo_core::PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Load(options.remoteConfig, engine.Web()));
    brenvo_core::PublisherEvents::UseBackend(
        std::make_shared<sdk::JsonlAnalytics>(engine::DataFolder::File(sdk::JsonlAnalytics::kDataFileName)));

    content::BoardValues().completeTutorial = options.skipTutorial;
    content::RegisterScenes(engine.Scenes());
    engine.Scenes().LoadScene(content::kLoadingScene);
    engine.GetScreen().width = options.width;
    engine.GetScreen().height = options.height;
}

void EndGameServices() {
    brenvo_core::PublisherEvents::UseBackend(nullptr);
    game::AndroidReviewer::UseClientFactory(nullptr);
    game::AndroidReviewer::_reviewManager.reset();
}

}  // namespace app
