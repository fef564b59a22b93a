#pragma once
// Every text the player can see, by id. The catalogues (ZhCnCatalogue.cpp,
// EnglishCatalogue.cpp) give each id its text in one language.
namespace texts {

enum class TextId : int {
    // Top bar and place button.
    LevelPrefix,
    ReplayWarningButton,
    SettingsButton,
    PlaceButton,
    UndoButton,  // the undo of the last placement, behind a video
    // Start-over dialog.
    ReplayQuestion,
    ReplayConfirm,
    ReplayCancel,
    // Settings panel.
    SettingsTitle,
    SoundCaption,
    VibrationCaption,
    SwitchOn,
    SwitchOff,
    BackgroundCaption,
    SchemeClearSky,
    SchemeSunrise,
    SchemeDusk,
    LanguageCaption,
    LanguageName,  // the catalogue's own language, in that language
    ColourSchemeCaption,
    HowToPlayButton,
    // Game end.
    NewHighScoreLabel,
    HighScoreLabel,
    CurrentScoreCaption,
    PlacedTileCaption,
    MoreTilesButton,
    PlayAgainButton,
    NextLevelButton,
    RetryButton,
    // Tutorial hints.
    TutorialCell,
    TutorialTurn,
    TutorialPlace,
    TutorialQuest,
    TutorialCellTask,
    TutorialTurnTask,
    TutorialPlaceTask,
    TutorialComplete,
    // Praise words over a placed tile, by matched edges.
    PraiseGood,
    PraisePerfect,
    PraiseGreat,
    PraiseBrilliant,
    PraiseExtraordinary,
    PraiseAmazing,
    // The five kinds, as the quest cards and the lessons name them.
    KindFarm,
    KindForest,
    KindCity,
    KindRoad,
    KindWater,
    // What a quest card asks, shown when it is tapped: {0} the kind, {1} edges left, {2} tiles it gives.
    QuestAsks,
    // Loading screen frames.
    Loading0,
    Loading1,
    Loading2,
    Loading3,
    // How to play.
    LessonTitle,
    LessonText,
    LessonGotIt,
    // Tile offer.
    TileOfferTitle,
    TileOfferHint,
    TileOfferRefresh,
    TileOfferWatch,
    TileOfferNoThanks,
    // The ad network's screens.
    AdTag,
    AdBannerText,
    AdRewardedKind,
    AdInterstitialKind,
    AdTagline,
    AdRewardEarned,
    AdCloseIn,   // {0} seconds
    AdRewardIn,  // {0} seconds
    // The store's review card.
    ReviewTitle,
    ReviewHint,
    ReviewNotNow,
    // The page: saving is off.
    StorageOff,
    // The shop showcase (--scene Shop_Showcase): its buttons, popups and wares.
    ShowcaseTitle,
    ShowcaseScore,
    ShowcaseUpgrades,
    ShowcaseOffer,
    ShowcaseMiniOffer,
    ShowcaseCooldown,
    ShowcaseClaim,
    ShowcaseReminder,
    ShowcaseCoins,
    ShowcaseClaimFree,
    ShowcaseWatch,
    ShowcaseWatchToUnlock,
    ShowcaseWatchToClaim,
    ShowcaseSkip,
    ShowcaseMaxLevel,
    ShowcaseTabCharacter,
    ShowcaseTabWaterAndCarts,
    ShowcaseCoolingDown,
    ShowcaseClaimTrophy,
    ShowcaseReminderTitle,
    ShowcaseWellRepair,
    ShowcaseWalkingSpeed,
    ShowcaseNewBoots,
    ShowcaseCartLoad,
    ShowcaseFillAll,
    ShowcaseNewCart,
    ShowcaseCoinPack,
    ShowcaseGoldenBoots,

    Count
};

}  // namespace texts
