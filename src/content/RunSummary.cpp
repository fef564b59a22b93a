#include "content/RunSummary.h"

namespace content {

std::string DescribeRun() { return {}; }

}  // namespace content
