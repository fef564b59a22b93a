#pragma once
// Clip names for scenes and callers. A clip's name in its table is the
// clip's own name.
#include <string>

namespace brenvo_core {

struct AudioClipHelper {
    static constexpr const char* SfxClipSample = "SFX_ClipSample";
    static constexpr const char* SfxContinuousClipSample = "SFX_ContinuousClipSample";
    static constexpr const char* UIClipSample = "UI_ClipSample";
    static constexpr const char* StrClipSample = "STR_ClipSample";
    static constexpr const char* ChangePlaceSFX = "ChangePlace_SFX";
    static constexpr const char* RotateSFX = "Rotate_SFX";
    static constexpr const char* PlaceSFX = "Place_SFX";

    // This game's own clips.
    static constexpr const char* WrongPlaceSFX = "WrongPlace_SFX";  // the red flash
    static constexpr const char* QuestCompleteSFX = "QuestComplete_SFX";
    static constexpr const char* ButtonUI = "Button_UI";
    static constexpr const char* CalmSTR = "Calm_STR";
    static constexpr int ScoreChimeCount = 7;  // one per praise word, by matched edges 0 to 6
    // "Score0_SFX" .. "Score6_SFX": each a step higher than the one before.
    static std::string ScoreSFX(int matchedEdges) {
        if (matchedEdges < 0) matchedEdges = 0;
        if (matchedEdges >= ScoreChimeCount) matchedEdges = ScoreChimeCount - 1;
        return "Score" + std::to_string(matchedEdges) + "_SFX";
    }
};

}  // namespace brenvo_core
