#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/UpdateType.h"

namespace engine::tween {

class TweenManager;
struct TweenRecord;

// The settings and controls shared by tweens and sequences, chainable. A handle is a
// manager pointer plus a generation-checked id: once the tween is gone every call is a
// harmless no-op and IsActive() is false. The manager must outlive its handles.
template <class Self>
class TweenControl {
public:
    TweenControl() = default;
    TweenControl(TweenManager* manager, TweenId id) : manager_(manager), id_(id) {}

    TweenId Id() const { return id_; }
    TweenManager* Manager() const { return manager_; }

    // True from creation until the tween is killed or completes.
    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds since the tween began, its delay included.
    double Elapsed() const;

    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    Self& SetEase(EaseCurve curve);
    // loops: 1 or more, or -1 for endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetDelay(float seconds);
    Self& SetUpdate(UpdateType type);
    // The tween ends silently (no callbacks) once the owner is gone or `alive` says false,
    // so it never writes to a destroyed target.
    Self& SetOwner(std::weak_ptr<const void> owner);
    Self& SetAlive(std::function<bool()> alive);

    Self& OnComplete(std::function<void()> callback);
    Self& OnKill(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);
    Self& OnStepComplete(std::function<void()> callback);

    Self& Pause();
    Self& Play();
    // Ends the tween; with `complete` it first jumps to the end as Complete() does. Tweens
    // inside a sequence are controlled by the sequence and ignore this.
    void Kill(bool complete = false);
    // Jumps to the end, firing the remaining callbacks in time order, then OnComplete and
    // OnKill. An endless tween finishes its current cycle.
    void Complete();

protected:
    TweenRecord* Record() const;

    TweenManager* manager_ = nullptr;
    TweenId id_;

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

}  // namespace engine::tween
