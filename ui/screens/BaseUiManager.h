#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "ui/screens/IPanelController.h"

namespace ui::screens {

// One scene's navigator: keeps exactly one current panel open, closes the others, keeps a
// back history and drops requests while a switch runs. Subclasses add their panels in
// their constructor and route their bus's requests to SwitchToPanel(panel, true, true).
//
// Its sets are walked over copies, so handlers may close panels or unsubscribe while it
// dispatches; panels are shared, so none is reached after it is gone.
class BaseUiManager : public engine::di::IInitializable,
                      public engine::di::IPostInitializable,
                      public engine::di::IDisposable {
public:
    using PanelPtr = std::shared_ptr<IPanelController>;

    explicit BaseUiManager(PanelPtr initialPanel);
    ~BaseUiManager() override;

    engine::Event<IPanelController&> CurrentPanelChanged;

    void Initialize() override;
    void PostInitialize() override;
    void Dispose() override;

    const PanelPtr& CurrentPanel() const { return currentPanel_; }
    std::size_t HistoryDepth() const { return panelHistory_.size(); }
    bool InTransition() const { return inTransition_; }
    const std::vector<PanelPtr>& PanelControllers() const { return panelControllers_; }

protected:
    virtual void Subscribe(bool /*subscribe*/) {}

    // Adds to the ordered set; a second add of the same panel does nothing.
    void AddPanel(PanelPtr panel);
    void SwitchToPanel(const PanelPtr& panelToActivate, bool closeOverlays, bool saveToHistory);
    void OpenOverlayPanel(const PanelPtr& panel);
    void CloseOverlayPanel(const PanelPtr& panel);
    void GoBack();

    std::vector<PanelPtr> ActiveOverlays;

private:
    void CheckClosingTransitionEnd(IPanelController* closedPanel);
    void OpenCurrentPanel();

    std::vector<PanelPtr> panelControllers_;
    PanelPtr initialPanel_;
    PanelPtr currentPanel_;
    std::vector<PanelPtr> panelHistory_;
    bool inTransition_ = false;
    std::vector<PanelPtr> transitioningPanels_;
    // One per member of the closing set, until it reports Closed.
    std::vector<std::pair<IPanelController*, engine::Connection>> closedConnections_;
};

}  // namespace ui::screens
