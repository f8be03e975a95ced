#pragma once

namespace engine::ui {

class Element;

// A part attached to an element (image, text, button...). Widgets live exactly as long as
// their element; a disabled widget neither draws nor receives events.
class Widget {
public:
    Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    virtual ~Widget() = default;

    Element& Owner() const { return *owner_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled and its element active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Seconds of unscaled time, once a frame from Canvas::Update.
    virtual void Update(float /*deltaSeconds*/) {}
    // Before drawing, for state that depends on others (selectable tints).
    virtual void PrepareDraw() {}

protected:
    // After the element is set, so widgets can look at their neighbours.
    virtual void OnAttached() {}

private:
    friend class Element;
    Element* owner_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine::ui
