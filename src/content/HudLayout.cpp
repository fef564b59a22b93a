#include "content/HudLayout.h"

#include <algorithm>
#include <string>

#include "content/CountUpLabel.h"
#include "content/QuestContent.h"
#include "content/UiBuilders.h"
#include "engine/Engine.h"
#include "engine/UiCanvasGroup.h"
#include "framework/DebugCanvas.h"
#include "framework/SettingsManager.h"
#include "framework/ToggleController.h"
#include "framework/Fader.h"
#include "framework/ColourSchemeSwitch.h"
#include "framework/LanguageButton.h"
#include "framework/PopupManager.h"
#include "monetization/Banner.h"

namespace content {
namespace {

using namespace content::ui;

const Color kTileGreen = Color::FromHex(0x8cc46a);  // the meadow of a tile, for the counter's icon

void LayoutTopBar(game::UIManager& ui, GameObject& inGame) {
    UiImage& background = Box(inGame, "TopBar", Place{}, kBar);
    background.SetAnchors({0, 1}, {1, 1}, {0.5f, 1});  // the full width of any phone
    background.sizeDelta = {0, hud::kTopBarHeight};
    GameObject& bar = background.gameObject();

    ui.levelNumberText = &Label(bar, "LevelNumber", Place{{0, 1}, {40, -30}, {360, 70}}, "", 48, kLight);
    ui.levelNumberText->horizontalAlign = engine::UiHorizontalAlign::Left;
    ui.prefixLevelTextId = texts::TextId::LevelPrefix;
    // As wide as the room between the level's row and the settings button: a long score shrinks to fit.
    ui.gameScoreText = &Label(bar, "GameScore", Place{{0.5f, 1}, {0, -40}, {220, 110}}, "0", 96, kLight);
    ui.gameScoreText->bestFit = true;
    ui.gameScoreText->gameObject().AddComponent<CountUpLabel>().label = ui.gameScoreText.Get();
    // The level's score (what this session has earned so far): a plus before
    // it, so it does not read as a best score.
    UiText& star = Label(bar, "LevelScoreIcon", Place{{0.5f, 1}, {-50, -160}, {60, 60}}, "+", 40, kAccent);
    ui.levelScoreText = &Label(bar, "LevelScore", Place{{0.5f, 1}, {80, -160}, {200, 60}}, "", 40, kAccent);
    ui.levelScoreText->horizontalAlign = engine::UiHorizontalAlign::Left;
    auto& levelCount = ui.levelScoreText->gameObject().AddComponent<CountUpLabel>();
    levelCount.label = ui.levelScoreText.Get();
    levelCount.icon = &star;

    // The tiles left: a small tile before the number.
    GameObject& counter = Box(bar, "TileCounter", Place{{1, 1}, {-40, -30}, {200, 110}}, kAccent).gameObject();
    UiImage& tileIcon = Box(counter, "TileIcon", Place{{0, 0.5f}, {16, 0}, {64, 56}}, kLight);
    tileIcon.sprite = "hexagon";
    tileIcon.raycastTarget = false;
    UiImage& tileIconFace = Box(tileIcon.gameObject(), "Face", Place{{0.5f, 0.5f}, {0, 0}, {48, 42}}, kTileGreen);
    tileIconFace.sprite = "hexagon";
    tileIconFace.raycastTarget = false;
    ui.tileCountText = &Label(counter, "TileCount", Place{{1, 0.5f}, {-6, 0}, {124, 110}}, "0", 64, kLight);
    GameObject& badge = Box(counter, "PlusTile", Place{{0.5f, 0}, {0, -90}, {180, 80}}, kCalm).gameObject();
    ui.plusTileText = &Label(badge, "PlusTileText", Place{{0.5f, 0.5f}, {0, 0}, {180, 80}}, "+0", 56, kLight);
    ui.plusTileObj = &badge;
    badge.SetActive(false);

    ui.replayWarningButton = &Button(bar, "ReplayWarningButton", Place{{0, 1}, {40, -130}, {200, 90}}, texts::TextId::ReplayWarningButton, kCalm, 44);
    // Vibration is switched in the settings panel, so the bar has no vibration button of its own.
    ui.settingsButton = &Button(bar, "SettingsButton", Place{{1, 1}, {-260, -30}, {160, 90}}, texts::TextId::SettingsButton, kCalm, 40);
}

void LayoutTutorial(game::UIManager& ui, GameObject& inGame) {
    // Hints and badges over the board let touches through to it.
    // A touch on the board ends the quest hint, so its dimming lets touches through too;
    // the hint text and the quest column stay bright above it.
    UiImage& questHint = FullScreenImage(inGame, "QuestTutorial", kDim, false);
    ui.questTutorialObj = &questHint.gameObject();
    questHint.gameObject().SetActive(false);

    // Right of the quest column and of the "+N" badges its cards show, so a
    // hint never covers the quest it talks about; the camera keeps the board below it.
    UiImage& hint = Box(inGame, "TutorialTextObject", Place{{0.5f, 1}, {215, -320}, {610, 200}}, kDim);
    hint.raycastTarget = false;
    GameObject& background = hint.gameObject();
    ui.tutorialTextObject = &background;
    ui.tutorialText = &Label(background, "TutorialText", Place{{0.5f, 0.5f}, {0, 0}, {570, 180}}, "", 52, kLight);
    ui.tutorialText->shrinkToFit = true;
    ui.tutorialText->gameObject().AddComponent<texts::LocalizedText>();  // the hint shown names its text
    background.SetActive(false);

    UiImage& badge = Box(inGame, "QuestCompleted", Place{{0.5f, 0.5f}, {0, 240}, {320, 320}}, kPanel);
    badge.raycastTarget = false;
    GameObject& completed = badge.gameObject();
    ui.questCompletedRelatedImage = &Box(completed, "QuestKind", Place{{0.5f, 0.5f}, {0, 0}, {220, 220}}, kAccent);
    ui.questCompletedRelatedImage->raycastTarget = false;
    // The completed kind's glyph, copied from its quest widget.
    // An English kind is a word: it shrinks to the badge rather than running out of it.
    Label(ui.questCompletedRelatedImage->gameObject(), "Glyph", Place{{0.5f, 0.5f}, {0, 0}, {220, 220}}, "", 140, kLight)
        .bestFit = true;
    completed.transform().SetLocalScale(engine::Vec3(0.0f));  // grows in when shown
    completed.SetActive(false);
    ui.questCompleted = &completed;
}

void LayoutPlaceButton(game::UIManager& ui, GameObject& inGame) {
    // Above the queue of upcoming tiles, which the board shows along the bottom edge.
    UiButton& place = Button(inGame, "PlaceTileButton", Place{{0.5f, 0}, {0, 420}, {420, 170}}, texts::TextId::PlaceButton, kAccent, 72);
    place.gameObject().SetActive(false);  // the board shows it once the tile is on a cell
    ui.placeTileButton = &place;
    // Left of it and clear of the queue, after a placement: its icon and
    // words say a video plays first.
    UiButton& undo = Button(inGame, "UndoButton", Place{{0, 0}, {180, 540}, {300, 120}}, texts::TextId::UndoButton, kCalm, 40);
    undo.gameObject().SetActive(false);  // the board shows it right after a placement
    ui.undoButton = &undo;

    GameObject& arrow = Child(inGame, "PlaceButtonArrow");
    Label(arrow, "Arrow", Place{{0.5f, 0}, {0, 610}, {120, 120}}, "▼", 110, kAccent);
    arrow.SetActive(false);
    ui.placeButtonArrow = &arrow;
}

void LayoutFlashes(game::UIManager& ui, GameObject& canvas) {
    // Feedback only: the player keeps touching the board through them.
    ui.redImage = &FullScreenImage(canvas, "RedImage", Color(0.9f, 0.1f, 0.1f, 0.3f), false);
    ui.greenImage = &FullScreenImage(canvas, "GreenImage", Color(0.1f, 0.8f, 0.2f, 0.3f), false);
    ui.redImage->gameObject().SetActive(false);
    ui.greenImage->gameObject().SetActive(false);
}

void LayoutReplayPanel(game::UIManager& ui, GameObject& canvas) {
    GameObject& panel = Child(canvas, "ReplayPanel");
    // A touch beside the dialog closes it, like its cancel button.
    UiImage& outside = FullScreenImage(panel, "Outside", kDim, true);
    ui.replayWarningExitButton2 = &outside.gameObject().AddComponent<UiButton>();
    GameObject& dialog = Dialog(panel, "Dialog", {860, 560});
    Label(dialog, "Question", Place{{0.5f, 1}, {0, -60}, {760, 200}}, texts::TextId::ReplayQuestion, 64, kInk);
    ui.replayButton = &Button(dialog, "ReplayButton", Place{{0.5f, 0}, {-200, 60}, {320, 140}}, texts::TextId::ReplayConfirm, kAccent);
    ui.replayWarningExitButton1 =
        &Button(dialog, "ReplayExitButton", Place{{0.5f, 0}, {200, 60}, {320, 140}}, texts::TextId::ReplayCancel, kCalm);
    panel.SetActive(false);
    ui.replayPanel = &panel;
}

// An on/off switch: the track is the button, its knob slides inside it.
UiButton& Switch(GameObject& parent, const std::string& name, const Place& place, const Color& on, const Color& off) {
    UiImage& track = Box(parent, name, place, on);
    auto& button = track.gameObject().AddComponent<UiButton>();
    UiImage& knob = Box(track.gameObject(), "Knob", Place{{0.5f, 0.5f}, {0, 0}, {place.size.y - 16, place.size.y - 16}}, kLight);
    knob.raycastTarget = false;
    auto& toggle = track.gameObject().AddComponent<ToggleController>();
    toggle.toggleOnBGImage = on;
    toggle.toggleOffBGImage = off;
    toggle.toggleBgImage = &track;
    toggle.toggle = &track;
    toggle.handle = &knob;
    toggle.speed = 5;  // a fifth of a second from end to end
    track.gameObject().AddComponent<ToggleButton>();
    return button;
}

// A background scheme button: a swatch of the sky it gives, with its name.
UiButton& SchemeButton(GameObject& parent, const std::string& name, texts::TextId caption, const Color& sky,
                       const Color& ink, float y) {
    const Place place{{0.5f, 0.5f}, {190, y}, {300, 110}};
    UiImage& swatch = Box(parent, name, place, sky);
    auto& button = swatch.gameObject().AddComponent<UiButton>();
    Label(swatch.gameObject(), "Caption", Place{{0.5f, 0.5f}, {0, 0}, {place.size.x - 20, place.size.y}}, caption, 48,
          ink)
        .bestFit = true;
    return button;
}

// A row's caption on the left of the panel; a long one shrinks to fit.
UiText& RowCaption(GameObject& dialog, const std::string& name, texts::TextId caption, float y) {
    UiText& label = Label(dialog, name, Place{{0.5f, 0.5f}, {-215, y}, {330, 100}}, caption, 56, kInk);
    label.horizontalAlign = engine::UiHorizontalAlign::Left;
    label.bestFit = true;
    return label;
}

void LayoutSettings(game::UIManager& ui, GameObject& canvas) {
    GameObject& panel = Child(canvas, "Settings");
    auto& settings = panel.AddComponent<brenvo_core::SettingsManager>();
    settings.openImg = Color::FromHex(0x6cbf6a);
    settings.closeImg = Color::FromHex(0xb8b8b8);
    // The dimmed board takes the touches while the panel is open; a touch on it closes the panel.
    UiImage& outside = FullScreenImage(panel, "Outside", kDim, true);
    settings.exitButton2 = &outside.gameObject().AddComponent<UiButton>();

    GameObject& dialog = Dialog(panel, "Dialog", {860, 1120});
    Label(dialog, "Title", Place{{0.5f, 1}, {0, -50}, {600, 110}}, texts::TextId::SettingsTitle, 72, kInk);
    settings.exitButton = &Button(dialog, "ExitButton", Place{{1, 1}, {-20, -20}, {110, 110}}, "×", kInk, 72);

    struct Row {
        const char* name;
        texts::TextId caption;
        float y;
        engine::Ref<UiButton>* button;
        engine::Ref<UiText>* state;
    };
    const Row rows[] = {{"Sound", texts::TextId::SoundCaption, 300, &settings.soundButton, &settings.soundButtonText},
                        {"Haptic", texts::TextId::VibrationCaption, 160, &settings.hapticButton,
                         &settings.hapticButtonText}};
    for (const Row& row : rows) {
        RowCaption(dialog, std::string("Caption") + row.name, row.caption, row.y);
        *row.button = &Switch(dialog, std::string("Switch") + row.name, Place{{0.5f, 0.5f}, {90, row.y}, {200, 96}},
                              settings.openImg, settings.closeImg);
        *row.state = &Label(dialog, std::string("State") + row.name, Place{{0.5f, 0.5f}, {300, row.y}, {160, 90}},
                            texts::Get(texts::TextId::SwitchOn), 48, kInk);
        (*row.state)->bestFit = true;
    }

    RowCaption(dialog, "CaptionBackground", texts::TextId::BackgroundCaption, 20);
    // One shows at a time: the scheme a press leads to.
    settings.defaultBG = &SchemeButton(dialog, "DefaultBG", texts::TextId::SchemeClearSky, Color::FromHex(0xD6E6F7), kInk, 20);
    settings.lightBG = &SchemeButton(dialog, "LightBG", texts::TextId::SchemeSunrise, Color::FromHex(0xF6E3CF), kInk, 20);
    settings.darkBG = &SchemeButton(dialog, "DarkBG", texts::TextId::SchemeDusk, Color::FromHex(0x6B74A0), kLight, 20);

    // The language shown; a press moves to the next one and keeps the choice.
    RowCaption(dialog, "CaptionLanguage", texts::TextId::LanguageCaption, -120);
    Button(dialog, "LanguageButton", Place{{0.5f, 0.5f}, {190, -120}, {300, 110}}, texts::TextId::LanguageName, kCalm, 48)
        .gameObject()
        .AddComponent<game::LanguageButton>();

    // The colour-blind-safe scheme: a switch like sound's and vibration's.
    RowCaption(dialog, "CaptionColourScheme", texts::TextId::ColourSchemeCaption, -260);
    UiButton& scheme = Switch(dialog, "SwitchColourScheme", Place{{0.5f, 0.5f}, {90, -260}, {200, 96}}, settings.openImg,
                              settings.closeImg);
    auto& colourSwitch = scheme.gameObject().AddComponent<game::ColourSchemeSwitch>();
    colourSwitch.onColor = settings.openImg;
    colourSwitch.offColor = settings.closeImg;
    colourSwitch.stateText = &Label(dialog, "StateColourScheme", Place{{0.5f, 0.5f}, {300, -260}, {160, 90}},
                                    texts::Get(texts::TextId::SwitchOff), 48, kInk);
    colourSwitch.stateText->bestFit = true;

    // The rules, on the card the tutorial's end also offers.
    UiButton& lesson = Button(dialog, "HowToPlayButton", Place{{0.5f, 0}, {0, 60}, {600, 130}},
                              texts::TextId::HowToPlayButton, kAccent, 60);
    lesson.onClick.Add([](const void*, const engine::EventArgs&) {
        if (auto* popups = brenvo_core::PopupManager::Instance()) popups->OpenLessonPopup();
    });
    settings.lessonButton = &lesson;
    ui.settings = &panel;  // open at creation: the game manager finds it, then closes it
}

void LayoutGameEnd(game::UIManager& ui, GameObject& canvas) {
    GameObject& panel = Child(canvas, "GameEndUI");
    FullScreenImage(panel, "Dim", kDim, true);
    GameObject& dialog = Dialog(panel, "Dialog", {900, 1100});
    ui.highScoreLabel = &Label(dialog, "HighScoreLabel", Place{{0.5f, 1}, {0, -60}, {800, 90}}, "", 60, kInk);
    ui.highScoreText = &Label(dialog, "HighScore", Place{{0.5f, 1}, {0, -160}, {800, 130}}, "0", 110, kAccent);
    Label(dialog, "CurrentScoreCaption", Place{{0.5f, 1}, {-200, -330}, {360, 80}}, texts::TextId::CurrentScoreCaption, 48, kInk);
    ui.currentScoreText = &Label(dialog, "CurrentScore", Place{{0.5f, 1}, {200, -320}, {360, 100}}, "0", 80, kInk);
    Label(dialog, "PlacedTileCaption", Place{{0.5f, 1}, {-200, -450}, {360, 80}}, texts::TextId::PlacedTileCaption, 48, kInk);
    ui.placedTileCount = &Label(dialog, "PlacedTileCount", Place{{0.5f, 1}, {200, -440}, {360, 100}}, "0", 80, kInk);
    ui.gameEndRewardedButton =
        &Button(dialog, "MoreTilesButton", Place{{0.5f, 0}, {0, 380}, {640, 150}}, texts::TextId::MoreTilesButton, kCalm, 64);
    ui.endGamePlayButton = &Button(dialog, "PlayAgainButton", Place{{0.5f, 0}, {0, 200}, {640, 150}}, texts::TextId::PlayAgainButton, kAccent);
    ui.gameEndCloseButton = &Button(dialog, "CloseButton", Place{{1, 1}, {-20, -20}, {110, 110}}, "×", kInk, 72);
    ui.gameEndUI = &panel;  // closed when the display starts
}

// The framework's level panels; this endless game never ends a level.
void LayoutLevelPanels(game::UIManager& ui, GameObject& canvas) {
    GameObject& win = Child(canvas, "WinPanel");
    FullScreenImage(win, "Dim", kDim, true);
    ui.nextLevelButton = &Button(win, "NextLevelButton", Place{{0.5f, 0.5f}, {0, 0}, {520, 160}}, texts::TextId::NextLevelButton, kAccent);
    win.SetActive(false);
    ui.winPanel = &win;

    GameObject& fail = Child(canvas, "GameOverPanel");
    FullScreenImage(fail, "Dim", kDim, true);
    ui.restartButton = &Button(fail, "RestartButton", Place{{0.5f, 0.5f}, {0, 0}, {520, 160}}, texts::TextId::RetryButton, kAccent);
    fail.SetActive(false);
    ui.gameOverPanel = &fail;

    GameObject& tutorial = Child(canvas, "TutorialLayer");
    tutorial.SetActive(false);
    ui.tutorialObj = &tutorial;
}

// The frame of the advertisement network's banner along the bottom edge: a
// bar the banner is drawn into (the network draws it on its own canvas above
// this one), and what shows there while no banner has loaded.
void LayoutBannerFrame(GameObject& canvas) {
    UiImage& frame = Box(canvas, "BannerFrame", Place{{0.5f, 0}, {0, 0}, {0, hud::kBannerHeight}}, kBar);
    frame.SetAnchors({0, 0}, {1, 0}, {0.5f, 0});
    frame.raycastTarget = false;
    frame.gameObject().AddComponent<game::Banner>();
}

void LayoutFader(game::UIManager& ui, GameObject& canvas) {
    UiImage& cover = FullScreenImage(canvas, "Fader", Color(0, 0, 0, 1), true);  // blocks touches while covering
    cover.SetEnabled(false);
    cover.gameObject().AddComponent<engine::UiCanvasGroup>();
    ui.fader = &cover.gameObject().AddComponent<brenvo_core::Fader>();
}

void LayoutDebugCanvas(GameObject& canvas) {
    GameObject& object = Child(canvas, "DebugCanvas");
    auto& debug = object.AddComponent<brenvo_core::DebugCanvas>();
    debug.timerText = &Label(object, "Timer", Place{{0, 0}, {20, 20}, {300, 60}}, "", 40, kLight);
}

// The queue's strip takes the touches that land on it: they are not meant for
// the board cells drawn behind it.
void LayoutQueueStrip(GameObject& inGame) {
    UiImage& strip = Box(inGame, "QueueStrip", Place{}, Color(0, 0, 0, 0));
    strip.SetAnchors({0, 0}, {1, 0}, {0.5f, 0});
    strip.SetAnchoredPosition({0, hud::kBannerHeight});
    strip.sizeDelta = {0, hud::kQueueHeight};
}

// The landscape places, reference units. The top bar's block stands in the
// left column with its rows stacked; the quest cards follow under it; the
// tutorial text, the place button and the queue strip take the right column.
void ArrangeForLandscape(OrientationPoses& arrangement, GameObject& canvas) {
    using hud::kLeftColumnWidth;
    using hud::kRightColumnWidth;
    using hud::kSideTopHeight;
    const float rightMiddle = -(kRightColumnWidth - hud::kPlaceButtonSize.x) * 0.5f;  // the place button centred in its column
    const float queueTop = hud::kBannerHeight + hud::kQueueHeight;
    struct Move {
        const char* name;
        Pose landscape;
    };
    const Move moves[] = {
        {"TopBar", Pose{{0, 1}, {0, 1}, {0, 1}, {0, 0}, {kLeftColumnWidth, kSideTopHeight}}},
        {"LevelNumber", Pose::At(Place{{0, 1}, {30, -30}, {300, 70}})},
        {"SettingsButton", Pose::At(Place{{1, 1}, {-30, -30}, {160, 90}})},
        {"GameScore", Pose::At(Place{{0.5f, 1}, {0, -120}, {400, 110}})},
        {"LevelScoreIcon", Pose::At(Place{{0.5f, 1}, {-50, -240}, {60, 60}})},
        {"LevelScore", Pose::At(Place{{0.5f, 1}, {80, -240}, {200, 60}})},
        {"ReplayWarningButton", Pose::At(Place{{0, 1}, {30, -320}, {200, 90}})},
        {"TileCounter", Pose::At(Place{{1, 1}, {-30, -310}, {200, 110}})},
        {"QuestColumn", Pose::At(Place{{0, 1}, {24, -(kSideTopHeight + 20)}, {250, 400}})},
        {"TutorialTextObject", Pose::At(Place{{1, 1}, {-15, -24}, {kRightColumnWidth - 30, 200}})},
        {"TutorialText", Pose::At(Place{{0.5f, 0.5f}, {0, 0}, {kRightColumnWidth - 70, 180}})},
        {"PlaceTileButton", Pose::At(Place{{1, 0}, {rightMiddle, queueTop + 20}, hud::kPlaceButtonSize})},
        // Where the place button stands: the two are never shown together.
        {"UndoButton", Pose::At(Place{{1, 0},
                                      {rightMiddle - (hud::kPlaceButtonSize.x - 300) * 0.5f,
                                       queueTop + 20 + (hud::kPlaceButtonSize.y - 120) * 0.5f},
                                      {300, 120}})},
        {"Arrow", Pose::At(Place{{1, 0}, {-(kRightColumnWidth - 120) * 0.5f, queueTop + 210}, {120, 120}})},
        {"QueueStrip", Pose{{1, 0}, {1, 0}, {1, 0}, {0, hud::kBannerHeight}, {kRightColumnWidth, hud::kQueueHeight}}},
    };
    for (const Move& move : moves)
        if (GameObject* object = FindUnder(canvas.transform(), move.name))
            if (auto* element = object->GetComponent<engine::UiElement>()) arrangement.Add(*element, move.landscape);
}

}  // namespace

static_assert(hud::kBannerHeight == kBannerStrip, "panels keep clear of the banner the HUD makes room for");

namespace hud {

ScreenBands BandsFor(int widthPixels, int heightPixels) {
    ScreenBands bands;
    const float w = static_cast<float>(std::max(widthPixels, 0));
    const float h = static_cast<float>(std::max(heightPixels, 0));
    if (w > 0 && h > 0 && engine::Canvas::IsLandscape(widthPixels, heightPixels)) {
        const float s = engine::Canvas::ScaleFactorFor(widthPixels, heightPixels);
        const float left = kLeftColumnWidth * s;
        const float right = w - kRightColumnWidth * s;
        bands.scale = s;
        bands.landscape = true;
        bands.banner = {{0, 0}, {w, kBannerHeight * s}};
        bands.queue = {{right, bands.banner.max.y}, {w, bands.banner.max.y + kQueueHeight * s}};
        bands.placeRow = {{right, bands.queue.max.y}, {w, bands.queue.max.y + kPlaceRowHeight * s}};
        bands.topBar = {{0, h - kSideTopHeight * s}, {left, h}};
        bands.board = {{left, bands.banner.max.y}, {right, h}};
        return bands;
    }
    bands.scale = w > 0 && h > 0 ? std::min(w / engine::Canvas::kReferenceWidth, h / engine::Canvas::kReferenceHeight) : 1;
    float y = 0;
    auto band = [&](float height) {
        const engine::UiRect r{{0, y}, {w, std::min(h, y + height * bands.scale)}};
        y = r.max.y;
        return r;
    };
    bands.banner = band(kBannerHeight);
    bands.queue = band(kQueueHeight);
    bands.placeRow = band(kPlaceRowHeight);
    bands.topBar = {{0, std::max(y, h - kTopBarHeight * bands.scale)}, {w, h}};
    bands.board = {{0, y}, {w, bands.topBar.min.y}};
    return bands;
}

std::vector<engine::UiRect> BoardAreas(int widthPixels, int heightPixels,
                                       const std::optional<engine::UiRect>& questCards,
                                       const std::optional<engine::UiRect>& hint) {
    const ScreenBands bands = BandsFor(widthPixels, heightPixels);
    const float margin = kBoardMargin * bands.scale;
    engine::UiRect free{bands.board.min + engine::Vec2(margin), bands.board.max - engine::Vec2(margin)};
    // Only what stands over the board's band cuts it: in landscape the hint
    // and the cards have columns of their own.
    auto across = [&free](const engine::UiRect& r) { return r.max.x > free.min.x && r.min.x < free.max.x; };
    if (hint && across(*hint)) free.max.y = std::max(free.min.y, std::min(free.max.y, hint->min.y - margin));
    if (!questCards || !across(*questCards)) return {free};
    engine::UiRect beside = free;
    beside.min.x = std::max(beside.min.x, questCards->max.x + margin);
    engine::UiRect below = free;
    below.max.y = std::min(below.max.y, questCards->min.y - margin);
    return {beside, below};
}

}  // namespace hud

void LayoutHud(game::UIManager& ui) {
    GameObject& canvas = ui.gameObject();
    canvas.AddComponent<engine::Canvas>();

    GameObject& inGame = Child(canvas, "InGameUI");
    ui.InGameUI = &inGame;
    LayoutTopBar(ui, inGame);
    LayoutTutorial(ui, inGame);
    LayoutQuestColumn(inGame);  // over the quest explanation's dimming, which points at it
    LayoutQueueStrip(inGame);
    LayoutPlaceButton(ui, inGame);

    LayoutFlashes(ui, canvas);
    LayoutReplayPanel(ui, canvas);
    LayoutGameEnd(ui, canvas);
    LayoutLevelPanels(ui, canvas);
    LayoutSettings(ui, canvas);
    LayoutDebugCanvas(canvas);
    LayoutBannerFrame(canvas);
    LayoutFader(ui, canvas);

    auto& arrangement = canvas.AddComponent<OrientationPoses>();
    ArrangeForLandscape(arrangement, canvas);
    arrangement.ApplyForScreen();
}

}  // namespace content
