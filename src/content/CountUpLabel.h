#pragma once
// A number label that counts up to each new value over a short time instead
// of jumping, so a player sees a score grow. Whoever sets the label's text
// sets the value; this component only shows the numbers on the way there,
// from the frame after. A text that is not a number, or a smaller one, is
// shown at once.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UiElement.h"
#include "engine/UiText.h"

namespace content {

class CountUpLabel : public engine::Component {
public:
    static constexpr float kSeconds = 0.6f;

    engine::Ref<engine::UiText> label;
    engine::Ref<engine::UiElement> icon;  // optional: shown only while the label has a text

    void LateUpdate() override;
    bool IsCounting() const { return _counting; }

private:
    std::string _shown;  // what this component last put in the label, or saw there
    long long _from = 0, _to = 0, _value = 0;
    bool _hasValue = false;
    bool _counting = false;
    float _elapsed = 0;
};

}  // namespace content
