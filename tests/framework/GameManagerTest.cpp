// The game manager's start-up: the order in which it collects and initializes
// the managers, the save record it loads or makes, its fatal errors, and the
// save steps of restart, win and fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/ActiveSaveData.h"
#include "board/LocalDiskSaveManager.h"
#include "content/HudLayout.h"
#include "content/Managers.h"
#include "content/Scenes.h"
#include "board/GameManager.h"
#include "framework/Singleton.h"
#include "monetization/PublisherEvents.h"
#include "TestFiles.h"

using testsupport::ReadFile;

namespace {

using brenvo_core::Singleton;
using game::ActiveSaveData;
using game::GameManager;
using game::LocalDiskSaveManager;

// Shared by the Recorded managers and the level-load handler in StartGame, so one list shows how
// their steps interleave. It outlives each test, which is why the fixture's constructor empties
// it.
std::vector<std::string> g_journal;

// A manager that notes in the journal when the registry initializes it.
template <typename Manager> class Recorded : public Manager {
public:
    explicit Recorded(std::string name) : _name(std::move(name)) {}
    void Initialize() override {
        // The name goes in before the base call, so whatever the base call itself journals comes
        // after it.
        g_journal.push_back(_name);
        Manager::Initialize();
    }

private:
    std::string _name;
};

engine::Template LevelTemplate() {
    return {"Level", [](engine::GameObject& root) { root.AddComponent<game::Level>(); }};
}

// The defaults describe a complete scene that starts without errors. A test names just the field
// it changes, as in {.levelCount = 3}.
struct SceneSetup {
    bool withLevelManager = true;
    bool withUIManager = true;
    int levelCount = 1;
    bool playSpecificLevel = false;
};

class GameManagerTest : public frameworktest::FrameworkFixture {
protected:
    GameManagerTest() {
        g_journal.clear();
        // Replay leaves for this scene by name, so the name must be registered even though the
        // scene is empty.
        engine.Scenes().Register(GameManager::LoadingSceneName, [](engine::Scene&) {});
    }

    // The managers in an order other than the game manager's, so the journal
    // shows the game manager's order; the game manager last.
    GameManager* StartGame(SceneSetup setup = {}) {
        engine::Scene& s = scene();
        s.BeginConstruction();
        Add<Recorded<brenvo_core::CameraManager>>("camera");
        if (setup.withUIManager) {
            // ui, levels and score are kept for the tests. A manager left out by the setup leaves
            // its pointer null.
            ui = Add<Recorded<game::UIManager>>("ui");
            content::LayoutHud(*ui);  // its labels, panels and fader
        }
        if (setup.withLevelManager) {
            levels = Add<Recorded<game::LevelManager>>("level");
            for (int i = 0; i < setup.levelCount; ++i) levels->levelList.push_back(LevelTemplate());
            levels->playSpecificLevel = setup.playSpecificLevel;
            // Looking for the file at the moment of the load turns the order of two steps into
            // text: "load level (saved)" appears only if the save was written before the level
            // load began.
            levels->OnBeforeLevelLoad.Add([](const void*, const engine::EventArgs&) {
                g_journal.push_back(engine::FileSystem::Exists(SavePath()) ? "load level (saved)" : "load level");
            });
        }
        Add<Recorded<brenvo_core::InputManager>>("input");
        Add<Recorded<brenvo_core::UpgradeManager>>("upgrade");
        score = Add<Recorded<brenvo_core::ScoreManager>>("score");
        Add<Recorded<brenvo_core::HapticManager>>("haptic");
        Add<Recorded<brenvo_core::PoolManager>>("pool");
        Add<Recorded<brenvo_core::AudioManager>>("audio");
        GameManager& gm = s.CreateObject("GameManager").AddComponent<GameManager>();
        s.EndConstruction();
        // One frame carries out the start-up, so a test can check its results as soon as StartGame
        // returns.
        engine.RunFrame(0.1f);
        return &gm;
    }

    // The name is used twice, for the scene object and for the manager's journal entry, so T needs
    // a constructor that takes a string, as Recorded has.
    template <typename T> T* Add(const std::string& name) {
        return &scene().CreateObject(name).AddComponent<T>(name);
    }

