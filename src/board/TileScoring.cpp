// Tile's scoring: joining a placed tile's matched elements to its neighbours'
// and turning the joined areas into the placement's score.
#include <array>
#include <stdexcept>

#include "board/ScoreCalculator.h"
#include "board/Tile.h"
#include "board/TileManager.h"
#include "engine/Transform.h"
#include "framework/AudioClipHelper.h"
#include "framework/AudioManager.h"
#include "framework/ScoreManager.h"
#include "framework/Singleton.h"
#include "monetization/AnalyticsKeys.h"
#include "monetization/PublisherEvents.h"
#include "texts/Language.h"

namespace game::board {
namespace {

struct Praise {
    std::int32_t bonus;
    const char* word;
};

// By the number of matched edges, 0 to 6.
constexpr std::array<Praise, 7> kPraiseTable{{
    {10, "不错"},
    {20, "不错"},
    {30, "完美"},
    {40, "出色"},
    {50, "BRILLIANT"},
    {60, "非凡"},
    {70, "AMAZING"},
}};

}  // namespace

std::int32_t Tile::SetTilePlaceValues(std::int32_t x, std::int32_t y, bool giveScore, bool lit) {
    _placeX = x;
    _placeY = y;
    ScoreCalculator calculator;  // this placement's
    SetColor();

    TileManager* board = brenvo_core::Singleton::Get<TileManager>();
    for (const auto& [e, theirs] : ElementIndexAndNeighbourType) {
        TileComponent* mine = ComponentAt(e);
        if (!mine || !theirs) continue;
        // Before the score: a quest done here adds its tiles ahead of the score event.
        if (board) board->CheckCurrentQuestList(mine->GetTileComponentType(), 1);
        TileComponent::Link(*mine, *theirs, true);
        TileComponent::Link(*theirs, *mine, true);
    }
    // The light-down wave turns off the area lit while the tile hovered; the
    // score wave counts every element of the joined areas once, since each
    // element stays guarded for the rest of the placement.
    for (const auto& [e, theirs] : ElementIndexAndNeighbourType) {
        TileComponent* mine = ComponentAt(e);
        if (!mine) continue;
        if (lit) mine->DisableHighlightComponent(this, {});
        mine->GiveScore(calculator, this, {});
    }
    const std::int32_t score =
        giveScore ? CreateScoreText(static_cast<int>(ElementIndexAndNeighbourType.size()), calculator) : 0;

    // The unturned list serves the turn check of the tile in hand only.
    std::vector<engine::Ref<TileComponent>>().swap(OriginalComponentList);
    return score;
}

PlacedTileData Tile::PlacedRecord() const {
    PlacedTileData record;
    for (const auto& [index, component] : _tileIndexComponentDict) {
        record.tileElementIndexList.push_back(index);
        record.tileElementTypeList.push_back(
            static_cast<std::int32_t>(component ? component->GetTileComponentType() : TileComponentType::Empty));
    }
    record.tileXGrid = _placeX;
    record.tileYGrid = _placeY;
    record.tileAngle = _lastRotation;
    return record;
}

std::int32_t Tile::CreateScoreText(int count, ScoreCalculator& calculator) {
    const ScoreText score = CalculateScoreTextAndValue(count, calculator);
    FloatingText label = floatingText ? *floatingText : FloatingText{};
    label.suffix = texts::InCurrentLanguage(score.word);  // the praise word is kept in the reference language
    label.prefix = "+";
    label.Create(scene(), score.value, transform().Position());

    brenvo_core::PlaySfxOrLog(brenvo_core::Singleton::Get<brenvo_core::AudioManager>(),
                              brenvo_core::AudioClipHelper::ScoreSFX(count));

    auto* scoreManager = brenvo_core::Singleton::Get<brenvo_core::ScoreManager>();
    if (scoreManager) scoreManager->IncreaseScore(score.value);
    const std::int32_t total = scoreManager ? scoreManager->GameScore() : score.value;
    brenvo_core::PublisherEvents::BrenvoEvent(
        EventKeys::OnScoreSpawned,
        brenvo_core::BrenvoParams::New().Set("spawned_score", score.value).Set("total_score", total));
    return score.value;
}

Tile::ScoreText Tile::CalculateScoreTextAndValue(int count, ScoreCalculator& calculator) {
    if (count < 0 || count >= static_cast<int>(kPraiseTable.size()))
        throw std::logic_error("a tile has six edges, not " + std::to_string(count) + " matched ones");
    const Praise& praise = kPraiseTable[static_cast<size_t>(count)];
    const std::int32_t value = calculator.GetScore() + praise.bonus;
    calculator.ResetScore();
    return ScoreText{praise.word, value};
}

}  // namespace game::board
