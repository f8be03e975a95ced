/*
 * Plays the end banner: a band and one of two texts cross the screen on two separate tween
 * sequences. Bind has to come first, since Animate does nothing without the tween manager and the
 * band. Each Animate kills what is still running, puts the pieces off to the left and builds new
 * sequences, all measured from one captured resting position.
 */
#include "gameplay/matchui/GameOverAnimationView.h"

namespace gameplay::matchui {

namespace {

using engine::tween::Ease;
using engine::tween::UpdateType;

constexpr float kTextOvershoot = 50.0f;

}  // namespace

GameOverAnimationView::~GameOverAnimationView() { KillRunning(); }

void GameOverAnimationView::Bind(engine::tween::TweenManager& tweens) {
    constexpr const char* kView = "GameOverAnimationView";
    tweens_ = &tweens;
    background_ = RequireElement(&Owner(), "Background", kView);
    victoryText_ = RequireElement(&Owner(), "VictoryText", kView);
    defeatText_ = RequireElement(&Owner(), "DefeatText", kView);
}

// The band and the text end at different moments, so either one still active counts as running.
bool GameOverAnimationView::Running() const { return backgroundSequence_.IsActive() || textSequence_.IsActive(); }

void GameOverAnimationView::KillRunning() {
    if (backgroundSequence_.IsActive()) backgroundSequence_.Kill();
    if (textSequence_.IsActive()) textSequence_.Kill();
}

void GameOverAnimationView::Animate(bool won, float seconds) {
    engine::ui::Element* background = background_.Get();
    if (tweens_ == nullptr || background == nullptr) return;
    KillRunning();
    duration_ = seconds;
    // The band's resting place is where the layout put it; a second banner starts from there too.
    if (!startCaptured_) {
        // Captured once, because a finished banner leaves the band a full width to the right and a
        // later capture would take that as its rest.
        startPosition_ = background->Transform().anchoredPosition;
        startCaptured_ = true;
    }
    const float width = background->LocalRect().width;
    const engine::Vec2 before = startPosition_ - engine::Vec2{width, 0.0f};
    const engine::Vec2 after = startPosition_ + engine::Vec2{width, 0.0f};
    background->SetAnchoredPosition(before);
    SetShown(victoryText_.Get(), won);
    SetShown(defeatText_.Get(), !won);
    movingText_ = won ? victoryText_ : defeatText_;

    // life_ is destroyed with the view, which turns the tweens' alive test false.
    std::weak_ptr<int> life = life_;
    auto mover = [this, life](ElementRef ref, engine::Vec2 to, float duration, Ease ease) {
        auto tween = tweens_->To<engine::Vec2>(
            [ref] {
                engine::ui::Element* e = ref.Get();
                return e != nullptr ? e->Transform().anchoredPosition : engine::Vec2{};
            },
            [ref](const engine::Vec2& p) {
                if (engine::ui::Element* e = ref.Get()) e->SetAnchoredPosition(p);
            },
            to, duration);
        tween.SetEase(ease).SetAlive([life] { return !life.expired(); });
        return tween;
    };

    // The parts add up to the whole: 2 seconds gives 0.5 in, 1.0 still and 0.5 out.
    backgroundSequence_ = tweens_->CreateSequence();
    backgroundSequence_.Append(mover(background_, startPosition_, 0.25f * seconds, Ease::Unset))
        .AppendInterval(0.5f * seconds)
        .Append(mover(background_, after, 0.25f * seconds, Ease::Unset))
        .SetUpdate(UpdateType::Unscaled);

    if (engine::ui::Element* text = movingText_.Get()) {
        text->SetAnchoredPosition(before);
        const engine::Vec2 overshoot{kTextOvershoot, 0.0f};
        textSequence_ = tweens_->CreateSequence();
        // The text takes 0.95 of the time, 1.9 of 2 seconds, so it finishes before the band. The
        // long middle step drifts from 50 left of the resting place to 50 right of it.
        textSequence_.Append(mover(movingText_, startPosition_ - overshoot, 0.25f * seconds, Ease::OutQuad))
            .Append(mover(movingText_, startPosition_ + overshoot, 0.45f * seconds, Ease::Linear))
            .Append(mover(movingText_, after, 0.25f * seconds, Ease::InQuad))
            .SetUpdate(UpdateType::Unscaled);
    }
}

}  // namespace gameplay::matchui
