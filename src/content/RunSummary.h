#pragma once
// What the app prints about a run on its last line, read from the game scene.
#include <string>

namespace content {

// Fields after "frames=N", each with a leading space (" placed=1 queue=50 score=0").
std::string DescribeRun();

}  // namespace content
