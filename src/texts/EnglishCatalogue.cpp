// The English catalogue: every text, ours and the game's fixed ones.
#include "texts/Catalogue.h"

namespace texts {
namespace {

// Rows are matched by id, so their order is free, and an id left out shows the Chinese text. Marks
// such as {0} are filled by Format in argument order: QuestAsks with "City", "5" and "2" reads
// "City quest: join 5 more edges", then "of this kind to win 2 tiles" on the next line. A
// translation may move or repeat a mark but must keep its number. Trailing spaces, as in "Level ",
// are stored as written. The adjacent literals of LessonText join into one string, so a comma
// between them would break the entry.
constexpr CatalogueEntry kEntries[] = {
    {TextId::LevelPrefix, "Level "},
    {TextId::ReplayWarningButton, "Restart"},
    {TextId::SettingsButton, "Settings"},
    {TextId::PlaceButton, "Place"},
    {TextId::UndoButton, "▶ Watch video\nto undo"},  // two lines: one would shrink to small type
    {TextId::ReplayQuestion, "Start over?"},
    {TextId::ReplayConfirm, "Yes"},
    {TextId::ReplayCancel, "Cancel"},
    {TextId::SettingsTitle, "Settings"},
    {TextId::SoundCaption, "Sound"},
    {TextId::VibrationCaption, "Vibration"},
    {TextId::SwitchOn, "On"},
    {TextId::SwitchOff, "Off"},
    {TextId::BackgroundCaption, "Sky"},
    {TextId::SchemeClearSky, "Clear"},
    {TextId::SchemeSunrise, "Dawn"},
    {TextId::SchemeDusk, "Dusk"},
    {TextId::LanguageCaption, "Language"},
    {TextId::LanguageName, "English"},
    {TextId::ColourSchemeCaption, "Colour-blind"},
    {TextId::HowToPlayButton, "How to play"},
    {TextId::NewHighScoreLabel, "NEW HIGH SCORE:"},
    {TextId::HighScoreLabel, "HIGH SCORE:"},
    {TextId::CurrentScoreCaption, "Score"},
    {TextId::PlacedTileCaption, "Tiles placed"},
    {TextId::MoreTilesButton, "▶ Video: +10 tiles"},
    {TextId::PlayAgainButton, "Play again"},
    {TextId::NextLevelButton, "Next level"},
    {TextId::RetryButton, "Try again"},
    {TextId::TutorialCell, "Tap the white cell"},
    {TextId::TutorialTurn, "Tap the tile to turn it"},
    {TextId::TutorialPlace, "Press the place button"},
    {TextId::TutorialQuest, "Finish quests to get more tiles"},
    {TextId::TutorialCellTask, "Tap the white cell to finish the quest"},
    {TextId::TutorialTurnTask, "Turn the tile to finish the quest"},
    {TextId::TutorialPlaceTask, "Press place to finish the quest"},
    {TextId::TutorialComplete, "Great! Now build the perfect city!"},
    {TextId::PraiseGood, "GOOD"},
    {TextId::PraisePerfect, "PERFECT"},
    {TextId::PraiseGreat, "GREAT"},
    {TextId::PraiseBrilliant, "BRILLIANT"},
    {TextId::PraiseExtraordinary, "SUPERB"},
    {TextId::PraiseAmazing, "AMAZING"},
    {TextId::KindFarm, "Farm"},
    {TextId::KindForest, "Forest"},
    {TextId::KindCity, "City"},
    {TextId::KindRoad, "Road"},
    {TextId::KindWater, "Water"},
    {TextId::QuestAsks, "{0} quest: join {1} more edges\nof this kind to win {2} tiles"},
    {TextId::Loading0, "Loading"},
    {TextId::Loading1, "Loading."},
    {TextId::Loading2, "Loading.."},
    {TextId::Loading3, "Loading..."},
    {TextId::LessonTitle, "How to play"},
    {TextId::LessonText,
     "• Tap a free cell to put the tile in hand there, tap the tile to turn it, then press Place.\n"
     "• An edge that meets the same kind (farm, forest, city, road, water) joins it: the more edges join and "
     "the bigger the area, the higher the score.\n"
     "• Roads and rivers must carry on: a road only meets a road, a river a river.\n"
     "• Quests sit top left: \"City 0/5\" asks for 5 more city edges; a finished quest adds tiles to the queue. "
     "Tap a quest card to see what it asks.\n"
     "• A cell marked ▶ cannot take the tile in hand: tap it and watch a video to place a tile made to fit.\n"
     "• The next tiles wait along the bottom, the count top right; when none are left the game ends, and a video "
     "gives 10 more."},
    {TextId::LessonGotIt, "Got it"},
    {TextId::TileOfferTitle, "Perfect tile"},
    {TextId::TileOfferHint, "Made to fit this cell"},
    {TextId::TileOfferRefresh, "Another"},
    {TextId::TileOfferWatch, "▶ Watch video to place"},
    {TextId::TileOfferNoThanks, "No thanks"},
    {TextId::AdTag, "AD"},
    {TextId::AdBannerText, "Hexvale · build the valley, tile by tile"},
    {TextId::AdRewardedKind, "Rewarded video"},
    {TextId::AdInterstitialKind, "Advertisement"},
    {TextId::AdTagline, "Turn, match and grow\nan endless valley"},
    {TextId::AdRewardEarned, "Reward earned! Close to collect"},
    {TextId::AdCloseIn, "Close in {0}"},
    {TextId::AdRewardIn, "Reward in {0}"},
    {TextId::ReviewTitle, "Enjoying Hexvale?"},
    {TextId::ReviewHint, "Tap a star to rate it"},
    {TextId::ReviewNotNow, "Not now"},
    {TextId::StorageOff, "Saving is off: this browser window does not allow storage (private mode or full)."},
    {TextId::ShowcaseTitle, "Shop showcase · tap the ground to walk there"},
    {TextId::ShowcaseScore, "Score "},
    {TextId::ShowcaseUpgrades, "Upgrades"},
    {TextId::ShowcaseOffer, "Offer"},
    {TextId::ShowcaseMiniOffer, "Mini offer"},
    {TextId::ShowcaseCooldown, "Cooldown"},
    {TextId::ShowcaseClaim, "Claim"},
    {TextId::ShowcaseReminder, "Reminder"},
    {TextId::ShowcaseCoins, "Coins"},
    {TextId::ShowcaseClaimFree, "Claim free"},
    {TextId::ShowcaseWatch, "▶ Watch"},
    {TextId::ShowcaseWatchToUnlock, "▶ Unlock"},
    {TextId::ShowcaseWatchToClaim, "▶ Watch to claim"},
    {TextId::ShowcaseSkip, "Skip"},
    {TextId::ShowcaseMaxLevel, "Max"},
    {TextId::ShowcaseTabCharacter, "Walker"},
    {TextId::ShowcaseTabWaterAndCarts, "Water & carts"},
    {TextId::ShowcaseCoolingDown, "Cooling down"},
    {TextId::ShowcaseClaimTrophy, "Claim the trophy"},
    {TextId::ShowcaseReminderTitle, "Don't forget to upgrade"},
    {TextId::ShowcaseWellRepair, "Well under repair"},
    {TextId::ShowcaseWalkingSpeed, "Walking speed"},
    {TextId::ShowcaseNewBoots, "New boots"},
    {TextId::ShowcaseCartLoad, "Water cart load"},
    {TextId::ShowcaseFillAll, "Fill every tank"},
    {TextId::ShowcaseNewCart, "New water cart"},
    {TextId::ShowcaseCoinPack, "Triple coin pack"},
    {TextId::ShowcaseGoldenBoots, "Golden boots"},
};

}  // namespace

// Returns a reference to one shared object that lives until the program ends, so callers may keep
// the reference and must not delete it. CatalogueFor picks it when the language is English. Its
// texts do not change after construction; only the flags that record which missing ids were
// already reported do.
const Catalogue& EnglishCatalogue() {
    // Built on the first call, not at program start, and the language guarantees a single
    // initialisation even if several threads arrive together. ChineseCatalogue() is called as part
    // of it, so the reference is obtained before this catalogue stores a pointer to it. The
    // constructor copies the literals into its own strings. The name "en" is what a missing-text
    // warning prints, as in "the en catalogue has no text 12".
    static const Catalogue catalogue("en", kEntries, &ChineseCatalogue());
    // The same object must be handed out each time: a copy would carry its own warning flags and
    // could report the same missing id again.
    return catalogue;
}

}  // namespace texts
