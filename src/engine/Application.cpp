/*
 * Hands out the version text, with a fallback when none is defined.
 */
#include "engine/Application.h"

#ifndef HEXVALE_VERSION
#define HEXVALE_VERSION "0.0"
#endif

namespace engine {

const char* Application::Version() { return HEXVALE_VERSION; }

}  // namespace engine
