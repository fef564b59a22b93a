#pragma once
// The settings panel's language button: a press shows the game in the next
// language and keeps that choice in the preferences, so the device's
// language no longer decides. Its caption names the language shown.
#include "engine/Component.h"

namespace game {

class LanguageButton : public engine::Component {
public:
    void Awake() override;
    // The next language after the current one, shown and stored.
    void Press();
};

}  // namespace game
