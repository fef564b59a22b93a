#pragma once
// The frame the banner advertisement sits in: a strip along the bottom of
// the game's canvas, shown while advertisements are on and the remote switch
// "mt_enable_banner_canvas" allows it. The network draws the banner itself.
#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class Banner : public engine::Component {
public:
    static bool EnableBannerCanvas();

    void Start() override;
    void OnDestroy() override;
    // Run through the manager's OnAdsDisabled: shown exactly while
    // advertisements are on; it then takes itself off the list.
    void DisableBanner();

private:
    engine::HandlerId _disabledHandler = 0;
    bool _listening = false;
};

}  // namespace game
