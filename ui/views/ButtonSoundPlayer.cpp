/*
 * Finds sound views in an element tree, connects to their play requests and serves them all from
 * one shared source. The handlers capture this, so the player must stay at the same address while
 * connected.
 */
#include "ui/views/ButtonSoundPlayer.h"

namespace ui::views {

ButtonSoundPlayer::ButtonSoundPlayer(engine::audio::AudioSource& source,
                                     std::shared_ptr<const engine::audio::AudioClip> defaultClip)
    : source_(&source), defaultClip_(std::move(defaultClip)), defaultVolume_(source.Volume()) {}

// Results are appended, so overlapping roots would list and connect a view twice.
void ButtonSoundPlayer::Collect(engine::ui::Element& root) {
    std::vector<engine::ui::Element*> stack{&root};
    while (!stack.empty()) {
        engine::ui::Element* element = stack.back();
        stack.pop_back();
        for (const auto& widget : element->Widgets()) {
            if (auto* view = dynamic_cast<SoundEffectView*>(widget.get())) {
                views_.emplace_back(view);
                requests_ += view->PlayRequest.Connect([this](SoundEffectView& v) { OnPlayRequest(v); });
            }
        }
        // Pushed in reverse so that the first child is popped first and the tree is visited in its
        // own order.
        for (auto it = element->Children().rbegin(); it != element->Children().rend(); ++it) stack.push_back(it->get());
    }
}

void ButtonSoundPlayer::OnPlayRequest(SoundEffectView& view) {
    if (source_->IsPlaying()) return;
    source_->SetClip(view.AudioClipOverride ? view.AudioClipOverride : defaultClip_);
    // Scaled from the remembered volume, not the current one, so multipliers do not build up: base
    // 0.8 with 0.5 gives 0.4 each time.
    source_->SetVolume(view.VolumeMultiplier * defaultVolume_);
    source_->Play();
}

}  // namespace ui::views
