/*
 * Runs one frame on a fresh engine and expects it counted.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

TEST(EngineSmoke, RunsAFrame) {
    engine::Engine e;
    e.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(e.Time().FrameCount(), 1);
}
