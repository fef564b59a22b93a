// The loading scene's loader: it empties the registry, waits its delay,
// loads the game scene in the background and lets it in at 0.9, while the
// loading text cycles through its frames.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrameworkFixture.h"
#include "engine/UiProgressBar.h"
#include "engine/UiText.h"
#include "framework/SceneLoader.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/PublisherExtension.h"

namespace {

using game::SceneLoader;

// Notes the loading bar's value at the end of every frame's updates.
class SliderProbe : public engine::Component {
public:
    // Both references come from the caller: the bar stands in the same scene as the probe, while
    // the vector belongs to the fixture, so the samples are still there after the loading scene
    // has gone.
    SliderProbe(engine::UiProgressBar& bar, std::vector<float>& values) : _bar(&bar), _values(values) {}
    void LateUpdate() override {
        // LateUpdate samples after the frame's updates, so a value set by the loader's Update is
        // seen in the same frame. Nothing is noted while the bar reference is empty.
        if (_bar) _values.push_back(_bar->Value());
    }

private:
    engine::Ref<engine::UiProgressBar> _bar;
    std::vector<float>& _values;
};

// The values given to the loader when the "Loading" scene is built. They must be set before that
// scene is loaded; a later change does not reach a loader that already exists.
struct LoaderSetup {
    bool canDelay = true;
    bool isManagerLoader = true;
    float delayTime = 3;
};

class SceneLoaderTest : public frameworktest::FrameworkFixture {
protected:
    SceneLoaderTest() {
        // One object is enough here, because the tests look only at the name of the active scene.
        engine.Scenes().Register(SceneLoader::GameSceneName, [](engine::Scene& s) { s.CreateObject("Board"); });
        // The builder captures the fixture and reads `setup` each time the scene is built, so one
        // registration serves every case of a table.
        engine.Scenes().Register("Loading", [this](engine::Scene& s) {
            auto& loader = s.CreateObject("SceneLoader").AddComponent<SceneLoader>();
            loader.isOpeningScene = true;
            loader.canDelay = setup.canDelay;
            loader.isManagerLoader = setup.isManagerLoader;
            loader.delayTime = setup.delayTime;
            loader.slider = &s.CreateObject("Slider").AddComponent<engine::UiProgressBar>();
            s.CreateObject("Probe").AddComponent<SliderProbe>(*loader.slider, sliderValues);
        });
    }
    // The remote config is shared by the whole process. Without this reset, a delay set by one
    // test would carry over to the next.
    ~SceneLoaderTest() override { brenvo_core::PublisherExtension::UseRemoteConfig(nullptr); }

    static void RemoteDelay(double seconds) {
        nlohmann::json values = {{"mt_delay_first_loading_duration", seconds}};
        brenvo_core::PublisherExtension::UseRemoteConfig(std::make_shared<sdk::JsonRemoteConfig>(values, "test"));
    }

    bool InGameScene() { return engine.ActiveScene()->Name() == SceneLoader::GameSceneName; }

    // Seconds of game time from the loading scene's first frame to the game scene.
    double SecondsUntilGameScene(float frame) {
        // Returns -1 if the game scene has not come in after 1000 frames, which is 50 s of game
        // time at 0.05 s a frame. The callers' lower bounds, 0 or more, turn that -1 into a
        // failure.
        engine.Scenes().LoadScene("Loading");
        engine.RunFrame(frame);  // the loading scene replaces the test scene
        const double start = engine.Time().GameTime();
        for (int i = 0; i < 1000 && !InGameScene(); ++i) engine.RunFrame(frame);
        return InGameScene() ? engine.Time().GameTime() - start : -1;
    }

