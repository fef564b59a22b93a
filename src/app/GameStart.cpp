#include "app/GameStart.h"

#include <memory>

#include "app/AdKeysConfig.h"
#include "content/BoardContent.h"
#include "content/Managers.h"
#include "content/PlayTimeReport.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "monetization/AndroidReviewer.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/JsonlAnalytics.h"
#include "monetization/LocalStoreReview.h"
#include "monetization/MediationSdk.h"
#include "monetization/PublisherEvents.h"
#include "monetization/PublisherExtension.h"
#include "framework/ColourSchemeSwitch.h"
#include "platform/SimulatedMediation.h"
#include "texts/Language.h"

namespace app {

bool StartGame(engine::Engine& engine, const Options& options, std::uint64_t seed, std::string* error) {
    engine.Random().Seed(seed);
    // A screenshot is the moment the run ends as a window drawing every frame shows it.
    engine.Ambient().SetPacing(!options.drawEveryFrame && options.screenshot.empty());
    engine.WriteFilesInBackground();  // no write waits for the disk on the frame's thread
    engine.Preferences().Load(engine::DataFolder::File("preferences.json"));
    engine.Preferences().SetDeferredWrites(true);  // flushed with every save of the board
    // The device's language unless the player chose one in the settings.
    const std::vector<std::string> languages = options.languages.empty() ? texts::LocaleLanguages() : options.languages;
    texts::SetLanguage(texts::ChosenLanguage(engine.Preferences(), texts::DeviceLanguage(languages)));
    game::ColourSchemeSwitch::ApplyStored(engine.Preferences());
    game::AndroidReviewer::UseClientFactory([] { return std::make_unique<sdk::LocalStoreReviewClient>(); });
    brenvo_core::PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Load(options.remoteConfig, engine.Web()));
    brenvo_core::PublisherEvents::UseBackend(
        std::make_shared<sdk::JsonlAnalytics>(engine::DataFolder::Writable()
                                                  ? engine::DataFolder::File(sdk::JsonlAnalytics::kDataFileName)
                                                  : std::string()));

    // The ad network's keys are configuration (environment, data folder, or
    // the file shipped with the program); the network refuses missing ones.
    content::AdKeyValues() = LoadAdKeys(engine::DataFolder::Path(), ProgramFolder());
    sdk::Mediation::Use(std::make_shared<platform::SimulatedMediation>(options.ads, seed));

    content::BoardValues().completeTutorial = options.skipTutorial;
    content::RegisterScenes(engine.Scenes());
    const std::string first = options.scene.empty() ? std::string(content::kLoadingScene) : options.scene;
    if (!engine.Scenes().IsRegistered(first)) {
        if (error) *error = "no scene named \"" + options.scene + "\" to start in";
        return false;
    }
    engine.Scenes().LoadScene(first);
    engine.GetScreen().width = options.width;
    engine.GetScreen().height = options.height;
    return true;
}

void EndGameServices() {
    brenvo_core::PublisherEvents::UseBackend(nullptr);
    brenvo_core::PublisherExtension::UseRemoteConfig(nullptr);  // this run's values end with it
    game::AndroidReviewer::UseClientFactory(nullptr);
    game::AndroidReviewer::_reviewManager.reset();
    content::ReportValues() = {};  // the next run in this process reads its own configuration
}

}  // namespace app
