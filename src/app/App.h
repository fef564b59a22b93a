#pragma once
// The hexvale application: picks the backends, loads the first scene and runs
// the frame loop until the frame count is reached or the player quits.
#include <cstdint>
#include <string>

#include "app/Options.h"
#include "app/RunRecording.h"

namespace app {

class App {
public:
    explicit App(Options options) : _options(std::move(options)) {}
    // The process exit code.
    int Run();

private:
    // The game; with a replay, its recorded touches, steps and focus changes stand in for the player's.
    int Play(const RunReplay* replay);
    // --replay: the recorded run's options and starting files, then Play.
    int Replay();
    // What --record writes first: the arguments, the seed and the starting files.
    RunHeader RecordHeader(std::uint64_t seed) const;
    bool DisplayAvailable() const;
    std::string Summary(long frames) const;
    // The report's server and key from the options and the environment.
    void ConfigurePlayTimeReport() const;

    Options _options;
};

}  // namespace app
