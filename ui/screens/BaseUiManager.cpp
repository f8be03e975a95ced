/*
 * Switches a scene between panels in two steps: SwitchToPanel closes the other active panels, and
 * the target opens once none of them is still in transition. inTransition_ spans the time between
 * and makes further switch requests drop out. Each closing panel's Closed event leads to
 * CheckClosingTransitionEnd, which decides whether OpenCurrentPanel may run.
 */
#include "ui/screens/BaseUiManager.h"

#include <algorithm>

namespace ui::screens {

namespace {

using PanelPtr = BaseUiManager::PanelPtr;

void AddUnique(std::vector<PanelPtr>& set, const PanelPtr& panel) {
    if (panel && std::find(set.begin(), set.end(), panel) == set.end()) set.push_back(panel);
}

}  // namespace

BaseUiManager::BaseUiManager(PanelPtr initialPanel)
    : initialPanel_(initialPanel), currentPanel_(std::move(initialPanel)) {}

BaseUiManager::~BaseUiManager() = default;

void BaseUiManager::AddPanel(PanelPtr panel) { AddUnique(panelControllers_, panel); }

void BaseUiManager::Initialize() { Subscribe(true); }

// The initial panel is already the current one, so this first switch adds no history entry, yet it
// still raises CurrentPanelChanged and opens the panel.
void BaseUiManager::PostInitialize() { SwitchToPanel(initialPanel_, true, true); }

void BaseUiManager::Dispose() {
    Subscribe(false);
    closedConnections_.clear();
    for (const PanelPtr& panel : std::vector<PanelPtr>(panelControllers_)) panel->Cleanup();
}

void BaseUiManager::SwitchToPanel(const PanelPtr& panelToActivate, bool closeOverlays, bool saveToHistory) {
    if (inTransition_ || !panelToActivate) return;
    inTransition_ = true;
    transitioningPanels_.clear();
    closedConnections_.clear();

    if (panelToActivate != currentPanel_) {
        if (saveToHistory && currentPanel_) panelHistory_.push_back(currentPanel_);
        currentPanel_ = panelToActivate;
    }
    // Kept alive through the handlers, which may switch again.
    const PanelPtr current = currentPanel_;
    CurrentPanelChanged(*current);

    if (closeOverlays) {
        for (const PanelPtr& overlay : std::vector<PanelPtr>(ActiveOverlays)) AddUnique(transitioningPanels_, overlay);
    }
    for (const PanelPtr& panel : std::vector<PanelPtr>(panelControllers_)) {
        if (panel != panelToActivate && panel->Active()) AddUnique(transitioningPanels_, panel);
    }
    const std::vector<PanelPtr> closing = transitioningPanels_;
    for (const PanelPtr& panel : closing) {
        // Every subscription is made before the first panel is told to close, because a screen
        // without animation raises Closed inside SetActive.
        closedConnections_.push_back(
            {panel.get(), panel->Closed().Connect([this](IPanelController& p) { CheckClosingTransitionEnd(&p); })});
    }
    for (const PanelPtr& panel : closing) panel->SetActive(false);
    // Covers the case where nothing had to close, since no Closed event would then open the
    // target.
    CheckClosingTransitionEnd(nullptr);
}

void BaseUiManager::CheckClosingTransitionEnd(IPanelController* closedPanel) {
    if (closedPanel) {
        for (auto& [panel, connection] : closedConnections_) {
            // Disconnected but not erased, which keeps this loop's iterators valid.
            if (panel == closedPanel) connection.Disconnect();
        }
    }
    // Copy: a panel that opens may start the next switch, which refills the set.
    const std::vector<PanelPtr> closing = transitioningPanels_;
    const bool anyInTransition =
        std::any_of(closing.begin(), closing.end(), [](const PanelPtr& p) { return p->InTransition(); });
    if (!anyInTransition) OpenCurrentPanel();
}

void BaseUiManager::OpenCurrentPanel() {
    // Cleared before the panel opens, so its handlers can start the next switch. This can run more
    // than once per switch; BasePanelController ignores a repeated SetActive(true).
    inTransition_ = false;
    const PanelPtr current = currentPanel_;
    if (current) current->SetActive(true);
}

void BaseUiManager::GoBack() {
    if (panelHistory_.empty()) return;
    // Popped before the switch looks at the transition flag: during a switch the entry is
    // lost and nothing switches.
    const PanelPtr previous = panelHistory_.back();
    panelHistory_.pop_back();
    // Going back is not recorded: with history A, B and current C, B opens and only A remains.
    SwitchToPanel(previous, true, false);
}

void BaseUiManager::OpenOverlayPanel(const PanelPtr& panel) {
    if (!panel) return;
    AddUnique(ActiveOverlays, panel);
    panel->SetActive(true);
}

void BaseUiManager::CloseOverlayPanel(const PanelPtr& panel) {
    if (!panel) return;
    std::erase(ActiveOverlays, panel);
    panel->SetActive(false);
}

}  // namespace ui::screens
