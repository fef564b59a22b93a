#pragma once
// Facts about the running application.
namespace engine {

class Application {
public:
    // The version text of this build, e.g. "0.1".
    static const char* Version();
};

}  // namespace engine
