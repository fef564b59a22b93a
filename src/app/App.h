#pragma once
// The hexvale application: picks the backends, loads the first scene and runs
// the frame loop until the frame count is reached or the player quits.
#include <string>

#include "app/Options.h"

namespace app {

class App {
public:
    explicit App(Options options) : _options(std::move(options)) {}
    // The process exit code.
    int Run();

private:
    bool DisplayAvailable() const;
    std::string Summary(long frames) const;
    // The report's server and key from the options and the environment.
    void ConfigurePlayTimeReport() const;

    Options _options;
};

}  // namespace app
