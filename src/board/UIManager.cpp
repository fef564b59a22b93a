/*
 * Shows and hides the board's widgets, tutorial texts and end panel, and turns button clicks into
 * events for listeners. Start wires the clicks to handlers, which change a panel, the level flag
 * or the advertisement timer and then, in the FireOn methods, raise their event. Short-lived
 * displays close themselves through Invoke, and some of those delayed calls also move the tutorial
 * on. The board is looked up again at each use; without a board or an ads manager, that part of
 * the work is skipped.
 */
#include "board/UIManager.h"

#include <optional>
#include <string>

#include "board/GameEndAdReward.h"
#include "board/TileManager.h"
#include "engine/Engine.h"
#include "framework/AudioClipHelper.h"
#include "framework/AudioManager.h"
#include "board/GameManager.h"
#include "framework/Singleton.h"
#include "monetization/AdsManager.h"
#include "monetization/AnalyticsKeys.h"
#include "monetization/BrenvoParams.h"
#include "framework/FunnelSetter.h"
#include "monetization/PublisherEvents.h"
#include "framework/PopupManager.h"
#include "texts/Language.h"
#include "texts/LocalizedText.h"

namespace game {

using brenvo_core::PublisherEvents;

void UIManager::Start() {
    OnClick(placeTileButton, [this] { FireOnPlaceButtonClicked(); }, false);  // the placement knocks instead
    OnClick(replayButton, [this] { FireOnReplayButtonClicked(); });
    OnClick(endGamePlayButton, [this] { FireOnReplayButtonClicked(); });
    OnClick(replayWarningButton, [this] { FireOnReplayWarningButtonClicked(); });
    OnClick(replayWarningExitButton1, [this] { FireOnReplayWarningExitButtonClicked(); });
    OnClick(replayWarningExitButton2, [this] { FireOnReplayWarningExitButtonClicked(); });
    OnClick(gameEndCloseButton, [this] { FireOnEndGameCloseButtonClicked(); });
    OnClick(gameEndRewardedButton, [this] { OnMoreTileRewardedButtonClicked(); });
    SetShown(gameEndUI, false);
}

void UIManager::Update() {
    // "More tiles" is greyed while no video could play.
    if (!IsShown(gameEndUI) || !gameEndRewardedButton) return;
    AdsManager* ads = AdsManager::Instance();
    // Checked each frame because a video can become available while the panel is open. No ads
    // manager counts as no video.
    gameEndRewardedButton->interactable = ads && ads->IsRewardedVideoAvailable();
}

void UIManager::SetTileCount(int count) { SetText(tileCountText, std::to_string(count)); }
void UIManager::SetPlacedTileCount(int count) { SetText(placedTileCount, std::to_string(count)); }

void UIManager::ShowPlaceButton() {
    // The flag decides, not the button's own state. It starts false, so a HidePlaceButton before
    // the first show leaves the button as the scene has it.
    if (_hasPlaceButtonShown) return;
    _hasPlaceButtonShown = true;
    SetShown(placeTileButton, true);
}

void UIManager::HidePlaceButton() {
    if (!_hasPlaceButtonShown) return;
    _hasPlaceButtonShown = false;
    SetShown(placeTileButton, false);
}

void UIManager::ShowPlaceButtonArrow() { SetShown(placeButtonArrow, true); }
void UIManager::HidePlaceButtonArrow() { SetShown(placeButtonArrow, false); }

void UIManager::OpenRedImage() {
    SetShown(redImage, true);
    brenvo_core::PlaySfxOrLog(brenvo_core::Singleton::Get<brenvo_core::AudioManager>(),
                              brenvo_core::AudioClipHelper::WrongPlaceSFX);
    // Opened at 0 s and again at 0.6 s, the flash goes out at 1.0 s through the first close; the
    // second close, at 1.6 s, finds it already hidden.
    Invoke("CloseRedImage", FlashSeconds, [this] { CloseRedImage(); });
}

void UIManager::OpenGreenImage() {
    SetShown(greenImage, true);
    Invoke("CloseGreenImage", FlashSeconds, [this] { CloseGreenImage(); });
}

void UIManager::CloseRedImage() { SetShown(redImage, false); }
void UIManager::CloseGreenImage() { SetShown(greenImage, false); }

// Works on replayWarningButton, which opens the confirmation panel, not on replayButton, which
// confirms inside it.
void UIManager::ShowReplayButton() {
    if (!IsShown(replayWarningButton)) SetShown(replayWarningButton, true);
}

void UIManager::HideReplayButton() {
    if (IsShown(replayWarningButton)) SetShown(replayWarningButton, false);
}

void UIManager::ShowTutorialText(const std::string& text) {
    // The board names its hints by their reference text; the label shows the
    // current language's, and keeps showing it when the language changes.
    const std::optional<texts::TextId> id = texts::ReferenceId(text);
    // The label's component gets the id as well as the text. A hint without an id is shown as it
    // was passed in, and TextId::Count replaces the id of the hint before it.
    if (tutorialText)
        if (auto* localized = tutorialText->GetComponent<texts::LocalizedText>())
            localized->id = id.value_or(texts::TextId::Count);
    SetText(tutorialText, id ? texts::Get(*id) : text);
    SetShown(tutorialText, true);
    SetShown(tutorialTextObject, true);
}

void UIManager::HideTutorialText() {
    SetShown(tutorialText, false);
    SetShown(tutorialTextObject, false);
}

void UIManager::ShowTutorialCompleteText() {
    board::TileManager* tiles = Board();
    if (!tiles || !tiles->CanShowTutorialCompleteText) return;
    // Cleared before showing, so a second delayed call finds the flag down and neither repeats the
    // text nor starts another timer.
    tiles->CanShowTutorialCompleteText = false;
    ShowTutorialText(TutorialCompleteText);
    // The lesson is offered after the text is hidden, so the card does not open over the closing
    // words.
    Invoke("HideTutorialCompleteText", 4.0f, [this] {
        HideTutorialCompleteText();
        OfferLessonOnce();
    });
}

void UIManager::OfferLessonOnce() {
    engine::Preferences& preferences = engine::Engine::Current().Preferences();
    if (preferences.GetInt(LessonOfferedKey, 0) == 1) return;
    brenvo_core::PopupManager* popups = brenvo_core::PopupManager::Instance();
    // Checked before the key is written: with no popup manager the offer stays open for a later
    // call.
    if (!popups) return;
    // Stored and flushed before the card opens, so quitting while it is up does not bring the
    // offer back at the next run.
    preferences.SetInt(LessonOfferedKey, 1);
    preferences.Flush();
    popups->OpenLessonPopup();
}

void UIManager::HideTutorialCompleteText() {
    HideTutorialText();
    // Lowering the flag here also cancels a completion text that is still waiting on its timer,
    // since ShowTutorialCompleteText tests the flag when it runs.
    if (board::TileManager* tiles = Board()) tiles->CanShowTutorialCompleteText = false;
}

void UIManager::ShowQuestTutorialObj() {
    if (!questTutorialObj || questTutorialObj->ActiveSelf()) return;
    questTutorialObj->SetActive(true);
    // HideQuestTutorialBG switches off the image while the object stays active, so a later showing
    // must switch it on again.
    if (auto* background = questTutorialObj->GetComponent<engine::UiImage>(); background && !background->Enabled())
        background->SetEnabled(true);
    Invoke("HideQuestTutorialBG", 3.0f, [this] { HideQuestTutorialBG(); });
}

void UIManager::HideQuestTutorialObj() {
    if (IsShown(questTutorialObj)) SetShown(questTutorialObj, false);
}

// Ends the dimming and counts as finishing tutorial step 2 or 4. The else keeps it to one step per
// call: 2 goes to 3, 4 goes to 5.
void UIManager::HideQuestTutorialBG() {
    if (board::TileManager* tiles = Board(); tiles && !tiles->IsTutorialComplete()) {
        if (tiles->CurrentTutorialCount() == 4)
            AdvanceTutorialFrom(4);
        else if (tiles->CurrentTutorialCount() == 2)
            AdvanceTutorialFrom(2);
    }
    if (!questTutorialObj) return;
    if (auto* background = questTutorialObj->GetComponent<engine::UiImage>(); background && background->Enabled())
        background->SetEnabled(false);
}

void UIManager::AdvanceTutorialFrom(int from) {
    board::TileManager* tiles = Board();
    // Step 4 can be ended both by the badge's tween and by HideQuestTutorialBG. Whichever comes
    // second finds the count at 5 and does nothing, so no step is skipped or run twice.
    if (!tiles || tiles->IsTutorialComplete() || tiles->CurrentTutorialCount() != from) return;
    tiles->SetCurrentTutorialCount(from + 1);
    tiles->SetTutorial(from + 1);
}

// Display only: the tiles themselves are added by the caller, so a dropped badge loses no tiles.
void UIManager::ShowPlusTile(int count, bool showQuestComplete) {
    if (_plusTileEnabled) return;
    _plusTileEnabled = true;
    SetText(plusTileText, "+" + std::to_string(count));
    SetShown(plusTileObj, true);

    if (showQuestComplete && questCompleted) {
        questCompleted->SetActive(true);
        engine::TweenManager& tweens = engine::Engine::Current().Tweens();
        tweens.Scale(questCompleted->transform(), 1.0f, 0.3f);
        // The quest badge shrinks after a 3 s delay, later than the bonus badge, which closes at
        // 2.1 s. It ends at scale zero and stays active, and the next showing grows it from there.
        tweens.Scale(questCompleted->transform(), 0.0f, 0.3f).SetDelay(3.0f).OnComplete([this] {
            AdvanceTutorialFrom(4);  // the badge ends step 4 when no touch did
        });
    }

    Invoke("GivePlusTile", PlusTileSeconds, [this] { GivePlusTile(); });
    Invoke("DisablePlusTile", PlusTileSeconds, [this] { DisablePlusTile(); });
}

// Pulses the counter up to 1.5 and back, then sets it from the queue's real size rather than
// adding the badge's number, so it stays right whatever was placed meanwhile.
void UIManager::GivePlusTile() {
    if (tileCountText) {
        engine::TweenManager& tweens = engine::Engine::Current().Tweens();
        engine::Transform& counter = tileCountText->transform();
        tweens.Scale(counter, 1.5f, 0.3f);
        tweens.Scale(counter, 1.0f, 0.3f).SetDelay(0.3f);
    }
    board::TileManager* tiles = Board();
    if (!tiles) return;
    // Runs 2.1 s after the badge opened, so the completion text follows at about 3.3 s.
    if (tiles->CanShowTutorialCompleteText)
        Invoke("ShowTutorialCompleteText", 1.2f, [this] { ShowTutorialCompleteText(); });
    if (const auto* queue = tiles->TileOrderHolder()) SetTileCount(static_cast<int>(queue->OrderedTiles.size()));
}

void UIManager::DisablePlusTile() {
    if (!_plusTileEnabled) return;
    SetShown(plusTileObj, false);
    _plusTileEnabled = false;
}

namespace {

// Looks at direct children only and returns the first text found, or null when there is none.
engine::UiText* ChildLabel(const engine::Component& owner) {
    for (engine::Transform* child : owner.transform().Children())
        if (auto* label = child->gameObject().GetComponent<engine::UiText>()) return label;
    return nullptr;
}

}  // namespace

void UIManager::SetCompleteQuestImage(const engine::UiImage& picture) {
    engine::UiImage* image = questCompletedRelatedImage.Get();
    if (!image) return;
    image->sprite = picture.sprite;
    image->color = picture.color;
    engine::UiText* from = ChildLabel(picture);
    // A picture without a label clears the text, so the glyph of an earlier quest does not stay on
    // the badge.
    if (engine::UiText* to = ChildLabel(*image)) to->text = from ? from->text : "";
}

void UIManager::ShowGameEndUI() {
    if (AdsManager* ads = AdsManager::Instance()) ads->StopInterAdTimer();
    auto* gm = brenvo_core::Singleton::Get<GameManager>();
    const int gameScore = gm && gm->ScoreManager() ? gm->ScoreManager()->GameScore() : 0;
    const int highScore = gm ? gm->ActiveSaveData().highScore : 0;
    // The saved record must still be the old one here, or a new record would go unnoticed. With
    // 120 saved, a score of 150 shows the new-record label and 150; a score of 120 is a tie and
    // shows the ordinary label. Without a game manager both values are 0.
    if (highScore < gameScore) {
        SetText(highScoreLabel, texts::Get(texts::TextId::NewHighScoreLabel));
        SetText(highScoreText, std::to_string(gameScore));
    } else {
        SetText(highScoreLabel, texts::Get(texts::TextId::HighScoreLabel));
        SetText(highScoreText, std::to_string(highScore));
    }
    SetText(currentScoreText, std::to_string(gameScore));
    if (gameEndUI && !gameEndUI->ActiveSelf()) gameEndUI->SetActive(true);
}

void UIManager::ShowGameEndUIAfterLastScore() {
    if (AdsManager* ads = AdsManager::Instance()) ads->StopInterAdTimer();
    Invoke("ShowGameEndUI", GameEndPanelDelaySeconds, [this] { ShowGameEndUI(); });
}

void UIManager::OnMoreTileRewardedButtonClicked() {
    if (AdsManager* ads = AdsManager::Instance()) ads->PlayRewardedAd(std::make_shared<board::GameEndAdReward>());
}

void UIManager::OnGameEndRewardedCompleted() {
    if (AdsManager* ads = AdsManager::Instance()) ads->StartInterAdTimer();
    ShowPlusTile(GameEndRewardTiles, false);
    if (board::TileManager* tiles = Board()) {
        // The tiles are queued before the close handler runs, so listeners of its event find the
        // board already refilled.
        tiles->CreateOrderedTiles(GameEndRewardTiles);
        tiles->SetCurrentTile(true);
    }
    // Reuses the close button's path to hide the panel and tell its listeners that play goes on.
    FireOnEndGameCloseButtonClicked();
    PublisherEvents::BrenvoEvent(EventKeys::GameEndTilesClaimedRewarded);
}

void UIManager::LevelStarted() {
    IsLevelEnd = false;
    OnLevelStarted.Raise(this);
}

// The first placement after a start or replay raises OnLevelStarted before OnPlaceButtonClicked;
// later placements raise only the second, because IsLevelEnd is then false.
void UIManager::FireOnPlaceButtonClicked() {
    if (IsLevelEnd) {
        IsLevelEnd = false;
        OnLevelStarted.Raise(this);
    }
    FunnelSetter::UpdateFunnel();
    OnPlaceButtonClicked.Raise(this);
}

// Serves both the confirmation's replay button and the end panel's play button. Setting IsLevelEnd
// makes the next placement announce a new level.
void UIManager::FireOnReplayButtonClicked() {
    IsLevelEnd = true;
    if (AdsManager* ads = AdsManager::Instance()) ads->StartInterAdTimer();
    // The handler asks for the loading scene; the board stays until the frame ends.
    OnReplayButtonClicked.Raise(this);
    const board::TileManager* tiles = Board();
    const int remaining =
        tiles && tiles->TileOrderHolder() ? static_cast<int>(tiles->TileOrderHolder()->OrderedTiles.size()) : 0;
    // The queue's size tells the two cases apart: 7 tiles left reports midGame, 0 reports endGame.
    // Having no board or queue also counts as 0.
    PublisherEvents::BrenvoEvent(EventKeys::OnReplayButtonPressed,
                                 brenvo_core::BrenvoParams::New()
                                     .Set("remaining_tile", remaining)
                                     .Set("status", remaining <= 0 ? "endGame" : "midGame"));
}

void UIManager::FireOnReplayWarningButtonClicked() {
    SetShown(replayPanel, true);
    OnReplayWarningButtonClicked.Raise(this);
}

void UIManager::FireOnReplayWarningExitButtonClicked() {
    SetShown(replayPanel, false);
    OnReplayWarningExitClicked.Raise(this);
}

void UIManager::FireOnEndGameCloseButtonClicked() {
    SetShown(gameEndUI, false);
    if (AdsManager* ads = AdsManager::Instance()) ads->StartInterAdTimer();
    OnEndGameCloseButtonClicked.Raise(this);
}

// Searches the scene on each call and keeps no pointer, so a board from a previous scene is not
// held. Callers must handle null.
board::TileManager* UIManager::Board() const { return engine::FindObjectOfType<board::TileManager>(); }

}  // namespace game
