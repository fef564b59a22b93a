/*
 * Turns one JSON text into a table of typed settings that can always be asked, even when loading
 * went wrong. Load chooses between a web address, a file path and the data folder's own file, and
 * hands the text to Parse. Parse first overwrites unreadable numbers so that the parser accepts
 * the rest, then drops the members that held them. Each getter pairs Find with one of the Fits
 * checks and returns the caller's default when Find gives null. Failures end in an empty
 * configuration rather than a null pointer or an exception.
 */
#include "monetization/JsonRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/WebRequests.h"

namespace sdk {
namespace {

// Only `text` is lowered, so `prefix` has to be given in lower case. A text shorter than the
// prefix does not match.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// "scheme:" as RFC 3986 writes it, of two letters or more (one letter is a drive).
bool HasScheme(const std::string& source) {
    const size_t colon = source.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(source[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(source[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// Covers more than a number's characters so that a faulty token is taken in one piece: "1.2.3",
// "NaN" and "-Infinity" each come out whole, as do true, false and null.
bool IsBareChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
}

// A JSON number (-?(0|[1-9]\d*)(\.\d+)?([eE][+-]?\d+)?) that a double holds.
bool ReadableNumber(const std::string& token) {
    size_t i = 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i;
        return i > from;
    };
    if (i < token.size() && token[i] == '-') ++i;
    // A leading zero ends the integer part. For "012" the scan therefore stops at index 1, and the
    // length test at the end refuses it.
    if (i < token.size() && token[i] == '0') ++i;
    else if (!digits()) return false;
    // The comma expression steps over the point before asking for digits, so "1." is refused while
    // "1.5" passes.
    if (i < token.size() && token[i] == '.' && (++i, !digits())) return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
        if (!digits()) return false;
    }
    // The whole token must be used up. The grammar alone would admit "1e999", but strtod gives
    // infinity for it, which the finite test turns away.
    return i == token.size() && std::isfinite(std::strtod(token.c_str(), nullptr));
}

// One overwritten token, kept so that Parse can drop its member and quote the original text in the
// log.
struct UnreadableNumber {
    std::string key;    // the top-level member it sits in, as written (quoted)
    std::string token;  // the text that is no number
};

// Writes "0" over every bare token that is no readable number (padded, so
// the parser's line and column of any other fault stay true) and says in
// which top-level member each one was: those members are dropped after the
// parse, every other one is kept.
std::vector<UnreadableNumber> BlankUnreadableNumbers(std::string& text) {
    std::vector<UnreadableNumber> found;
    int depth = 0;
    bool memberNameNext = false;
    std::string member;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            // Strings are stepped over whole, so digits or brackets inside them are not taken for
            // structure. A backslash skips two characters, which keeps an escaped quote from
            // ending the string; an unterminated one is clamped to the end of the text.
            size_t end = i + 1;
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, text.size());
            // Only the first string after the opening brace or a top-level comma is a name. The
            // flag is then cleared, so in {"a": "b"} the value "b" does not replace "a" as the
            // current member.
            if (depth == 1 && memberNameNext) {
                member = text.substr(i, end - i);
                memberNameNext = false;
            }
            i = end;
        } else if (c == '{' || c == '[') {
            if (++depth == 1) memberNameNext = c == '{';
            ++i;
        } else if (c == '}' || c == ']') {
            --depth;
            ++i;
        } else if (c == ',') {
            if (depth == 1) memberNameNext = true;
            ++i;
        } else if (IsBareChar(c)) {
            size_t end = i;
            while (end < text.size() && IsBareChar(text[end])) ++end;
            const std::string token = text.substr(i, end - i);
            if (token != "true" && token != "false" && token != "null" && !ReadableNumber(token)) {
                // Tokens inside nested objects or arrays are charged to the enclosing top-level
                // member, because that is the unit Parse removes.
                found.push_back({depth >= 1 ? member : std::string(), token});
                // The replacement has the token's exact length: "1.2.3" becomes a 0 and four
                // spaces. This also keeps `end` valid as the next position.
                text.replace(i, end - i, "0" + std::string(end - i - 1, ' '));
            }
            i = end;
        } else {
            ++i;
        }
    }
    return found;
}


bool FitsString(const nlohmann::json& v) { return v.is_string(); }
bool FitsBool(const nlohmann::json& v) { return v.is_boolean(); }
// Whole numbers are accepted too. The range is tested as a double, so 1e39, which a double holds
// but a float does not, is refused before GetFloat narrows it.
bool FitsFloat(const nlohmann::json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}
// The parser stores non-negative integers as unsigned, so that case is tested first and against
// the upper limit only. 3000000000 is refused, and so is 5.0, which is stored as a floating-point
// value.
bool FitsInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    const std::int64_t i = v.get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}
// is_number_integer is also true for unsigned values, so those must be compared with the signed
// maximum first: 9223372036854775808 would otherwise pass and not fit.
bool FitsLong(const nlohmann::json& v) {
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return v.is_number_integer();
}

// Common exit for failures logged as errors; the result is an empty configuration, so callers need
// no null check.
std::shared_ptr<JsonRemoteConfig> Defaults(const std::string& source, const std::string& why) {
    engine::Log::Error("remote config " + source + " " + why + "; using the built-in defaults");
    return std::make_shared<JsonRemoteConfig>();
}

}  // namespace

