#include "framework/BaseUIManager.h"

namespace brenvo_core {

void BaseUIManager::Initialize() { _faderScript = fader; }

void BaseUIManager::SetLevelText(const std::string& levelNumber) { _levelNumberText = prefixLevelText + levelNumber; }
void BaseUIManager::SetGameScoreText(const std::string& score) { _gameScoreText = score; }
void BaseUIManager::SetLevelScoreText(const std::string& score) { _levelScoreText = score; }

}  // namespace brenvo_core
