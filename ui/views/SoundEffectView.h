#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "ui/views/BaseUiView.h"

namespace ui::views {

// A sound an interface element asks for; the scene's ButtonSoundPlayer plays it.
class SoundEffectView : public BaseUiView {
public:
    engine::Event<SoundEffectView&> PlayRequest;
    // Played instead of the player's default clip when set.
    std::shared_ptr<const engine::audio::AudioClip> AudioClipOverride;
    float VolumeMultiplier = 1.0f;

    void Play() { PlayRequest(*this); }
};

// A button's click sound: every click of the button on its own element asks to play.
class ButtonSoundView final : public SoundEffectView {
public:
    // Takes the button on its own element; call once the element has it.
    void BindButton();

private:
    engine::Connection click_;
};

}  // namespace ui::views
