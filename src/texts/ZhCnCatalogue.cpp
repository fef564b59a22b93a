// The reference catalogue, Simplified Chinese. The tutorial hints, the praise
// words, the loading frames, the switch states and the high-score labels are
// the game's own fixed texts and stay exactly as they are; "地块" is our one
// word for a tile in the texts we wrote.
#include "texts/Catalogue.h"

namespace texts {
namespace {

// Pairs each id with its text in the order of TextId, with no entry for Count. The strings are
// also lookup keys: ReferenceId finds an id by its Chinese text, so code that still passes a
// wording changed here gets no id, and InCurrentLanguage hands that text back untranslated. Some
// texts stand under two ids, such as the one shared by SettingsButton and SettingsTitle, and a
// lookup by text can return just one of them. The space that ends LevelPrefix and ShowcaseScore is
// part of the text. QuestAsks uses {0} twice, so Format has to replace both.
constexpr CatalogueEntry kEntries[] = {
    {TextId::LevelPrefix, "关卡 "},
    {TextId::ReplayWarningButton, "重玩"},
    {TextId::SettingsButton, "设置"},
    {TextId::PlaceButton, "放置"},
    {TextId::UndoButton, "▶ 看视频撤销"},
    {TextId::ReplayQuestion, "重新开始？"},
    {TextId::ReplayConfirm, "确定"},
    {TextId::ReplayCancel, "取消"},
    {TextId::SettingsTitle, "设置"},
    {TextId::SoundCaption, "声音"},
    {TextId::VibrationCaption, "震动"},
    {TextId::SwitchOn, "打开"},
    {TextId::SwitchOff, "关闭"},
    {TextId::BackgroundCaption, "背景"},
    {TextId::SchemeClearSky, "晴空"},
    {TextId::SchemeSunrise, "朝霞"},
    {TextId::SchemeDusk, "暮色"},
    {TextId::LanguageCaption, "语言"},
    {TextId::LanguageName, "中文"},
    {TextId::ColourSchemeCaption, "色盲友好"},
    {TextId::HowToPlayButton, "玩法"},
    {TextId::NewHighScoreLabel, "有高分:"},
    {TextId::HighScoreLabel, "HIGH SCORE:"},
    {TextId::CurrentScoreCaption, "本局得分"},
    {TextId::PlacedTileCaption, "已放置"},
    {TextId::MoreTilesButton, "▶ 看视频 +10"},
    {TextId::PlayAgainButton, "再玩一次"},
    {TextId::NextLevelButton, "下一关"},
    {TextId::RetryButton, "重试"},
    {TextId::TutorialCell, "轻触至选定的白色区域"},
    {TextId::TutorialTurn, "轻触以旋转放置的磁贴"},
    {TextId::TutorialPlace, "点击以放置按钮"},
    {TextId::TutorialQuest, "完成任务获得更多砖块"},
    {TextId::TutorialCellTask, "点击选定的白色区域即可完成任务"},
    {TextId::TutorialTurnTask, "点击以旋转放置的磁贴以完成任务"},
    {TextId::TutorialPlaceTask, "点击放置按钮并完成任务"},
    {TextId::TutorialComplete, "太棒了！现在是时候打造一座完美的城市了！"},
    {TextId::PraiseGood, "不错"},
    {TextId::PraisePerfect, "完美"},
    {TextId::PraiseGreat, "出色"},
    {TextId::PraiseBrilliant, "BRILLIANT"},
    {TextId::PraiseExtraordinary, "非凡"},
    {TextId::PraiseAmazing, "AMAZING"},
    {TextId::KindFarm, "田"},
    {TextId::KindForest, "林"},
    {TextId::KindCity, "城"},
    {TextId::KindRoad, "路"},
    {TextId::KindWater, "水"},
    {TextId::QuestAsks, "任务「{0}」：再连接 {1} 条{0}边，\n完成可得 {2} 个地块"},
    {TextId::Loading0, "加载中"},
    {TextId::Loading1, "加载中."},
    {TextId::Loading2, "加载中.."},
    {TextId::Loading3, "加载中..."},
    {TextId::LessonTitle, "玩法"},
    {TextId::LessonText,
     "• 轻触空位放上手中的地块，再轻触地块旋转，按「放置」。\n"
     "• 边与邻居相同（田、林、城、路、水）就算相连：相连越多，连成的区域越大，得分越高。\n"
     "• 道路和河流必须接得上：路只能接路，河只能接河。\n"
     "• 左上角是任务：「城 0/5」表示还要连接 5 条城市边；完成后队列多出地块。轻触任务卡可查看要求。\n"
     "• 带 ▶ 的空位放不下手中的地块：轻触它，看一段视频，就能放一块正好合适的地块。\n"
     "• 底部是接下来的地块，右上角是剩余数量；用完时游戏结束，看视频可再得 10 块。"},
    {TextId::LessonGotIt, "知道了"},
    {TextId::TileOfferTitle, "完美地块"},
    {TextId::TileOfferHint, "正好适合这个空位"},
    {TextId::TileOfferRefresh, "换一个"},
    {TextId::TileOfferWatch, "▶ 看视频放置"},
    {TextId::TileOfferNoThanks, "不用了"},
    {TextId::AdTag, "广告"},
    {TextId::AdBannerText, "Hexvale · 一块一块，建起山谷"},
    {TextId::AdRewardedKind, "奖励视频"},
    {TextId::AdInterstitialKind, "广告"},
    {TextId::AdTagline, "旋转、拼接，\n让山谷无限生长"},
    {TextId::AdRewardEarned, "已获得奖励！关闭即可领取"},
    {TextId::AdCloseIn, "{0} 秒后可关闭"},
    {TextId::AdRewardIn, "{0} 秒后获得奖励"},
    {TextId::ReviewTitle, "喜欢 Hexvale 吗？"},
    {TextId::ReviewHint, "轻触星星来评分"},
    {TextId::ReviewNotNow, "以后再说"},
    {TextId::StorageOff, "无法保存进度：浏览器不允许存储（隐私模式或空间已满），关闭页面后本局不会保留。"},
    {TextId::ShowcaseTitle, "商店演示 · 点地面让小人走过去"},
    {TextId::ShowcaseScore, "分数 "},
    {TextId::ShowcaseUpgrades, "升级"},
    {TextId::ShowcaseOffer, "特惠"},
    {TextId::ShowcaseMiniOffer, "迷你特惠"},
    {TextId::ShowcaseCooldown, "冷却"},
    {TextId::ShowcaseClaim, "领取"},
    {TextId::ShowcaseReminder, "提醒"},
    {TextId::ShowcaseCoins, "金币"},
    {TextId::ShowcaseClaimFree, "免费领取"},
    {TextId::ShowcaseWatch, "看视频"},
    {TextId::ShowcaseWatchToUnlock, "看视频解锁"},
    {TextId::ShowcaseWatchToClaim, "看视频领取"},
    {TextId::ShowcaseSkip, "跳过"},
    {TextId::ShowcaseMaxLevel, "满级"},
    {TextId::ShowcaseTabCharacter, "角色"},
    {TextId::ShowcaseTabWaterAndCarts, "水与车"},
    {TextId::ShowcaseCoolingDown, "冷却中"},
    {TextId::ShowcaseClaimTrophy, "领取奖杯"},
    {TextId::ShowcaseReminderTitle, "别忘了升级"},
    {TextId::ShowcaseWellRepair, "水井维修中"},
    {TextId::ShowcaseWalkingSpeed, "步行速度"},
    {TextId::ShowcaseNewBoots, "新靴子"},
    {TextId::ShowcaseCartLoad, "水车容量"},
    {TextId::ShowcaseFillAll, "全部加满"},
    {TextId::ShowcaseNewCart, "新水车"},
    {TextId::ShowcaseCoinPack, "三倍金币礼包"},
    {TextId::ShowcaseGoldenBoots, "金色靴子"},
};

}  // namespace

// Builds the catalogue on the first call and returns the same object from then on, so a caller may
// keep the reference while the program runs. As a local static it is ready whenever it is first
// asked for, even by another file's start-up code, and if several threads ask at once, one builds
// it while the others wait. A global object would give no such promise about the order of
// start-up.
const Catalogue& ChineseCatalogue() {
    // The tag is the one Language.h gives for Chinese, so the two have to change together. The
    // entries are a compile-time constant with static lifetime: they exist before the first call
    // and outlast the catalogue, whether or not it copies the texts.
    static const Catalogue catalogue("zh-CN", kEntries, nullptr);
    return catalogue;
}

}  // namespace texts
