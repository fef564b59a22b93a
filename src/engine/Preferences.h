#pragma once
// Key/value preferences kept in a JSON file in the data folder and written
// (atomically) on every change, or at Flush() while writes are deferred. Integers, floats and strings; reading a key
// as another type gives the caller's default.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class BackgroundFileWriter;

class Preferences {
public:
    // Reads the file; a file that cannot be parsed is logged, kept beside
    // under another name, and the preferences start empty.
    void Load(const std::string& path);
    // The values of a preferences file's text; false (values empty, the reason in error) when unusable.
    bool Parse(const std::string& text, std::string* error = nullptr);
    const std::string& Path() const { return _path; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    bool Save();
    // While deferred, changes stay in memory until Flush(): counters that move
    // with every placement are written together with the board instead of
    // with a disk flush of their own each time.
    void SetDeferredWrites(bool deferred) { _deferred = deferred; }
    // Writes when something changed since the last write.
    bool Flush() { return !_dirty || Save(); }
    // Writes go through the worker from now on (a failure is logged once known);
    // nullptr: at once.
    void SetBackgroundWriter(BackgroundFileWriter* writer) { _writer = writer; }

private:
    std::string _path;
    void Changed();

    nlohmann::json _values = nlohmann::json::object();
    bool _deferred = false;
    bool _dirty = false;
    BackgroundFileWriter* _writer = nullptr;
};

}  // namespace engine
