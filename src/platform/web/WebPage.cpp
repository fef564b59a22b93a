/*
 * Joins the C++ side to the page's script through small JavaScript functions. Strings go out as C
 * pointers that the script reads at once, and come back as malloc'd UTF-8 buffers that the C++
 * side copies and frees. Visibility runs the other way: browser events call an exported C
 * function, which passes them on to the one listener held in g_visibility.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

namespace platform {
namespace {

std::function<void(bool)> g_visibility;

EM_JS(void, PageNotice, (const char* text), {
    if (Module.hexvaleNotice) Module.hexvaleNotice(UTF8ToString(text));
});

EM_JS(void, PageFatal, (const char* text), {
    if (Module.hexvaleFatal) Module.hexvaleFatal(UTF8ToString(text));
});

// Returns memory from _malloc that the caller must free; the extra byte is for the terminating
// zero. Without a query the text is empty, not null.
EM_JS(char*, PageQuery, (), {
    var text = (typeof location !== 'undefined' && location.search) ? location.search : "";
    var size = lengthBytesUTF8(text) + 1;
    var memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});

EM_JS(char*, PageLanguages, (), {
    var list = (typeof navigator !== 'undefined' && navigator.languages && navigator.languages.length)
                   ? navigator.languages : [(typeof navigator !== 'undefined' && navigator.language) || ""];
    var text = Array.prototype.join.call(list, "\n");
    var size = lengthBytesUTF8(text) + 1;
    var memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});

// pageshow counts only when persisted, meaning the page came back from the browser's back-forward
// cache, so an ordinary first load reports nothing.
EM_JS(void, PageListenVisibility, (), {
    var tell = function(visible) { _hexvale_page_visible(visible ? 1 : 0); };
    document.addEventListener('visibilitychange', function() { tell(document.visibilityState === 'visible'); });
    window.addEventListener('pagehide', function() { tell(false); });
    window.addEventListener('pageshow', function(e) { if (e.persisted) tell(true); });
});

EM_JS(void, PageMark, (const char* name), {
    var key = UTF8ToString(name);
    window[key] = performance.now();
    console.log('hexvale: ' + key + ' ' + Math.round(window[key]));
});

// Undoes form encoding: "a+b%21" becomes "a b!". A percent sign without two characters after it is
// copied as it stands.
std::string Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace
}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void hexvale_page_visible(int visible) {
    if (platform::g_visibility) platform::g_visibility(visible != 0);
}

namespace platform {

void WebPage::ShowNotice(const std::string& text) { PageNotice(text.c_str()); }
void WebPage::ShowFatal(const std::string& text) { PageFatal(text.c_str()); }
void WebPage::Mark(const char* name) { PageMark(name); }

std::vector<std::string> WebPage::QueryArguments() {
    char* raw = PageQuery();
    std::string query = raw;
    std::free(raw);
    if (!query.empty() && query.front() == '?') query.erase(0, 1);
    std::vector<std::string> words;
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        // The split comes before the decoding, so an encoded & or = inside a value survives:
        // "name=a%26b" gives "--name" and "a&b".
        const std::string pair = query.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        // Only the first = separates, so "a=b=c" gives the value "b=c". "a=" gives an empty word
        // after "--a", while "a" alone gives no second word.
        const size_t equals = pair.find('=');
        words.push_back("--" + Decode(pair.substr(0, equals)));
        if (equals != std::string::npos) words.push_back(Decode(pair.substr(equals + 1)));
    }
    return words;
}

std::vector<std::string> WebPage::PreferredLanguages() {
    char* raw = PageLanguages();
    const std::string text = raw;
    std::free(raw);
    std::vector<std::string> languages;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Drops empty entries, so a browser that names no language yields an empty list.
        if (end > start) languages.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return languages;
}

void WebPage::OnVisibilityChange(std::function<void(bool visible)> listener) {
    // Tested before the assignment: replacing one listener with another must not add the browser
    // events again, or each change would be reported twice.
    const bool first = !g_visibility;
    g_visibility = std::move(listener);
    if (first) PageListenVisibility();
}

}  // namespace platform
