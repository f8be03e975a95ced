#pragma once

#include <type_traits>

#include "engine/events/Connection.h"
#include "engine/ui/Element.h"
#include "ui/screens/IPanelController.h"
#include "ui/screens/UIScreen.h"

namespace ui::screens {

// A plain controller of one screen. It re-raises the view's Shown and Closed as its own,
// and is subscribed to the view's widgets (Subscribe) exactly while active. The view is
// held weakly: a controller that outlives its screen does nothing.
template <typename TView>
class BasePanelController : public IPanelController {
    static_assert(std::is_base_of_v<UIScreen, TView>);

public:
    explicit BasePanelController(TView& view) : view_(&view) {
        connections_ += view.Shown.Connect([this](UIScreen&) { shown_(*this); });
        connections_ += view.Closed.Connect([this](UIScreen&) { closed_(*this); });
    }

    engine::Event<IPanelController&>& Shown() override { return shown_; }
    engine::Event<IPanelController&>& Closed() override { return closed_; }
    UIScreen* PanelView() const override { return view_.Get(); }
    bool Active() const override { return active_; }
    bool InTransition() const override {
        const TView* view = view_.Get();
        return view && (view->ShowingInProcess() || view->ClosingInProcess());
    }
    void Cleanup() override {
        if (active_) Subscribe(false);
    }
    void SetActive(bool active) final {
        if (active == active_) return;
        active_ = active;
        Activate(active);
        Subscribe(active);
    }

protected:
    TView* View() const { return view_.Get(); }
    virtual void Activate(bool active) {
        if (TView* view = view_.Get()) view->SetActive(active);
    }
    virtual void Subscribe(bool /*subscribe*/) {}

private:
    engine::ui::WidgetRef<TView> view_;
    engine::Event<IPanelController&> shown_;
    engine::Event<IPanelController&> closed_;
    engine::ConnectionList connections_;
    bool active_ = false;
};

}  // namespace ui::screens