    LoaderSetup setup;
    std::vector<float> sliderValues;
};

TEST_F(SceneLoaderTest, WaitsItsDelayBeforeLoadingTheGameScene) {
    const struct {
        const char* name;
        LoaderSetup setup;
        bool remoteZero;
        // The wait expected, in seconds. The rows tell the sources apart by number: with delayTime
        // 3, a result near 0 or 1 cannot have come from the loader's own field.
        double delay;
    } cases[] = {
        {"remote delay of 0: loads at once", {true, true, 3}, true, 0},
        {"no remote value: its default of 1 s", {true, true, 3}, false, 1},
        {"own delay when not the manager loader", {true, false, 2}, true, 2},
        {"own delay when it may not delay by rule", {false, true, 0.5f}, true, 0.5},
    };
    constexpr float kFrame = 0.05f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup = c.setup;
        if (c.remoteZero)
            RemoteDelay(0);
        else
            brenvo_core::PublisherExtension::UseRemoteConfig(nullptr);
        // Goes back to the test scene, so that each case starts from there and not from the game
        // scene the case before ended in.
        engine.Scenes().LoadScene("Test");
        engine.RunFrame(kFrame);

        const double seconds = SecondsUntilGameScene(kFrame);
        // The background load takes a few frames of its own after the wait.
        EXPECT_GE(seconds, c.delay);
        // Six frames of 0.05 s leave 0.3 s for the load, so the default delay must end between 1
        // and 1.3 s.
        EXPECT_LE(seconds, c.delay + 6 * kFrame);
    }
}

// The bar moves through the delay and the load, never back, and is seen full
// before the game scene comes in.
TEST_F(SceneLoaderTest, BarFillsThroughTheDelayAndTheLoadAndShowsFullFirst) {
    // With a delay of 0 the bar has only the load to move through, so the part-filled check covers
    // that stretch on its own.
    for (double delay : {1.0, 0.0}) {
        SCOPED_TRACE(delay);
        RemoteDelay(delay);
        // Samples left from the first delay end at 1, and the second run starting lower would
        // break the sorted check.
        sliderValues.clear();
        engine.Scenes().LoadScene("Test");
        engine.RunFrame(0.05f);
        ASSERT_GT(SecondsUntilGameScene(0.05f), 0);
        // Three samples are the fewest whose middle one, index 1, is neither the first nor the
        // last.
        ASSERT_GE(sliderValues.size(), 3u);
        // Equal neighbours count as sorted, so the bar may stand still but not go back.
        EXPECT_TRUE(std::is_sorted(sliderValues.begin(), sliderValues.end()));
        EXPECT_EQ(sliderValues.back(), 1.0f);
        const size_t half = sliderValues.size() / 2;
        EXPECT_GT(sliderValues[half], 0.1f) << "part-filled midway";
        EXPECT_LT(sliderValues[half], 0.9f) << "part-filled midway";
    }
}

TEST_F(SceneLoaderTest, EmptiesTheRegistryWhenCreated) {
    struct Cached {};
    // Holding this pointer keeps the old object alive, so a newly made one cannot land on the same
    // address and pass for it.
    std::shared_ptr<Cached> before = brenvo_core::Singleton::GetPlainObject<Cached>();
    // No frame is run after this, so the registry has to be emptied as the component is created,
    // not in a later update.
    scene().CreateObject("SceneLoader").AddComponent<SceneLoader>();
    EXPECT_NE(brenvo_core::Singleton::GetPlainObject<Cached>(), before);
}

TEST_F(SceneLoaderTest, LoadingTextCyclesEveryThreeTenthsOfASecond) {
    auto& loader = scene().CreateObject("SceneLoader").AddComponent<SceneLoader>();
    auto& text = scene().CreateObject("LoadingText").AddComponent<engine::UiText>();
    loader.loadingText = &text;
    // A text the loader does not write itself, so the first entry below proves that it leaves the
    // label alone until the first step is due.
    text.text = "start";

    std::vector<std::string> shown;
    // Two frames of 0.15 s make one step of 0.3 s. The text changes in frames 2, 4, 6, 8 and 10:
    // one dot, two, three, none, then one again, a full cycle in 1.2 s.
    for (int i = 0; i < 10; ++i) {
        engine.RunFrame(0.15f);
        shown.push_back(text.text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"start", "加载中.", "加载中.", "加载中..", "加载中..", "加载中...",
                                               "加载中...", "加载中", "加载中", "加载中."}));
}

}  // namespace
