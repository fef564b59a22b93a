#pragma once
// This game's display on top of the framework's: the place button, the tile
// counter, the red and green flashes, the tutorial text and overlays, the
// bonus-tile badge, the replay confirmation and the game-end panel.
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "framework/BaseUIManager.h"

namespace game::board {
class TileManager;
}

namespace game {

class UIManager : public brenvo_core::BaseUIManager {
public:
    static constexpr float FlashSeconds = 1.0f;
    // The game ends on a placement; its score label rises and fades first.
    static constexpr float GameEndPanelDelaySeconds = 1.2f;
    static constexpr float PlusTileSeconds = 2.1f;  // how long the bonus badge shows
    static constexpr int GameEndRewardTiles = 10;
    static constexpr const char* TutorialCompleteText = "太棒了！现在是时候打造一座完美的城市了！";
    static constexpr const char* NewHighScoreLabel = "有高分:";
    static constexpr const char* HighScoreLabel = "HIGH SCORE:";

    // Wires this game's buttons and closes the game-end panel.
    void Start() override;
    void Update() override;

    void SetTileCount(int count);
    void SetPlacedTileCount(int count);
    // Both act only when the shown state changes.
    void ShowPlaceButton();
    void HidePlaceButton();
    void ShowPlaceButtonArrow();
    void HidePlaceButtonArrow();
    // The red flash: the cell is taken; the green one: the tile is still
    // turning. Each open closes the flash FlashSeconds later; an open within
    // that second adds its own close rather than moving the first.
    void OpenRedImage();
    void OpenGreenImage();
    void CloseRedImage();
    void CloseGreenImage();
    // Acts only when the replay button's active state changes.
    void ShowReplayButton();
    void HideReplayButton();

    void ShowTutorialText(const std::string& text);
    void HideTutorialText();
    void ShowTutorialCompleteText();
    void HideTutorialCompleteText();
    // The how-to-play card, once per install, after the tutorial's last words
    // (the settings panel opens it any time).
    void OfferLessonOnce();
    static constexpr const char* LessonOfferedKey = "hexvale_lesson_offered";
    void ShowQuestTutorialObj();
    void HideQuestTutorialObj();
    void HideQuestTutorialBG();

    // The bonus badge "+count"; a request while the badge shows is dropped.
    void ShowPlusTile(int count, bool showQuestComplete);
    void GivePlusTile();
    void DisablePlusTile();
    // The completed quest's icon (colour, picture and glyph) on the quest-complete badge.
    void SetCompleteQuestImage(const engine::UiImage& picture);

    void ShowGameEndUI();
    // The same after GameEndPanelDelaySeconds, so the last placement's score
    // label is seen; the interstitial timer stops at once all the same.
    void ShowGameEndUIAfterLastScore();
    void OnMoreTileRewardedButtonClicked();
    // The game-end advertisement was watched: ten more tiles and back to play.
    void OnGameEndRewardedCompleted();
    void LevelStarted();

    // What the buttons run.
    void FireOnPlaceButtonClicked();
    void FireOnReplayButtonClicked();
    void FireOnReplayWarningButtonClicked();
    void FireOnReplayWarningExitButtonClicked();
    void FireOnEndGameCloseButtonClicked();

    bool IsPlaceButtonShown() const { return _hasPlaceButtonShown; }
    bool IsReplayButtonShown() const { return IsShown(replayWarningButton); }
    bool IsRedImageOpen() const { return IsShown(redImage); }
    bool IsGreenImageOpen() const { return IsShown(greenImage); }
    bool IsPlusTileShown() const { return _plusTileEnabled; }

    bool IsLevelEnd = true;  // until the first placement after a (re)start

    engine::Event<> OnReplayWarningButtonClicked;
    engine::Event<> OnReplayWarningExitClicked;
    engine::Event<> OnEndGameCloseButtonClicked;
    engine::Event<> OnPlaceButtonClicked;
    engine::Event<> OnReplayButtonClicked;

    // Editor values.
    engine::Ref<engine::UiButton> placeTileButton;
    engine::Ref<engine::UiText> tileCountText;
    engine::Ref<engine::UiButton> replayButton;  // confirms inside the replay panel
    engine::Ref<engine::UiImage> redImage;
    engine::Ref<engine::UiImage> greenImage;
    engine::Ref<engine::UiText> tutorialText;
    engine::Ref<engine::GameObject> tutorialTextObject;
    engine::Ref<engine::UiText> plusTileText;
    engine::Ref<engine::GameObject> plusTileObj;
    engine::Ref<engine::GameObject> questTutorialObj;  // its own image dims the board
    engine::Ref<engine::UiButton> replayWarningButton;  // in the in-game layer; opens the replay panel
    engine::Ref<engine::UiButton> replayWarningExitButton1;
    engine::Ref<engine::UiButton> replayWarningExitButton2;
    engine::Ref<engine::GameObject> replayPanel;
    engine::Ref<engine::GameObject> gameEndUI;
    engine::Ref<engine::UiText> highScoreText;
    engine::Ref<engine::UiText> currentScoreText;
    engine::Ref<engine::UiText> highScoreLabel;
    engine::Ref<engine::UiText> placedTileCount;
    engine::Ref<engine::UiButton> endGamePlayButton;
    engine::Ref<engine::UiButton> gameEndCloseButton;
    engine::Ref<engine::GameObject> placeButtonArrow;
    engine::Ref<engine::GameObject> questCompleted;
    engine::Ref<engine::UiButton> gameEndRewardedButton;
    engine::Ref<engine::UiImage> questCompletedRelatedImage;

private:
    // The board of the scene, when there is one.
    board::TileManager* Board() const;
    // Runs the tutorial step that follows step `from`, when the board's tutorial is at it.
    void AdvanceTutorialFrom(int from);

    bool _hasPlaceButtonShown = false;
    bool _plusTileEnabled = false;
};

}  // namespace game
