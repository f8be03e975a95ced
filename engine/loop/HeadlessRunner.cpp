/*
 * Steps the frame loop by a constant simulated frame length, checking the limits before each
 * frame.
 */
#include "engine/loop/HeadlessRunner.h"

namespace engine {

std::uint64_t HeadlessRunner::Run(const RunLimits& limits) {
    std::uint64_t frames = 0;
    double seconds = 0.0;
    while (!loop_.QuitRequested()) {
        if (limits.maxFrames != 0 && frames >= limits.maxFrames) break;
        // The small margin absorbs summing error; 1 s stops after 60 frames.
        if (limits.maxSeconds > 0.0 && seconds + 1e-9 >= limits.maxSeconds) break;
        loop_.RunFrame(kFrameSeconds);
        ++frames;
        seconds += kFrameSeconds;
    }
    return frames;
}

}  // namespace engine
