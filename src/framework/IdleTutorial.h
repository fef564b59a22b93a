#pragma once
// The framework's step gating for games with screens to unlock one by one:
// each `IdleTutorial` reports when its player has done it, and the
// `IdleTutorialManager` then opens and closes the objects listed for it. The
// board's own tutorial does not use it.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/IInitializable.h"

namespace brenvo_core {

class IdleTutorial : public engine::Component {
public:
    engine::Event<> OnTutorialComplete;

    virtual void Init() {}
    // The player has done what this tutorial asks.
    void TutorialComplete() { FireOnTutorialComplete(); }
    virtual void FireOnTutorialComplete() { OnTutorialComplete.Raise(this); }
};

struct IdleTutorialItem {
    engine::Ref<IdleTutorial> tutorial;
    std::vector<engine::Ref<engine::GameObject>> objectsToOpen;   // shown once the tutorial is done
    std::vector<engine::Ref<engine::GameObject>> objectsToClose;  // hidden once it is done
    std::vector<std::function<void()>> OnTutorialComplete;        // the editor's extra reactions
};

class IdleTutorialManager : public engine::Component, public IInitializable {
public:
    std::vector<IdleTutorialItem> tutorialItemList;

    // Hides every item's objects to open and starts listening to each tutorial.
    void Initialize() override;

private:
    void OnTutorialCompleted(const IdleTutorial* tutorial);

    std::unordered_map<const IdleTutorial*, const IdleTutorialItem*> _tutorialDict;
};

}  // namespace brenvo_core
