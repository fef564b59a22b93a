#pragma once
// What the game tells the advertisement manager about its moments: whether
// a due interstitial may open now, without cutting into anything the player
// is doing, and that one did open.
namespace game {

class IInterAdBreak {
public:
    virtual ~IInterAdBreak() = default;
    virtual bool IsInterAdBreak() const = 0;
    virtual void OnInterAdOpened() = 0;
};

}  // namespace game
