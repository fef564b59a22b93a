/*
 * Links tab buttons to their group and switches pages. Building a button hooks its control, whose
 * tap calls the pointer methods; these pass the button to the group, which records the selection
 * and calls back to show one page and hide the rest. BuildButton has to run first, since without a
 * group the pointer methods do nothing.
 */
#include "popups/Tabs.h"

namespace brenvo_core {

void TabGroupBase::BuildButtons() {
    // Each button learns its group before the first one is selected. If the first slot is empty,
    // nothing is selected and the pages stay as they were.
    for (auto& b : tabButtonList)
        if (b) b->BuildButton(*this);
    if (!tabButtonList.empty() && tabButtonList.front()) OnTabDown(*tabButtonList.front());
}

// Also reaches pages that are hidden already. With three tabs, one tap resets on down and on up,
// so OnPageClosed runs twice on each of the other two pages and must tolerate repeats.
void TabGroupBase::ResetButtons() {
    for (auto& b : tabButtonList)
        if (b && b.Get() != _selectedTabButton.Get()) b->DeActiveButton();
}

void TabGroupBase::OnTabEnter(TabButtonBase& b) {
    ResetButtons();
    if (!_selectedTabButton || _selectedTabButton.Get() != &b) b.EnableHighlightButton();
}

void TabGroupBase::OnTabExit(TabButtonBase& b) {
    ResetButtons();
    b.DisableHighlightButton();
}

void TabGroupBase::OnTabDown(TabButtonBase& b) {
    _selectedTabButton = &b;  // before the reset, so every other page closes
    ResetButtons();
    b.ActivateButton();
}

void TabGroupBase::OnTabUp(TabButtonBase&) { ResetButtons(); }

void TabButtonBase::BuildButton(TabGroupBase& tabGroupBase) {
    _tabGroupBase = &tabGroupBase;
    _button = GetComponent<engine::UiButton>();
    // The handler id doubles as a flag: building again does not add a second handler, which would
    // make each tap count twice.
    if (_button && !_click)
        _click = _button->onClick.Add([this](const void*, const engine::EventArgs&) {
            OnPointerDown();
            OnPointerUp();
            OnPointerClick();
        });
}

void TabButtonBase::OnDestroy() {
    // The handler captures this, so it must not stay on the control after the tab button is gone.
    if (_button && _click) _button->onClick.Remove(_click);
}

void TabButtonBase::OnPointerClick() {
    if (_tabGroupBase) _tabGroupBase->OnTabClicked(*this);
}
void TabButtonBase::OnPointerEnter() {
    if (_tabGroupBase) _tabGroupBase->OnTabEnter(*this);
}
void TabButtonBase::OnPointerExit() {
    if (_tabGroupBase) _tabGroupBase->OnTabExit(*this);
}
void TabButtonBase::OnPointerDown() {
    if (_tabGroupBase) _tabGroupBase->OnTabDown(*this);
}
void TabButtonBase::OnPointerUp() {
    if (_tabGroupBase) _tabGroupBase->OnTabUp(*this);
}

void TabButtonBase::ActivateButton() {
    if (!tabPage) return;
    // The page is made active before its opened hook runs; closing mirrors this, with the hook
    // ahead of the hiding.
    tabPage->gameObject().SetActive(true);
    tabPage->OnPageOpened();
}

void TabButtonBase::DeActiveButton() {
    if (!tabPage) return;
    tabPage->OnPageClosed();
    tabPage->gameObject().SetActive(false);
}

void UpgradeTabButton::ActivateButton() {
    // The base returns early without a page, but the look below is still applied.
    TabButtonBase::ActivateButton();
    if (auto* image = GetComponent<engine::UiImage>()) {
        image->sprite = activeSprite;
        image->color = activeColor;
    }
}

void UpgradeTabButton::DeActiveButton() {
    TabButtonBase::DeActiveButton();
    if (auto* image = GetComponent<engine::UiImage>()) {
        image->sprite = deActiveSprite;
        image->color = deActiveColor;
    }
}

}  // namespace brenvo_core
