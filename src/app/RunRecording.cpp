/*
 * Writes a run to a file of JSON lines and reads such a file back for replay. RunRecorder must be
 * opened first, which writes the header line; after that each event becomes one flushed line
 * carrying its frame number. RunReplay parses the same lines, checks every number before narrowing
 * it, and groups the events by frame, so that the replaying side can ask At for each frame in
 * turn. The two halves share the member names and the phase names, so a change to a line's shape
 * has to be made in both.
 */
#include "app/RunRecording.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/FileSystem.h"
#include "engine/Guid.h"
#include "engine/JsonText.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Files can hold any bytes (the save starts with a byte-order mark): base64 keeps them exact.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters of six bits each, and missing bytes of the last group count
// as zero and are marked with "=". "Hi" is 0x48 0x69, so n is 0x486900; its six-bit parts 18, 6
// and 36 give S, G and k, and the absent third byte makes it "SGk=".
std::string ToBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Through unsigned char, because a plain char may be signed and a byte of 0x80 or more
        // would then spread its sign over the other bits.
        const unsigned a = static_cast<unsigned char>(bytes[i]);
        const unsigned b = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const unsigned c = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        const unsigned n = (a << 16) | (b << 8) | c;
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
    }
    return out;
}

// Collects six bits per character and puts out a byte whenever eight are there. For "SGk=" the bit
// count goes 6, 12 (one byte out, 4 left), 10 (one byte out, 2 left); the padding ends the loop
// and the 2 spare bits are dropped. A character outside the alphabet, a line break included, makes
// the whole text invalid.
std::optional<std::string> FromBase64(const std::string& text) {
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char ch : text) {
        if (ch == '=') break;
        const char* at = std::char_traits<char>::find(kBase64, 64, ch);
        if (!at) return std::nullopt;
        // Old bits shift out at the top of the unsigned value, which is harmless: fewer than eight
        // unread bits are left before each step.
        buffer = (buffer << 6) | static_cast<unsigned>(at - kBase64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

const char* PhaseName(engine::FingerPhase phase) {
    switch (phase) {
        case engine::FingerPhase::Began: return "Began";
        case engine::FingerPhase::Moved: return "Moved";
        case engine::FingerPhase::Stationary: return "Stationary";
        case engine::FingerPhase::Ended: return "Ended";
        case engine::FingerPhase::Canceled: return "Canceled";
    }
    // Reached only by a value that is none of the enumerators; such a finger is written down as
    // lifted without a tap.
    return "Canceled";
}

// Searches through PhaseName itself, so reading and writing cannot disagree on a spelling. A phase
// added to the enum must also join this list to be readable.
std::optional<engine::FingerPhase> PhaseFromName(const std::string& name) {
    for (auto phase : {engine::FingerPhase::Began, engine::FingerPhase::Moved, engine::FingerPhase::Stationary,
                       engine::FingerPhase::Ended, engine::FingerPhase::Canceled})
        if (name == PhaseName(phase)) return phase;
    return std::nullopt;
}

// Numbers of a record are read only when they fit the field, never cast
// from a value that does not: a record is outside input like any file.
std::int64_t WholeNumber(const Json& value, std::int64_t minValue, std::int64_t maxValue, const char* what) {
    // The parser stores non-negative integers as unsigned, so they are compared with the maximum
    // before the cast to signed; 2^63 would otherwise turn negative. maxValue must not be negative
    // here.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(maxValue) &&
        static_cast<std::int64_t>(value.get<std::uint64_t>()) >= minValue)
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    // Negative integers arrive here. A number written with a point, such as 3.0, is neither kind
    // and ends in the throw.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const std::int64_t n = value.get<std::int64_t>();
        if (n >= minValue && n <= maxValue) return n;
    }
    throw std::out_of_range(std::string(what) + " is not a whole number from " + std::to_string(minValue) + " to " +
                            std::to_string(maxValue));
}

// The magnitude is tested as a double, before narrowing: 1e39 is finite as a double but beyond the
// largest float, so it is refused.
float FiniteFloat(const Json& value, const char* what) {
    if (value.is_number()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
    }
    throw std::out_of_range(std::string(what) + " is not a finite number");
}

// Frames past this are no run anyone played (some 19 days at 60 frames a second).
constexpr std::int64_t kMaxFrames = 100'000'000;

}  // namespace

// Replaces any file already at that path. The header has to be the first line because Parse
// recognises a record by it; the optional members are left out when the run has none, which is how
// Parse tells their absence.
bool RunRecorder::Open(const std::string& path, const RunHeader& header, std::string* error) {
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) {
        if (error) *error = "cannot write the record " + path;
        return false;
    }
    Json files = Json::object();
    for (const auto& [name, bytes] : header.files) files[name] = ToBase64(bytes);
    Json line = {{"hexvale_record", 1}, {"args", header.args}, {"seed", header.seed}};
    if (header.fixedStep) line["fixed_step"] = *header.fixedStep;
    line["files"] = files;
    if (!header.installationId.empty()) line["installation_id"] = header.installationId;
    Line(line.dump());
    return true;
}

void RunRecorder::Touch(long frame, const engine::TouchRecord& record, float pixelsPerUnit) {
    // A scale of zero or less would spoil the division, so the pixels are then stored as they are.
    // At 0.5 pixels per unit, pixel 270 is written as 540.
    const float scale = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    Line(Json{{"f", frame},
              {"slot", record.finger},
              {"phase", PhaseName(record.phase)},
              {"x", record.position.x / scale},
              {"y", record.position.y / scale}}
             .dump());
}

