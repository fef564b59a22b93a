#pragma once
// Which catalogue the player reads: the device's language unless they chose
// one in the settings panel (kept in the preferences under kPreferenceKey).
// Only what is shown changes with it: analytics, remote keys and the save do not.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "texts/Catalogue.h"

namespace engine {
class Preferences;
}

namespace texts {

enum class Language { Chinese, English };

inline constexpr const char* kPreferenceKey = "hexvale_language";

// "zh-CN" or "en".
const char* LanguageTag(Language language);
// A locale name or a BCP 47 tag ("zh_CN.UTF-8", "zh-Hans-CN", "en-GB"): the
// language with a catalogue; none for "C", "POSIX", an empty or unknown one.
std::optional<Language> LanguageFromTag(std::string_view tag);
// The first of the device's preferred languages that names one; another
// language (French, say) reads English; nothing at all reads the reference, Chinese.
Language DeviceLanguage(const std::vector<std::string>& preferred);
// The desktop's preferred languages: LC_ALL, else LC_MESSAGES, else LANG.
std::vector<std::string> LocaleLanguages();

// The stored choice, else the device's language.
Language ChosenLanguage(const engine::Preferences& preferences, Language device);
void StoreLanguage(engine::Preferences& preferences, Language language);

const Catalogue& CatalogueFor(Language language);

// The language shown now (Chinese until set); setting another raises LanguageChanged().
Language CurrentLanguage();
void SetLanguage(Language language);
engine::Event<>& LanguageChanged();

// The text of `id` in the current language.
const std::string& Get(TextId id);
// The id whose reference (Chinese) text is `reference`: the game's fixed
// texts travel through its code as their reference text.
std::optional<TextId> ReferenceId(const std::string& reference);
// `reference` in the current language; a text that is no reference text stays as it is.
std::string InCurrentLanguage(const std::string& reference);
// The text with "{0}", "{1}", ... replaced by the arguments.
std::string Format(TextId id, const std::vector<std::string>& args);

}  // namespace texts
