/*
 * Holds preferences as one JSON object in memory and mirrors it to a file. Load binds the path and
 * fills the object; the getters read only memory. Each change goes through Changed, which saves
 * the whole object at once unless saving is deferred.
 */
#include "engine/Preferences.h"

#include <cfloat>
#include <cmath>

#include "engine/BackgroundFileWriter.h"
#include "engine/FileSystem.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

namespace engine {

void Preferences::Load(const std::string& path) {
    _path = path;
    _values = nlohmann::json::object();
    if (!FileSystem::Exists(path)) return;
    std::string error;
    const auto text = FileSystem::ReadAllText(path, &error);
    if (text && Parse(*text, &error)) return;
    // Moving the unreadable file away keeps the next Save from overwriting it.
    const std::string aside = FileSystem::SetAside(path);
    Log::Error("cannot read preferences " + path + " (" + error + "); kept as " +
               (aside.empty() ? "(could not move)" : aside) + ", starting from defaults");
}

// Empties the values first, so a failed parse leaves an empty object and every getter returns its
// default.
bool Preferences::Parse(const std::string& text, std::string* error) {
    _values = nlohmann::json::object();
    _dirty = false;
    if (!JsonNestingWithin(text, kMaxJsonDepth, error)) return false;
    // With exceptions off, bad text yields a discarded value. Valid JSON such as [1] is refused
    // too, because the look-ups need an object.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (error) *error = "it cannot be parsed as a JSON object";
        return false;
    }
    _values = std::move(parsed);
    return true;
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

// A number written as 1 is an integer and gives the default, while SetFloat's 1.0 is saved with
// its decimal point and reads back. A value of 1e39 is over FLT_MAX and also gives the default.
float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_number_float()) return defaultValue;
    const double value = it->get<double>();
    // Beyond a float's range it is not a float preference, whatever the file says.
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
    _values[key] = value;
    Changed();
}

void Preferences::SetFloat(const std::string& key, float value) {
    _values[key] = static_cast<double>(value);
    Changed();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    Changed();
}

bool Preferences::HasKey(const std::string& key) const { return _values.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
    _values.erase(key);
    Changed();
}

void Preferences::DeleteAll() {
    _values = nlohmann::json::object();
    Changed();
}

// While deferred, a change only sets _dirty and the file waits for a later Save.
void Preferences::Changed() {
    _dirty = true;
    if (!_deferred) Save();
}

// With a writer, true means only that the text was handed over; a later failure is logged, not
// returned.
bool Preferences::Save() {
    _dirty = false;
    if (_path.empty()) return true;  // not bound to a file (tests)
    if (!DataFolder::Writable()) return true;  // this run plays without saving, and has said so
    // Invalid UTF-8 in a string is replaced, where the default handler would throw.
    std::string text = _values.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (_writer) {
        // The callback captures nothing, so it does not depend on this object still being alive.
        _writer->Write(_path, std::move(text), {}, [](const std::string& error) {
            if (!error.empty()) Log::Error("cannot write preferences: " + error);
        });
        return true;
    }
    std::string error;
    if (!FileSystem::WriteAllTextAtomic(_path, text, &error)) {
        Log::Error("cannot write preferences: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