void RunRecorder::FrameStep(long frame, float dt) { Line(Json{{"f", frame}, {"dt", dt}}.dump()); }
void RunRecorder::Focus(long frame, bool hasFocus) { Line(Json{{"f", frame}, {"focus", hasFocus}}.dump()); }
void RunRecorder::ScreenChange(long frame, const engine::Screen& screen) {
    Line(Json{{"f", frame}, {"screen", {{"w", screen.width}, {"h", screen.height}, {"dpi", screen.dpi}}}}.dump());
}
// Gives the exact length of the run, counting quiet frames after the last event, which Parse could
// not otherwise know.
void RunRecorder::End(long frames) { Line(Json{{"end", frames}}.dump()); }

void RunRecorder::Line(const std::string& text) {
    // A recorder that was not opened takes every call and writes nothing, so callers need not ask
    // whether recording is on.
    if (!_out.is_open()) return;
    _out << text << '\n';
    _out.flush();  // a crash keeps everything up to it
}

std::optional<RunReplay> RunReplay::Load(const std::string& path, std::string* error) {
    std::string why;
    const std::optional<std::string> text = engine::FileSystem::ReadAllText(path, &why);
    if (!text) {
        if (error) *error = path + ": " + (why.empty() ? std::string("cannot be read") : why);
        return std::nullopt;
    }
    return Parse(*text, path, error);
}

std::optional<RunReplay> RunReplay::Parse(const std::string& text, const std::string& name, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<RunReplay> {
        if (error) *error = name + ": " + why;
        return std::nullopt;
    };
    RunReplay replay;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline; its end is then the end of the text, and start moves
        // past it and stops the loop.
        if (end == std::string::npos) end = text.size();
        const std::string lineText = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (lineText.empty()) continue;
        const std::string where = "line " + std::to_string(lineNumber);
        // Measured on the raw text, before a tree is built from it.
        if (!engine::JsonNestingWithin(lineText)) return fail(where + " nests too deep");
        const Json line = Json::parse(lineText, nullptr, false);
        if (line.is_discarded() || !line.is_object()) {
            // A run killed mid-write leaves a cut last line: play what came before it.
            if (start >= text.size() && lineNumber > 1) break;
            return fail(where + " is not a JSON object");
        }
        try {
            if (lineNumber == 1) {
                if (!line.contains("hexvale_record") || line["hexvale_record"] != 1) return fail("not a hexvale run record");
                replay._header.args = line.at("args").get<std::vector<std::string>>();
                const Json& seed = line.at("seed");
                // The seed uses the full unsigned 64-bit range, so it cannot go through
                // WholeNumber, whose limits are signed.
                if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<std::int64_t>() >= 0))
                    return fail(where + ": the seed is not a whole number");
                replay._header.seed = seed.get<std::uint64_t>();
                if (line.contains("fixed_step")) replay._header.fixedStep = FiniteFloat(line["fixed_step"], "fixed_step");
                if (line.contains("installation_id")) {
                    replay._header.installationId = line["installation_id"].get<std::string>();
                    if (!engine::Guid::IsText(replay._header.installationId))
                        return fail(where + ": the installation id is not a GUID");
                }
                for (const auto& [file, encoded] : line.at("files").items()) {
                    std::optional<std::string> bytes = FromBase64(encoded.get<std::string>());
                    if (!bytes) return fail(where + ": the file " + file + " is not base64");
                    replay._header.files[file] = std::move(*bytes);
                }
                continue;
            }
            if (line.contains("end")) {
                // Sets the length outright instead of taking the larger value, and skips the frame
                // handling below because this line has no "f".
                replay._frames = static_cast<long>(WholeNumber(line["end"], 0, kMaxFrames, "end"));
                continue;
            }
            const long frame = static_cast<long>(WholeNumber(line.at("f"), 0, kMaxFrames, "the frame"));
            // Creates the frame's entry on first mention, so lines with the same frame number
            // join: touches add up in file order, while a repeated dt, focus or screen replaces
            // the earlier one.
            FrameInput& input = replay._input[frame];
            if (line.contains("dt")) {
                input.dt = FiniteFloat(line["dt"], "dt");
            } else if (line.contains("focus")) {
                input.focus = line["focus"].get<bool>();
            } else if (line.contains("screen")) {
                const Json& screen = line["screen"];
                engine::Screen recorded;
                recorded.width = static_cast<int>(WholeNumber(screen.at("w"), 1, 100'000, "the screen width"));
                recorded.height = static_cast<int>(WholeNumber(screen.at("h"), 1, 100'000, "the screen height"));
                recorded.dpi = FiniteFloat(screen.at("dpi"), "the screen dpi");
                if (!(recorded.dpi > 0)) throw std::out_of_range("the screen dpi is not positive");
                input.screen = recorded;
            } else {
                // A line with none of the members tested above has to be a touch; a missing member
                // throws and is reported with its line number.
                const std::optional<engine::FingerPhase> phase = PhaseFromName(line.at("phase").get<std::string>());
                if (!phase) return fail(where + " has an unknown finger phase");
                input.touches.push_back({static_cast<int>(WholeNumber(line.at("slot"), 0, 1000, "slot")), *phase,
                                         {FiniteFloat(line.at("x"), "x"), FiniteFloat(line.at("y"), "y")}});
            }
            // Keeps a length for a record without an end line: if the last event is at frame 41,
            // the replay has 42 frames.
            replay._frames = std::max(replay._frames, frame + 1);
        } catch (const std::exception& e) {  // a member missing or of the wrong kind
            return fail(where + ": " + e.what());
        }
    }
    if (lineNumber == 0) return fail("is empty");
    return replay;
}

// Null means that nothing was recorded for the frame. The pointer leads into this replay's map and
// must not be used after the replay is gone.
const RunReplay::FrameInput* RunReplay::At(long frame) const {
    auto it = _input.find(frame);
    return it == _input.end() ? nullptr : &it->second;
}

}  // namespace app
