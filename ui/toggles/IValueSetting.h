#pragma once

#include "engine/events/Event.h"
#include "ui/views/BaseUiView.h"

namespace ui::toggles {

// A setting that reports its new value with itself.
template <typename TValue>
class IValueSetting {
public:
    virtual ~IValueSetting() = default;
    virtual engine::Event<IValueSetting&, TValue>& ValueChanged() = 0;
    virtual TValue Value() const = 0;
};

// A setting view: subscribed to its own controls while enabled.
template <typename TValue>
class BaseValueSettingView : public views::BaseUiView, public IValueSetting<TValue> {
public:
    virtual void SetValue(TValue value) = 0;

protected:
    virtual void Subscribe(bool subscribe) = 0;
    void OnEnabled() override { Subscribe(true); }
    void OnDisabled() override { Subscribe(false); }
};

}  // namespace ui::toggles
