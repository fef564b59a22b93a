#include "engine/Object.h"

namespace engine {
namespace {
std::uint64_t g_nextInstanceId = 1;
}
Object::Object() : _instanceId(g_nextInstanceId++) {}
}  // namespace engine
