#pragma once
// The board's floating score labels, handed to the renderer as world labels.
#include <vector>

#include "platform/render/UiRenderer.h"

namespace app {

// Every live label of the loaded scenes: golden text that fades out over
// the last half of the label's life.
void CollectScoreLabels(std::vector<platform::WorldLabel>& out);

}  // namespace app
