#pragma once

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

// An on/off switch; its graphic (a check mark) draws only while on. In a group, turning
// one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;

    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return group_; }
    // Null leaves the current group.
    void SetGroup(ToggleGroup* group);

    Graphic* CheckGraphic() const { return graphic_.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& event) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
    WidgetRef<Graphic> graphic_;
};

}  // namespace engine::ui
