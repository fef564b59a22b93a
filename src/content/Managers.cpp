/*
 * Assembles the game scene's long-lived services and its screen: audio, pools, input, score,
 * levels, HUD, popups, ads and cameras, with the game manager at the end. AddManagers does all of
 * it inside one construction block, so components can be created first and wired afterwards,
 * before their creation steps run. Ad keys come from a shared holder that has to be filled
 * beforehand.
 */
#include "content/Managers.h"

#include "content/AudioContent.h"
#include "content/CameraRig.h"
#include "content/HudLayout.h"
#include "content/InterAdBreaks.h"
#include "content/PopupContent.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "framework/AudioClipHelper.h"
#include "framework/AudioManager.h"
#include "board/GameManager.h"
#include "framework/HapticManager.h"
#include "framework/InputManager.h"
#include "framework/PoolManager.h"
#include "framework/ScoreManager.h"
#include "board/UIManager.h"
#include "board/UpgradeManager.h"
#include "monetization/AdsManager.h"
#include "monetization/ControllerAdImpression.h"

namespace content {
namespace {

// Gives each source its own child object, so the channels can be set up separately; only the
// soundtrack's source is told to loop.
engine::AudioSource& Source(engine::GameObject& parent, const char* name) {
    return parent.scene().CreateObject(name, &parent.transform()).AddComponent<engine::AudioSource>();
}

void AddAudioManager(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("AudioManager");
    auto& audio = object.AddComponent<brenvo_core::AudioManager>();
    const GameClips& clips = Clips();
    audio.sFXClipList = clips.sfx;
    audio.soundTrackClipList = clips.soundTrack;
    audio.uiClipList = clips.ui;
    audio.sfxAudioSource = &Source(object, "SfxSource");
    engine::AudioSource& music = Source(object, "SoundTrackSource");
    music.loop = true;
    audio.soundTrackAudioSource = &music;
    audio.uiAudioSource = &Source(object, "UISource");
    audio.continuousAudioSourceSample = &Source(object, "ContinuousSource");
    audio.startSoundTrack = brenvo_core::AudioClipHelper::CalmSTR;
}

}  // namespace

// One instance for the whole program, returned by reference so that startup code can fill it in.
// AddManagers reads it while building the scene, so values written later miss that call.
AdKeys& AdKeyValues() {
    static AdKeys keys;
    return keys;
}

// Creation steps wait for EndConstruction. Without the block, a component could run its creation
// step before the fields assigned below it are set.
void AddManagers(engine::Scene& scene) {
    scene.BeginConstruction();
    AddAudioManager(scene);
    scene.CreateObject("PoolManager").AddComponent<brenvo_core::PoolManager>();
    scene.CreateObject("HapticManager").AddComponent<brenvo_core::HapticManager>();
    scene.CreateObject("ScoreManager").AddComponent<brenvo_core::ScoreManager>();
    scene.CreateObject("UpgradeManager").AddComponent<brenvo_core::UpgradeManager>();
    scene.CreateObject("InputManager").AddComponent<brenvo_core::InputManager>();

    // The game is one endless level: a single, empty level object.
    auto& levels = scene.CreateObject("LevelManager").AddComponent<game::LevelManager>();
    // The function builds the level on whatever root object it is given, so the list holds a
    // recipe and no level object exists yet.
    levels.levelList.push_back(engine::Template{"Level", [](engine::GameObject& root) {
                                                    root.SetName("Level");
                                                    root.AddComponent<game::Level>();
                                                }});

    LayoutHud(scene.CreateObject("UIManager").AddComponent<game::UIManager>());
    AddPopupManager(scene);

    // Both keep their first instance across scene loads.
    const AdKeys& keys = AdKeyValues();
    auto& ads = scene.CreateObject("AdsManager").AddComponent<game::AdsManager>();
    ads.SetAdKeys(keys.appKey, {keys.bannerAdUnit}, {keys.interstitialAdUnit}, {keys.rewardedAdUnit});
    // Makes a due interstitial wait for the break that InterAdBreaks reports. That component is
    // created anew with each game scene and registers with the ads manager instance that was kept,
    // which after a reload is not the one created here.
    ads.waitForInterAdBreak = true;
    scene.CreateObject("InterAdBreaks").AddComponent<InterAdBreaks>();
    scene.CreateObject("ControllerAdImpression").AddComponent<game::ControllerAdImpression>();

    AddCameraManager(scene);
    AddCameraController(scene);

    // Last, so its creation step finds every manager above.
    scene.CreateObject("GameManager").AddComponent<game::GameManager>();
    scene.EndConstruction();
}

}  // namespace content
