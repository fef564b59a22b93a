/*
 * Ties a label to the language event for as long as it is enabled: enabling writes the text and
 * adds one handler, and disabling or destroying removes it.
 */
#include "texts/LocalizedText.h"

#include "engine/GameObject.h"
#include "engine/UiText.h"
#include "texts/Language.h"

namespace texts {

void LocalizedText::OnEnable() {
    Apply();
    // Zero means not subscribed, so enabling twice in a row still leaves one handler.
    if (_subscription) return;
    engine::Ref<LocalizedText> self(this);
    _subscription = LanguageChanged().Add([self](const void*, const engine::EventArgs&) {
        if (LocalizedText* label = self.Get()) label->Apply();
    });
}

void LocalizedText::OnDisable() { Unsubscribe(); }
void LocalizedText::OnDestroy() { Unsubscribe(); }

void LocalizedText::Unsubscribe() {
    if (_subscription) LanguageChanged().Remove(_subscription);
    _subscription = 0;
}

void LocalizedText::Apply() {
    // Count, the default id, names no text; the label keeps what it shows.
    if (id == TextId::Count) return;
    if (auto* label = gameObject().GetComponent<engine::UiText>()) label->text = Get(id);
}

}  // namespace texts