    static std::string SavePath() { return LocalDiskSaveManager::GetInGameSaveDataPath(); }
    // Call this before StartGame, which loads the record during start-up. A failed ASSERT leaves
    // only this helper; the test itself goes on.
    static void WriteSave(const ActiveSaveData& data) { ASSERT_TRUE(LocalDiskSaveManager{}.Save(data)); }
    // Reads the record back from disk, not from the game manager's memory. EXPECT is used because
    // ASSERT cannot return from a function with a result; a failed load yields a default record.
    static ActiveSaveData ReadSave() {
        std::optional<ActiveSaveData> data = LocalDiskSaveManager{}.Load();
        EXPECT_TRUE(data);
        return data ? *data : ActiveSaveData{};
    }

    game::UIManager* ui = nullptr;
    game::LevelManager* levels = nullptr;
    brenvo_core::ScoreManager* score = nullptr;
};

TEST_F(GameManagerTest, StartUpInitializesManagersInOrderThenSavesThenLoadsTheLevel) {
    GameManager* gm = StartGame();

    // This is the exact reverse of the order in which StartGame adds the managers, so it cannot
    // come from the order of creation.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"audio", "pool", "haptic", "score", "upgrade", "input", "level",
                                                   "ui", "camera", "load level (saved)"}));
    EXPECT_EQ(engine.targetFrameRate, 60);
    // With no file to load, start-up makes a default record and writes it at once.
    EXPECT_EQ(ReadFile(SavePath()), LocalDiskSaveManager::ToFileText(ActiveSaveData{}));
    EXPECT_EQ(Singleton::Get<game::Level>(), levels->CurrentLevel());
    ASSERT_NE(levels->CurrentLevel(), nullptr);
    EXPECT_EQ(gm->UIManager(), ui);
    EXPECT_TRUE(ui->InGameUIShown());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameManagerTest, MissingRequiredManagerStopsStartUp) {
    // Each expected list stops just before the missing manager. Without the level manager, "ui"
    // and "camera" are absent although both objects are in the scene; without the UI manager,
    // "level" is initialized but no level is loaded.
    const struct {
        SceneSetup setup;
        const char* error;
        std::vector<std::string> initialized;
    } cases[] = {
        {{.withLevelManager = false}, "Level Manager cannot be null",
         {"audio", "pool", "haptic", "score", "upgrade", "input"}},
        {{.withUIManager = false}, "UI Manager cannot be null",
         {"audio", "pool", "haptic", "score", "upgrade", "input", "level"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // The second case must find nothing of the first, so scene, registry, journal and log are
        // all renewed. The data folder is not: the check for a missing save file works in both
        // cases because neither of them writes one.
        engine.Scenes().LoadScene("Test");  // a fresh scene
        engine.RunFrame(0.1f);
        Singleton::RemoveAll();
        g_journal.clear();
        log.Clear();

        StartGame(c.setup);
        // A further frame shows that the failed start-up is not tried again: the journal does not
        // grow and there is still a single error.
        engine.RunFrame(0.1f);

        EXPECT_EQ(g_journal, c.initialized);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_THAT(log.Errors()[0], ::testing::EndsWith(c.error));
        EXPECT_FALSE(engine::FileSystem::Exists(SavePath()));  // nothing after the failed step ran
    }
}

TEST_F(GameManagerTest, SavedGameIsRestoredAndWrittenBack) {
    ActiveSaveData saved;
    saved.score = 120;
    saved.levelNumber = 4;
    saved.highScore = 300;
    saved.placedTileDataList = {{{0, 1, 2, 3, 4, 5}, {1, 1, 1, 1, 1, 1}, 60.0f, 0, 0, false}};
    WriteSave(saved);

    GameManager* gm = StartGame();

    EXPECT_EQ(gm->ActiveSaveData().highScore, 300);
    EXPECT_EQ(gm->ActiveSaveData().placedTileDataList.size(), 1u);
    EXPECT_EQ(score->GameScore(), 120);
    EXPECT_EQ(ui->GameScoreText(), "120");
    // The record counts levels from zero and the label from one, so a saved 4 is shown as 5.
    EXPECT_EQ(ui->LevelNumberText(), ui->prefixLevelText + "5");

    // The game score goes on from the restored 120 to 135, while the level score counts only the
    // 15 gained since this start. The file still holds 120 afterwards, because raising the score
    // does not save by itself.
    score->IncreaseScore(15);
    EXPECT_EQ(ui->GameScoreText(), "135");
    EXPECT_EQ(ui->LevelScoreText(), "15");
    EXPECT_EQ(ReadFile(SavePath()), LocalDiskSaveManager::ToFileText(saved));
}

TEST_F(GameManagerTest, UnreadableSaveIsKeptAsideAndAFreshGameStarts) {
    // The text breaks off in the middle of a key, as a half-written file would.
    std::ofstream(SavePath(), std::ios::binary) << "{\"score\":12,\"placedTi";

    GameManager* gm = StartGame();

    EXPECT_EQ(gm->ActiveSaveData().score, 0);
    EXPECT_EQ(ReadFile(SavePath()), LocalDiskSaveManager::ToFileText(ActiveSaveData{}));
    // The broken text is kept byte for byte under a new name, so writing the fresh record to the
    // save path does not destroy it.
    EXPECT_EQ(ReadFile(SavePath() + ".broken-1"), "{\"score\":12,\"placedTi");
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(GameManagerTest, InitializeRunsOnce) {
    GameManager* gm = StartGame();
    g_journal.clear();
    // Initialize is reached again in two ways, by a direct call and by a registry lookup. Another
    // run would put manager names or a level load into the emptied journal.
    gm->Initialize();
    Singleton::Get<GameManager>();
    EXPECT_TRUE(g_journal.empty());  // no second save load, binding or level load
}

TEST_F(GameManagerTest, ReplayResetsAndWritesTheSaveAndGoesToTheLoadingScene) {
    ActiveSaveData saved;
    saved.score = 50;
    saved.highScore = 300;
    saved.isTutorialComplete = true;
    saved.placedTileDataList.resize(3);
    WriteSave(saved);
    GameManager* gm = StartGame();
    // A five-second tween is still running when replay is raised, so the count of zero below means
    // that replay stopped it, not that it had finished.
    engine.Tweens().Value(0.0f, 1.0f, 5.0f, [](float) {});

    ui->OnReplayButtonClicked.Raise(ui);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
    // Read before the next frame runs: the save is written inside the event handler, ahead of the
    // scene change. Replay clears the score and the placed tiles but keeps the high score and the
    // finished tutorial.
    const ActiveSaveData written = ReadSave();
    EXPECT_EQ(written.score, 0);
    EXPECT_TRUE(written.placedTileDataList.empty());
    EXPECT_EQ(written.highScore, 300);
    EXPECT_TRUE(written.isTutorialComplete);
    EXPECT_EQ(gm->ActiveSaveData().score, 0);

    engine.RunFrame(0.1f);
    EXPECT_EQ(engine.ActiveScene()->Name(), GameManager::LoadingSceneName);
}

TEST_F(GameManagerTest, WinningTheLastLevelSwitchesToRandomOrder) {
    ActiveSaveData saved;
    // With three levels the indices are 0 to 2, so index 2 is the last one and a win has no next
    // level to go to.
    saved.levelIndex = 2;
    saved.levelNumber = 2;
    WriteSave(saved);
    GameManager* gm = StartGame({.levelCount = 3});
    score->IncreaseScore(40);

    ui->OnWinCase.Raise(ui);

    const ActiveSaveData written = ReadSave();
    EXPECT_TRUE(written.isRandom);
    EXPECT_TRUE(levels->IsRandom());
    // The next index is picked at random, so only its range can be checked. The level number still
    // goes up by one, from 2 to 3.
    EXPECT_GE(written.levelIndex, 0);
    EXPECT_LT(written.levelIndex, 3);
    EXPECT_EQ(written.levelNumber, 3);
    EXPECT_EQ(written.score, 40);
    EXPECT_EQ(gm->ActiveSaveData().levelIndex, written.levelIndex);
}

// Notes the level events; the other analytics calls are not looked at here.
class LevelEventLog : public sdk::IAnalytics {
public:
    void LogEvent(const std::string&, int, const sdk::AnalyticsParams*) override {}
    void LevelStarted(int, const sdk::AnalyticsParams*) override {}
    void LevelCompleted(int level, const sdk::AnalyticsParams*) override { events.push_back("completed " + std::to_string(level)); }
    void LevelFailed(int level, const sdk::AnalyticsParams*) override { events.push_back("failed " + std::to_string(level)); }
    void TrackAttribution(const std::string&) override {}
    void CheckDependencies(std::function<void(int)>) override {}
    void LogAdRevenue(const std::string&, const sdk::AnalyticsParams&) override {}
    std::vector<std::string> events;
};

TEST_F(GameManagerTest, WinAndFailReportTheLevelNumberFromBeforeTheSaveStep) {
    auto analytics = std::make_shared<LevelEventLog>();
    // The backend is static and would outlive the test, so it is set to null again before the
    // checks.
    brenvo_core::PublisherEvents::UseBackend(analytics);
    ActiveSaveData saved;
    saved.levelNumber = 6;
    WriteSave(saved);
    StartGame({.levelCount = 3});

    // The saved 6 is reported as 7. Failing leaves the number alone, so the first win reports 7
    // too; that win then saves 7, and the second reports 8 and saves 8.
    ui->OnFailCase.Raise(ui);
    ui->OnWinCase.Raise(ui);
    ui->OnWinCase.Raise(ui);
    brenvo_core::PublisherEvents::UseBackend(nullptr);

    EXPECT_EQ(analytics->events, (std::vector<std::string>{"failed 7", "completed 7", "completed 8"}));
    EXPECT_EQ(ReadSave().levelNumber, 8);
}

TEST_F(GameManagerTest, WinAndFailWriteNothingWhenPlayingASpecificLevel) {
    StartGame({.playSpecificLevel = true});
    // Taken after start-up has written its own save. The 40 points added next would show up in the
    // file if win or fail saved anything.
    const std::string before = ReadFile(SavePath());
    score->IncreaseScore(40);

    ui->OnWinCase.Raise(ui);
    ui->OnFailCase.Raise(ui);

    EXPECT_EQ(ReadFile(SavePath()), before);
}

TEST_F(GameManagerTest, FailingSavesTheScore) {
    StartGame();
    score->IncreaseScore(40);
    ui->OnFailCase.Raise(ui);
    EXPECT_EQ(ReadSave().score, 40);
    EXPECT_EQ(ReadSave().levelNumber, 0);
}

// The game scene's manager objects as the content layer makes them.
TEST_F(GameManagerTest, SceneManagersStartTheGame) {
    content::AddManagers(scene());
    engine.RunFrame(0.1f);

    GameManager* gm = Singleton::Get<GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_NE(gm->LevelManager()->CurrentLevel(), nullptr);
    EXPECT_NE(gm->ScoreManager(), nullptr);
    EXPECT_TRUE(engine::FileSystem::Exists(SavePath()));
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace

namespace {

class GameFlowTest : public frameworktest::FrameworkFixture {
protected:
    GameFlowTest() { content::RegisterScenes(engine.Scenes()); }

    // Runs at most 200 frames, a little over three seconds of game time, and returns null if the
    // game scene never comes. A frame runs before the first look at the scene name, so a call made
    // just after replay does not mistake the old game scene for the new one.
    GameManager* RunUntilGameScene() {
        for (int frame = 0; frame < 200; ++frame) {
            engine.RunFrame(1.0f / 60.0f);
            if (engine.ActiveScene()->Name() == content::kGameScene) return Singleton::Get<GameManager>();
        }
        return nullptr;
    }
};

TEST_F(GameFlowTest, ReplayStartsAFreshGameSceneWithFreshManagers) {
    engine.Scenes().LoadScene(content::kLoadingScene);
    GameManager* first = RunUntilGameScene();
    ASSERT_NE(first, nullptr);
    first->UIManager()->OnReplayButtonClicked.Raise(first->UIManager());

    GameManager* second = RunUntilGameScene();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->LevelManager(), nullptr);
    // The registry must hand out the display of the live scene, not one remembered from the scene
    // that replay left.
    EXPECT_EQ(second->UIManager(), engine.FindObjectOfType<game::UIManager>());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
