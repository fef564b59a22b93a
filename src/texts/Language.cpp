/*
 * Chooses the game's language and serves its texts. A stored preference wins over the device's
 * language, and the result is passed to SetLanguage, whose state the later lookups read. Get takes
 * a text by id, InCurrentLanguage goes from a Chinese text back to its id first, and Format fills
 * numbered marks.
 */
#include "texts/Language.h"

#include <cctype>
#include <cstdlib>
#include <unordered_map>

#include "engine/Preferences.h"

namespace texts {
namespace {

struct State {
    Language current = Language::Chinese;
    engine::Event<> changed;
};

State& Current() {
    static State state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string out;
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const char* LanguageTag(Language language) { return language == Language::English ? "en" : "zh-CN"; }

// Reads "en_US.UTF-8" and "EN-gb" alike as "en". An empty or other tag gives no value, so callers
// choose their own fallback.
std::optional<Language> LanguageFromTag(std::string_view tag) {
    // The language is the part before the region, script, encoding or modifier.
    const std::string name = Lower(tag.substr(0, tag.find_first_of("-_.@")));
    if (name == "zh") return Language::Chinese;
    if (name == "en") return Language::English;
    return std::nullopt;
}

// The first supported tag wins: {"fr", "zh-TW"} gives Chinese. If none is supported, a real
// language such as "fr" gives English, while an empty list or only "C" and "POSIX" gives Chinese.
Language DeviceLanguage(const std::vector<std::string>& preferred) {
    bool any = false;
    for (const std::string& tag : preferred) {
        if (std::optional<Language> language = LanguageFromTag(tag)) return *language;
        const std::string name = Lower(tag);
        any = any || !(name.empty() || name == "c" || name.rfind("c.", 0) == 0 || name == "posix");
    }
    return any ? Language::English : Language::Chinese;
}

std::vector<std::string> LocaleLanguages() {
    // The first variable that is set and not empty decides; later ones are not consulted.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return {value};
    }
    return {};
}

Language ChosenLanguage(const engine::Preferences& preferences, Language device) {
    const std::optional<Language> stored = LanguageFromTag(preferences.GetString(kPreferenceKey));
    return stored ? *stored : device;
}

void StoreLanguage(engine::Preferences& preferences, Language language) {
    preferences.SetString(kPreferenceKey, LanguageTag(language));
    preferences.Flush();  // a setting: kept at once, like the switches
}

const Catalogue& CatalogueFor(Language language) {
    return language == Language::English ? EnglishCatalogue() : ChineseCatalogue();
}

Language CurrentLanguage() { return Current().current; }

void SetLanguage(Language language) {
    if (Current().current == language) return;
    // Stored before the event is raised, so handlers that call Get already receive the new
    // language.
    Current().current = language;
    Current().changed.Raise(nullptr);
}

engine::Event<>& LanguageChanged() { return Current().changed; }

const std::string& Get(TextId id) { return CatalogueFor(CurrentLanguage()).Get(id); }

std::optional<TextId> ReferenceId(const std::string& reference) {
    static const std::unordered_map<std::string, TextId> ids = [] {
        std::unordered_map<std::string, TextId> map;
        for (int i = static_cast<int>(TextId::Count) - 1; i >= 0; --i)  // the first id of a repeated text wins
            map[ChineseCatalogue().Get(static_cast<TextId>(i))] = static_cast<TextId>(i);
        return map;
    }();
    const auto found = ids.find(reference);
    if (found == ids.end()) return std::nullopt;
    return found->second;
}

// A text that is not in the Chinese catalogue comes back unchanged.
std::string InCurrentLanguage(const std::string& reference) {
    const std::optional<TextId> id = ReferenceId(reference);
    return id ? Get(*id) : reference;
}

std::string Format(TextId id, const std::vector<std::string>& args) {
    std::string text = Get(id);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes after the inserted text, so an argument that contains its own mark
        // cannot loop forever.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
            text.replace(at, mark.size(), args[i]);
    }
    return text;
}

}  // namespace texts