JsonRemoteConfig::JsonRemoteConfig(nlohmann::json values, std::string source)
    : _values(std::move(values)), _source(std::move(source)) {}

bool JsonRemoteConfig::IsUrl(const std::string& source) { return HasScheme(source); }

std::shared_ptr<JsonRemoteConfig> JsonRemoteConfig::Load(const std::string& source, engine::WebRequests& web) {
    if (source.empty()) {
        const std::string path = engine::DataFolder::File(kDataFileName);
        // A missing default file is an ordinary start and is not logged, whereas a path given
        // explicitly that cannot be read is an error.
        if (!engine::FileSystem::Exists(path)) return std::make_shared<JsonRemoteConfig>();
        return Load(path, web);
    }
    if (IsUrl(source)) {
        // From here on messages use only this form of the address, and Parse receives it as the
        // source name as well.
        const std::string shown = web.UrlForLog(source);
        if (!StartsWithNoCase(source, "http:") && !StartsWithNoCase(source, "https:"))
            return Defaults(shown, "is not an http or https address");
        engine::WebRequest request;
        request.url = source;
        request.timeoutSeconds = kFetchTimeoutSeconds;
        request.maxBodyBytes = kMaxTextBytes;
        request.maxRedirects = kMaxRedirects;
        const engine::WebResponse response = web.SendAndWait(request);
        // Tested before `ok` so that an oversized answer gets its own message, logged as a warning
        // instead of an error.
        if (response.bodyTooLong) {
            engine::Log::Warning("remote config " + shown + " sent more than " + std::to_string(kMaxTextBytes) +
                                 " bytes; using the built-in defaults");
            return std::make_shared<JsonRemoteConfig>();
        }
        if (!response.ok) {
            // Status 0 means there is no HTTP status to report, so the request's own error text is
            // shown instead.
            const std::string why = response.status != 0 ? "HTTP status " + std::to_string(response.status)
                                                          : response.error;
            return Defaults(shown, "could not be fetched (" + why + ")");
        }
        return Parse(response.body, shown);
    }
    std::string error;
    const auto text = engine::FileSystem::ReadAllText(source, &error, kMaxTextBytes);
    if (!text) return Defaults(source, "cannot be read (" + error + ")");
    return Parse(*text, source);
}

std::shared_ptr<JsonRemoteConfig> JsonRemoteConfig::Parse(const std::string& original, const std::string& source) {
    std::string tooDeep;
    // Depth is checked on the untouched text before the scan and the parser run.
    if (!engine::JsonNestingWithin(original, engine::kMaxJsonDepth, &tooDeep))
        return Defaults(source, "cannot be parsed: " + tooDeep);
    std::string text = original;
    const std::vector<UnreadableNumber> unreadable = BlankUnreadableNumbers(text);
    nlohmann::json values;
    try {
        values = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number too large for a double
        // what() is "[json.exception.parse_error.N] parse error at line L, column C: ..."
        std::string why = e.what();
        // Cuts the library's bracketed tag, so the log line starts at "parse error at line ...".
        const size_t tagEnd = why.find("] ");
        if (tagEnd != std::string::npos) why = why.substr(tagEnd + 2);
        return Defaults(source, "cannot be parsed: " + why);
    }
    // An array or a lone value is valid JSON but has no keys to look up.
    if (!values.is_object()) return Defaults(source, "is not a JSON object of key to value");
    for (const UnreadableNumber& bad : unreadable) {
        const nlohmann::json name = nlohmann::json::parse(bad.key, nullptr, false);
        const std::string key = name.is_string() ? name.get<std::string>() : bad.key;
        // The whole member goes, since it now holds an invented 0: for {"a": [1, 1.2.3]} all of
        // "a" is removed. A second bad token in the same member erases nothing more but is still
        // logged.
        values.erase(key);
        std::string shown = bad.token.size() > 40 ? bad.token.substr(0, 37) + "..." : bad.token;
        engine::Log::Error("remote config value \"" + key + "\" from " + source + " is " + shown +
                           ", not a number that can be read; using the default");
    }
    engine::Log::Info("remote config: " + std::to_string(values.size()) + " values from " + source);
    return std::make_shared<JsonRemoteConfig>(std::move(values), source);
}

// The pointer refers into `_values`, so it must not outlive this object. An absent key is silent;
// a misfit is logged again at each read.
const nlohmann::json* JsonRemoteConfig::Find(const std::string& key, bool (*fits)(const nlohmann::json&),
                                             const char* typeName) const {
    auto it = _values.find(key);
    if (it == _values.end()) return nullptr;
    if (!fits(*it)) {
        // Long values are cut to 37 characters plus three dots, so one large object cannot flood
        // the log.
        std::string shown = it->dump();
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
    // FitsInt has already proved the range, so this cast loses nothing.
    return v ? static_cast<int>(v->get<std::int64_t>()) : defaultValue;
}

std::int64_t JsonRemoteConfig::GetLong(const std::string& key, std::int64_t defaultValue) {
    const nlohmann::json* v = Find(key, FitsLong, "64-bit integer");
    return v ? v->get<std::int64_t>() : defaultValue;
}

bool JsonRemoteConfig::GetBool(const std::string& key, bool defaultValue) {
    // Only true and false count; 0, 1 and "true" are misfits and give the default.
    const nlohmann::json* v = Find(key, FitsBool, "bool");
    return v ? v->get<bool>() : defaultValue;
}

}  // namespace sdk
