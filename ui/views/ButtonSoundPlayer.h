#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/events/Connection.h"
#include "engine/ui/Element.h"
#include "ui/views/SoundEffectView.h"

namespace ui::views {

// Plays the interface's click sounds on one source, one at a time: a request while the
// source still plays is dropped, so clicks never pile up.
class ButtonSoundPlayer {
public:
    // Remembers the source's present volume as the base of every sound.
    ButtonSoundPlayer(engine::audio::AudioSource& source, std::shared_ptr<const engine::audio::AudioClip> defaultClip);

    // Listens to every sound view below `root`, inactive ones included; views made later
    // are not collected.
    void Collect(engine::ui::Element& root);
    std::size_t ViewCount() const { return views_.size(); }

private:
    void OnPlayRequest(SoundEffectView& view);

    engine::audio::AudioSource* source_;
    std::shared_ptr<const engine::audio::AudioClip> defaultClip_;
    float defaultVolume_;
    std::vector<engine::ui::WidgetRef<SoundEffectView>> views_;
    engine::ConnectionList requests_;
};

}  // namespace ui::views
