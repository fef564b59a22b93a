#include "engine/Preferences.h"

#include "engine/FileSystem.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

namespace engine {

void Preferences::Load(const std::string& path) {
    _path = path;
    _values = nlohmann::json::object();
    if (!FileSystem::Exists(path)) return;
    std::string error;
    auto text = FileSystem::ReadAllText(path, &error);
    nlohmann::json parsed;
    if (text && JsonNestingWithin(*text, kMaxJsonDepth, &error)) {
        parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) error = "it cannot be parsed as a JSON object";
        else error.clear();
    }
    if (!error.empty()) {
        const std::string aside = FileSystem::SetAside(path);
        Log::Error("cannot read preferences " + path + " (" + error + "); kept as " +
                   (aside.empty() ? "(could not move)" : aside) + ", starting from defaults");
        return;
    }
    _values = std::move(parsed);
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_number_float() ? it->get<float>() : defaultValue;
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

void Preferences::Changed() {
    _dirty = true;
    if (!_deferred) Save();
}

bool Preferences::Save() {
    _dirty = false;
    if (_path.empty()) return true;  // not bound to a file (tests)
    std::string error;
    if (!FileSystem::WriteAllTextAtomic(_path, _values.dump(1, ' ', false, nlohmann::json::error_handler_t::replace), &error)) {
        Log::Error("cannot write preferences: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
