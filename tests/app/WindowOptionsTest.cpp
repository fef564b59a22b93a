/*
 * Runs the command-line parser on made-up argument lists and checks both outcomes: options with
 * the right values, or no options at all for bad input, where a bad value also gives an error that
 * names its flag.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

app::ParseResult Parse(std::vector<const char*> args) {
    // A real argv starts with the program's name, so it goes in front and the tests list just the
    // flags.
    args.insert(args.begin(), "hexvale");
    return app::ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(WindowOptions, SizeAndScreenshot) {
    const app::ParseResult defaults = Parse({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->width, 540);
    EXPECT_EQ(defaults.options->height, 960);
    EXPECT_TRUE(defaults.options->screenshot.empty());

    const app::ParseResult given = Parse({"--size", "1080x1920", "--screenshot", "shot.png"});
    ASSERT_TRUE(given.options) << given.error;
    EXPECT_EQ(given.options->width, 1080);
    EXPECT_EQ(given.options->height, 1920);
    EXPECT_EQ(given.options->screenshot, "shot.png");
}

TEST(WindowOptions, BadSizesAreUsageErrors) {
    // Most of these are malformed, but 100x960 and 540x9000 are well formed and fail for their
    // range alone.
    for (const char* size : {"540", "540x", "x960", "540x960x2", "-540x960", "100x960", "540x9000", "540 x 960",
                             "0x0", "540X960"}) {
        const app::ParseResult r = Parse({"--size", size});
        EXPECT_FALSE(r.options) << size;
        EXPECT_NE(r.error.find("--size"), std::string::npos) << size;
    }
    EXPECT_FALSE(Parse({"--size"}).options);
    EXPECT_FALSE(Parse({"--screenshot"}).options);
    // An empty path is refused because an empty screenshot option already means that none was
    // asked for.
    EXPECT_FALSE(Parse({"--screenshot", ""}).options);
}

// The measuring board: a count within what the board fill lays, nothing else.
TEST(WindowOptions, FillTakesATileCount) {
    const app::ParseResult given = Parse({"--fill", "1000"});
    ASSERT_TRUE(given.options) << given.error;
    EXPECT_EQ(given.options->fillTiles, 1000);
    EXPECT_EQ(Parse({}).options->fillTiles, 0);
    // 20001 is one past the largest count; 1k must not be read as 1.
    for (const char* count : {"-1", "20001", "1k", ""}) {
        const app::ParseResult r = Parse({"--fill", count});
        EXPECT_FALSE(r.options) << count;
        EXPECT_NE(r.error.find("--fill"), std::string::npos) << count;
    }
    EXPECT_FALSE(Parse({"--fill"}).options);
}

}  // namespace
