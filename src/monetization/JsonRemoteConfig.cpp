/*
 * Loads a JSON object of settings from a web address, a file or the default data file, and answers
 * typed lookups from it. Load fetches the text and Parse checks it; a failure in either is logged
 * and yields a config without values instead of an error to the caller. Each getter goes through
 * Find with a type test, so an absent or unsuitable value gives the default that the caller passed
 * in.
 */
#include "monetization/JsonRemoteConfig.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/FileSystem.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/WebRequests.h"

namespace sdk {
namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}


bool FitsString(const nlohmann::json& v) { return v.is_string(); }
bool FitsBool(const nlohmann::json& v) { return v.is_boolean(); }
// The range is tested as a double, before GetFloat narrows it: 1e39 is refused, while 0.1 passes
// and is merely rounded. Whole numbers pass too.
bool FitsFloat(const nlohmann::json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}
// The parser stores non-negative integers as unsigned, so those are compared unsigned first; read
// as signed, a huge one could turn negative and pass. 3000000000 is refused, and so is 2.0, which
// is stored as a floating-point number.
bool FitsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    const std::int64_t i = v.get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}
bool FitsLong(const nlohmann::json& v) {
    // The library counts unsigned values as integers too, so without this branch one above the
    // signed 64-bit maximum would be accepted below.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return v.is_number_integer();
}

std::shared_ptr<JsonRemoteConfig> Defaults(const std::string& source, const std::string& why) {
    engine::Log::Error("remote config " + source + " " + why + "; using the built-in defaults");
    return std::make_shared<JsonRemoteConfig>();
}

}  // namespace

JsonRemoteConfig::JsonRemoteConfig(nlohmann::json values, std::string source)
    : _values(std::move(values)), _source(std::move(source)) {}

bool JsonRemoteConfig::IsUrl(const std::string& source) {
    return StartsWithNoCase(source, "http://") || StartsWithNoCase(source, "https://");
}

// An empty source means the default data file, and its absence is normal: it gives an empty config
// with no error logged. A file named explicitly must be readable. The web fetch blocks the caller
// until it is answered or times out.
std::shared_ptr<JsonRemoteConfig> JsonRemoteConfig::Load(const std::string& source, engine::WebRequests& web) {
    if (source.empty()) {
        const std::string path = engine::DataFolder::File(kDataFileName);
        if (!engine::FileSystem::Exists(path)) return std::make_shared<JsonRemoteConfig>();
        return Load(path, web);
    }
    if (IsUrl(source)) {
        // Messages use this form of the address instead of the raw source, and Parse keeps it as
        // the name that Find logs later.
        const std::string shown = web.UrlForLog(source);
        engine::WebRequest request;
        request.url = source;
        request.timeoutSeconds = kFetchTimeoutSeconds;
        const engine::WebResponse response = web.SendAndWait(request);
        if (!response.ok) {
            // A status of 0 means there is no HTTP status to show, so the request's own error text
            // is used.
            const std::string why = response.status != 0 ? "HTTP status " + std::to_string(response.status)
                                                          : response.error;
            return Defaults(shown, "could not be fetched (" + why + ")");
        }
        return Parse(response.body, shown);
    }
    std::string error;
    const auto text = engine::FileSystem::ReadAllText(source, &error);
    if (!text) return Defaults(source, "cannot be read (" + error + ")");
    return Parse(*text, source);
}

std::shared_ptr<JsonRemoteConfig> JsonRemoteConfig::Parse(const std::string& text, const std::string& source) {
    std::string tooDeep;
    // The depth is checked on the raw text, before a value tree is built; dump() in Find would
    // later walk nested values recursively.
    if (!engine::JsonNestingWithin(text, engine::kMaxJsonDepth, &tooDeep)) return Defaults(source, "cannot be parsed: " + tooDeep);
    nlohmann::json values;
    try {
        values = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number too large for a double
        // what() is "[json.exception.parse_error.N] parse error at line L, column C: ..."
        std::string why = e.what();
        const size_t tagEnd = why.find("] ");
        if (tagEnd != std::string::npos) why = why.substr(tagEnd + 2);
        return Defaults(source, "cannot be parsed: " + why);
    }
    // A list or a bare number is valid JSON but has no keys to look up.
    if (!values.is_object()) return Defaults(source, "is not a JSON object of key to value");
    engine::Log::Info("remote config: " + std::to_string(values.size()) + " values from " + source);
    return std::make_shared<JsonRemoteConfig>(std::move(values), source);
}

// Null means the caller's default applies: silently for an absent key, with a logged error for an
// unsuitable value, repeated at each read. Otherwise the pointer leads into _values and must not
// outlive this object.
const nlohmann::json* JsonRemoteConfig::Find(const std::string& key, bool (*fits)(const nlohmann::json&),
                                             const char* typeName) const {
    auto it = _values.find(key);
    if (it == _values.end()) return nullptr;
    if (!fits(*it)) {
        std::string shown = it->dump();
        // Keeps the logged value to 40 characters: a longer one is cut to 37 plus the three dots.
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
        engine::Log::Error("remote config value \"" + key + "\" from " + _source + " is " + shown + " (" +
                           it->type_name() + "), not a " + typeName + "; using the default");
        return nullptr;
    }
    return &*it;
}

std::string JsonRemoteConfig::GetString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json* v = Find(key, FitsString, "string");
    return v ? v->get<std::string>() : defaultValue;
}

float JsonRemoteConfig::GetFloat(const std::string& key, float defaultValue) {
    const nlohmann::json* v = Find(key, FitsFloat, "float");
    return v ? static_cast<float>(v->get<double>()) : defaultValue;
}

int JsonRemoteConfig::GetInt(const std::string& key, int defaultValue) {
    const nlohmann::json* v = Find(key, FitsInt, "32-bit integer");
    // Reading as 64 bits first suits both signed and unsigned storage; FitsInt has already made
    // sure the narrowing loses nothing.
    return v ? static_cast<int>(v->get<std::int64_t>()) : defaultValue;
}

std::int64_t JsonRemoteConfig::GetLong(const std::string& key, std::int64_t defaultValue) {
    const nlohmann::json* v = Find(key, FitsLong, "64-bit integer");
    return v ? v->get<std::int64_t>() : defaultValue;
}

bool JsonRemoteConfig::GetBool(const std::string& key, bool defaultValue) {
    const nlohmann::json* v = Find(key, FitsBool, "bool");
    return v ? v->get<bool>() : defaultValue;
}

}  // namespace sdk
