/*
 * Each late update compares the label's text with the last one handled here: a difference is a new
 * value to count to or show, otherwise a running count advances.
 */
#include "content/CountUpLabel.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Engine.h"

namespace content {
namespace {

bool ParseNumber(const std::string& text, long long& out) {
    // Eighteen characters always fit a long long, so strtoll cannot overflow.
    if (text.empty() || text.size() > 18) return false;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (!end || *end != '\0') return false;
    out = value;
    return true;
}

}  // namespace

void CountUpLabel::LateUpdate() {
    engine::UiText* text = label.Get();
    if (!text) return;
    if (engine::UiElement* mark = icon.Get(); mark && mark->Enabled() == text->text.empty())
        mark->SetEnabled(!text->text.empty());
    if (text->text != _shown) {  // set from outside: a new value
        long long value = 0;
        const bool number = ParseNumber(text->text, value);
        // A count under way restarts from the number on show: at 40 on the way to 100, a new 150
        // counts from 40.
        if (number && _hasValue && value > _value) {
            _from = _value;
            _to = value;
            _elapsed = 0;
            _counting = true;
        } else {
            _counting = false;
            _shown = text->text;
            _hasValue = number;
            _value = value;
            return;
        }
    }
    if (!_counting) return;
    _elapsed += engine::Engine::Current().Time().DeltaTime();
    const float t = std::min(1.0f, _elapsed / kSeconds);
    // Halfway in time gives 1 - 0.5 * 0.5 = 0.75, so 100 to 200 shows 175.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // fast first, settling on the value
    _value = t >= 1.0f ? _to : _from + static_cast<long long>(static_cast<double>(_to - _from) * eased);
    _counting = t < 1.0f;
    text->text = std::to_string(_value);
    // Remembered so the next update doesn't take this text for an outside change.
    _shown = text->text;
}

}  // namespace content
