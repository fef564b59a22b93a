#pragma once
// Keeps the label on its object showing one catalogue text: set when it is
// enabled and again whenever the language changes.
#include "engine/Component.h"
#include "engine/Event.h"
#include "texts/TextId.h"

namespace texts {

class LocalizedText : public engine::Component {
public:
    TextId id = TextId::Count;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Shows the current language's text on the object's label.
    void Apply();

private:
    void Unsubscribe();
    engine::HandlerId _subscription = 0;
};

}  // namespace texts
