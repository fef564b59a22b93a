/*
 * Builds the loading scene in code: camera, growing landscape, canvas with title, progress bar and
 * loading text, and last the scene loader that drives the bar and the text. The order matters at
 * the end, because the loader is given the finished bar and label, and the label in turn takes its
 * first words from the loader.
 */
#include "content/LoadingScene.h"

#include "content/LoadingLandscape.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/UiImage.h"
#include "engine/UiProgressBar.h"
#include "engine/UiText.h"
#include "framework/SceneLoader.h"
#include "texts/Language.h"

namespace content {
namespace {

// Creates the image as a child of the given object, so its anchors are relative to that parent;
// the caller still has to place and size it.
engine::UiImage& Image(engine::Scene& scene, engine::GameObject& parent, const char* name, const engine::Color& color) {
    auto& image = scene.CreateObject(name, &parent.transform()).AddComponent<engine::UiImage>();
    image.color = color;
    return image;
}

}  // namespace

void BuildLoadingScene(engine::Scene& scene) {
    // The sky behind the small landscape that grows at the origin while the game loads.
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0f, 12.0f, -7.0f});
    // Pitched 60 degrees down from a height of 12, the view reaches the ground 12 / tan 60 = 6.9
    // units ahead; starting at z = -7, that is almost exactly the origin.
    cameraObject.transform().SetEulerAngles({60.0f, 0.0f, 0.0f});
    cameraObject.AddComponent<engine::Camera>().backgroundColor = engine::Color::FromHex(0x7fb77e);

    AddLoadingLandscape(scene);

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();

    auto& title = scene.CreateObject("Title", &canvas.transform()).AddComponent<engine::UiText>();
    title.SetAnchors({0.5f, 0.83f}, {0.5f, 0.83f});  // above the landscape, clear of its top cells
    title.sizeDelta = {900, 200};
    title.text = "Hexvale";
    title.fontSize = 150;
    title.color = engine::Color::FromHex(0xffffff);

    engine::UiImage& track = Image(scene, canvas, "Slider", engine::Color::FromHex(0x1f3a2e, 0.6f));
    track.SetAnchors({0.5f, 0.12f}, {0.5f, 0.12f});
    track.sizeDelta = {800, 40};
    // A child of the track and stretched over it, so the fill follows the track's size; the
    // horizontal fill method lets the bar show progress without resizing the image.
    engine::UiImage& fill = Image(scene, track.gameObject(), "Fill", engine::Color::FromHex(0xf2a93b));
    fill.Stretch();
    fill.fillMethod = engine::UiFillMethod::Horizontal;
    auto& slider = track.gameObject().AddComponent<engine::UiProgressBar>();
    slider.fillImage = &fill;
    slider.SetValue(0);

    auto& text = scene.CreateObject("LoadingText", &canvas.transform()).AddComponent<engine::UiText>();
    text.SetAnchors({0.5f, 0.12f}, {0.5f, 0.12f});
    // Shares the track's anchor and is raised 90 units from it, so the text stays with the bar on
    // any screen shape.
    text.SetAnchoredPosition({0, 90});
    text.sizeDelta = {300, 90};
    text.fontSize = 64;
    text.horizontalAlign = engine::UiHorizontalAlign::Left;  // the dots grow without moving the word
    text.color = engine::Color::FromHex(0xffffff);

    auto& loader = scene.CreateObject("SceneLoader").AddComponent<game::SceneLoader>();
    loader.slider = &slider;
    loader.loadingText = &text;
    // Puts the first text in the player's language on the label now, so it isn't blank before the
    // loader animates it.
    text.text = texts::InCurrentLanguage(loader.texts[0]);
    loader.isOpeningScene = true;
    loader.isManagerLoader = true;
    loader.canDelay = true;
}

}  // namespace content
