#pragma once

namespace modes::colortiles {

// The rounds from RoundId on (until the next entry's RoundId) play with ColorsCount
// colours and leave TimeBeforeFall seconds between naming the safe colour and the fall.
struct ColorTilesRoundConfig {
    int RoundId = 0;
    int ColorsCount = 1;
    float TimeBeforeFall = 3.0f;
};

}  // namespace modes::colortiles
