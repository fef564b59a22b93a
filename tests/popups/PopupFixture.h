#pragma once
// A popup manager on its own canvas in an empty scene on a 1080 x 1920 phone,
// serving small test popups built like the game's: a persistent one and a
// plain one. Frames are 0.05 s; the popups open in 0.35 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/PopupContent.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/Singleton.h"
#include "framework/PopupManager.h"

namespace popupstest {

using brenvo_core::PopupBase;
using brenvo_core::PopupManager;
using brenvo_core::PopupTemplate;
using brenvo_core::PopupType;

inline constexpr PopupType kPersistent = PopupType::PopupClaim;
inline constexpr PopupType kPlain = PopupType::Offer;
inline constexpr PopupType kOther = PopupType::MiniOffer;

// `setup` changes the popup's settings after the frame is built.
inline PopupTemplate TestTemplate(PopupType type, const std::string& name, bool persistent,
                                  std::function<void(PopupBase&)> setup = {}) {
    return {type, {name, [persistent, name, setup](engine::GameObject& root) {
                       auto& popup = root.AddComponent<PopupBase>();
                       popup.isPersistent = persistent;
                       popup.hasCloseButton = true;
                       content::BuildPopupFrame(popup, {600, 400}, name);
                       if (setup) setup(popup);
                   }}};
}

class PopupFixture : public ::testing::Test {
protected:
    PopupFixture() {
        brenvo_core::Singleton::RemoveAll();
        engine.GetScreen() = engine::Screen{1080, 1920, 160};
        engine.Scenes().Register("Test", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Test");
    }
    ~PopupFixture() override { brenvo_core::Singleton::RemoveAll(); }

    engine::Scene& scene() { return *engine.ActiveScene(); }

    PopupManager& MakeManager(std::vector<PopupTemplate> templates = {TestTemplate(kPersistent, "Keeper", true),
                                                                       TestTemplate(kPlain, "Plain", false),
                                                                       TestTemplate(kOther, "Other", false)}) {
        scene().BeginConstruction();
        engine::GameObject& object = scene().CreateObject("PopupManager");
        object.AddComponent<engine::Canvas>().sortOrder = content::kPopupCanvasSortOrder;
        auto& manager = object.AddComponent<PopupManager>();
        manager.popupBaseList = std::move(templates);
        scene().EndConstruction();
        return manager;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(0.05f);
    }
    // Long enough for any opening of the test popups to end.
    void Settle() { Frames(12); }

    // The names of the open popups, bottom to top.
    std::vector<std::string> OpenNames() const {
        std::vector<std::string> names;
        if (PopupManager* manager = PopupManager::Instance())
            for (PopupBase* popup : manager->ActivePopups()) names.push_back(popup->gameObject().Name());
        return names;
    }

    engine::LogCapture log;
    engine::Engine engine;
};

}  // namespace popupstest
