#pragma once
// Tab pages: a group of tab buttons, each showing its page; the last one
// pressed down is the selected one and every other page is hidden.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "board/UpgradeBase.h"

namespace brenvo_core {

enum class TabType { Player = 0, Water = 1, Dept = 2 };

class TabButtonBase;

class TabPageBase : public engine::Component {
public:
    virtual void BuildPage() {}
    virtual void OnPageOpened() {}
    virtual void OnPageClosed() {}
};

class UpgradeTabPage : public TabPageBase {
public:
    std::vector<UpgradeType> upgradeTypeList;
    engine::Ref<engine::GameObject> upgradeCardSpawnRoot;
    const std::vector<UpgradeType>& UpgradeTypeList() const { return upgradeTypeList; }
    engine::GameObject* UpgradeCardSpawnRoot() const { return upgradeCardSpawnRoot.Get(); }
};

class GenderTabPage : public TabPageBase {
public:
    engine::Ref<engine::GameObject> cardSpawnRoot;
    engine::GameObject* CardSpawnRoot() const { return cardSpawnRoot.Get(); }
};

class TabGroupBase : public engine::Component {
public:
    std::vector<engine::Ref<TabButtonBase>> tabButtonList;
    const std::vector<engine::Ref<TabButtonBase>>& TabButtonList() const { return tabButtonList; }
    TabButtonBase* SelectedTabButton() const { return _selectedTabButton.Get(); }

    void Awake() override { BuildButtons(); }
    virtual void BuildButtons();
    virtual void OnTabEnter(TabButtonBase& buttonBase);
    virtual void OnTabExit(TabButtonBase& buttonBase);
    virtual void OnTabDown(TabButtonBase& buttonBase);
    virtual void OnTabUp(TabButtonBase& buttonBase);
    virtual void OnTabClicked(TabButtonBase& /*buttonBase*/) {}
    virtual void ResetButtons();

private:
    engine::Ref<TabButtonBase> _selectedTabButton;
};

// A tap on the control reaches the group as down, up and click, in that order
// (a touch screen has no hovering, so enter and exit come only from code).
class TabButtonBase : public engine::Component {
public:
    engine::Ref<TabPageBase> tabPage;
    TabType currentTabType = TabType::Player;
    TabType CurrentTabType() const { return currentTabType; }
    engine::UiButton* Button() const { return _button.Get(); }
    TabGroupBase* TabGroup() const { return _tabGroupBase.Get(); }

    void OnDestroy() override;
    virtual void BuildButton(TabGroupBase& tabGroupBase);
    virtual void OnPointerClick();
    virtual void OnPointerEnter();
    virtual void OnPointerExit();
    virtual void OnPointerDown();
    virtual void OnPointerUp();
    virtual void ActivateButton();
    virtual void DeActiveButton();
    virtual void EnableHighlightButton() {}
    virtual void DisableHighlightButton() {}

private:
    engine::Ref<engine::UiButton> _button;
    engine::Ref<TabGroupBase> _tabGroupBase;
    engine::HandlerId _click = 0;
};

class UpgradeTabButton : public TabButtonBase {
public:
    std::string activeSprite;
    std::string deActiveSprite;
    // The renderer draws pictures as plain colours: these are the two looks.
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color deActiveColor{0.7f, 0.7f, 0.7f, 1};
    void ActivateButton() override;
    void DeActiveButton() override;
};

}  // namespace brenvo_core
