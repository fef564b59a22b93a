/*
 * Makes a click on the button of the same object play the interface sound, then flip the game
 * between Chinese and English.
 */
#include "framework/LanguageButton.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UiButton.h"
#include "framework/AudioClipHelper.h"
#include "framework/AudioManager.h"
#include "framework/Singleton.h"
#include "texts/Language.h"

namespace game {

void LanguageButton::Awake() {
    auto* button = gameObject().GetComponent<engine::UiButton>();
    if (!button) return;
    engine::Ref<LanguageButton> self(this);
    // The handler keeps a Ref and resolves it at each click; if that gives null, the sound still
    // plays but the language stays.
    button->onClick.Add([self](const void*, const engine::EventArgs&) {
        brenvo_core::PlayUIOrLog(brenvo_core::Singleton::Get<brenvo_core::AudioManager>(),
                                 brenvo_core::AudioClipHelper::ButtonUI);
        if (LanguageButton* language = self.Get()) language->Press();
    });
}

void LanguageButton::Press() {
    // Only Chinese leads to English; any other current language leads to Chinese.
    const texts::Language next =
        texts::CurrentLanguage() == texts::Language::Chinese ? texts::Language::English : texts::Language::Chinese;
    texts::StoreLanguage(engine::Engine::Current().Preferences(), next);
    texts::SetLanguage(next);
}

}  // namespace game
