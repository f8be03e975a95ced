#pragma once

#include <functional>

namespace engine::di {
class Resolver;
}

namespace gameplay::matchui {

// A mode's clock on the HUD's timer bar: whether the bar shows, its fill (0..1) and the
// seconds its label shows (rounded up, as "mm:ss").
using HudTimerSink = std::function<void(bool shown, float progress, float seconds)>;

// The timer bar of the scope's match interface, held weakly (the HUD and the mode live in
// the same scope, which this link must not keep alive); empty when the scene has no HUD.
HudTimerSink MakeHudTimerSink(engine::di::Resolver& resolver);

}  // namespace gameplay::matchui
