#pragma once

namespace modes::sumo {

// What the Sumo rules show on the match HUD: the two prompts in one container and the
// round's progress bar.
class ISumoHudView {
public:
    virtual ~ISumoHudView() = default;

    virtual void SetTextsActive(bool active) = 0;
    // Which prompt the container shows: "go to the zone" or "stay in the zone".
    virtual void ShowPrompt(bool goToSafeZone) = 0;
    virtual void SetProgressBarActive(bool active) = 0;
    // 0 at the start of a round, 1 at its end.
    virtual void SetProgress(float normalized) = 0;
};

}  // namespace modes::sumo
