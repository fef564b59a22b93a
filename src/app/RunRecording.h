#pragma once
// A run written down as it happens, so that it can be played again exactly:
// a failing bot run or a player's bug report becomes a file.
//
// The file is JSON lines. The first holds the program's arguments, the seed
// actually used, the fixed frame step (headless runs), the data folder's
// files as the run found them (save, preferences, remote values) and the
// installation id the run gives itself when its preferences hold none, so a
// replay starts from the same state. Then, in order, every finger record the game
// received ({"f":frame,"slot":0,"phase":"Began","x":..,"y":..}, position in
// the canvas's reference units), each window frame's step ({"f":..,"dt":..}),
// focus changes ({"f":..,"focus":false}) and the window's screen whenever it
// is new ({"f":..,"screen":{"w":540,"h":960,"dpi":96}}: the tap rule is in
// inches, so a replay must measure with the window's dots, not its own);
// last {"end":frames}. Each line
// is flushed as written, so a run that crashed still leaves a file that plays
// up to the crash.
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"

namespace app {

// The data folder files a run starts from (the save before the newest is
// restored when the newest cannot be read; the journal holds the moves after the newest).
inline const char* const kRecordedDataFiles[] = {"SaveFile.brenvo", "SaveFile.brenvo.previous", "SaveFile.brenvo.journal",
                                                 "preferences.json", "remote_config.json", "analytics.jsonl"};

struct RunHeader {
    std::vector<std::string> args;  // as given, less --record, --replay, --data-dir, --bot, --frames, --screenshot
    std::uint64_t seed = 0;
    std::optional<float> fixedStep;  // headless runs: every frame takes this step
    std::map<std::string, std::string> files;  // data folder file name -> bytes
    // The installation id ("ID" preference) a run that starts without one
    // makes: a replay gets the same one, so its preferences match.
    std::string installationId;
};

class RunRecorder {
public:
    bool Open(const std::string& path, const RunHeader& header, std::string* error);
    // Positions are stored in reference units: pixels / pixelsPerUnit.
    void Touch(long frame, const engine::TouchRecord& record, float pixelsPerUnit);
    void FrameStep(long frame, float dt);
    void Focus(long frame, bool hasFocus);
    void ScreenChange(long frame, const engine::Screen& screen);
    void End(long frames);

private:
    void Line(const std::string& text);
    std::ofstream _out;
};

class RunReplay {
public:
    struct FrameInput {
        std::vector<engine::TouchRecord> touches;  // in reference units until placed on a screen
        std::optional<float> dt;
        std::optional<bool> focus;  // set before the frame's touches
        std::optional<engine::Screen> screen;  // likewise
    };

    // Nothing, with the reason, when the file is not a run record.
    static std::optional<RunReplay> Load(const std::string& path, std::string* error);
    // The same from a record's text; `name` names it in the reason.
    static std::optional<RunReplay> Parse(const std::string& text, const std::string& name, std::string* error);

    const RunHeader& Header() const { return _header; }
    long Frames() const { return _frames; }
    // What the recorded run received before this frame, or nothing.
    const FrameInput* At(long frame) const;

private:
    RunHeader _header;
    std::map<long, FrameInput> _input;
    long _frames = 0;
};

}  // namespace app
