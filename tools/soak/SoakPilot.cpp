/*
 * Maps pilot kinds to names and back, and builds the pilot for a kind.
 */
#include "tools/soak/SoakPilot.h"

#include "tools/soak/IdlePilot.h"
#include "tools/soak/RandomPilot.h"
#include "tools/soak/ReasonablePilot.h"

namespace tools::soak {

std::string_view PilotName(PilotKind kind) {
    switch (kind) {
        case PilotKind::Random: return "random";
        case PilotKind::Idle: return "idle";
        case PilotKind::Reasonable: return "reasonable";
    }
    return "?";
}

std::optional<PilotKind> ParsePilotKind(std::string_view name) {
    // Matches against PilotName, so both directions agree; a new kind must join this list too, or
    // its name is refused.
    for (PilotKind kind : {PilotKind::Random, PilotKind::Idle, PilotKind::Reasonable}) {
        if (PilotName(kind) == name) return kind;
    }
    return std::nullopt;
}

std::unique_ptr<SoakPilot> MakePilot(PilotKind kind, std::uint64_t seed) {
    switch (kind) {
        // Of the three, only the random pilot takes the seed.
        case PilotKind::Random: return std::make_unique<RandomPilot>(seed);
        case PilotKind::Idle: return std::make_unique<IdlePilot>();
        case PilotKind::Reasonable: return std::make_unique<ReasonablePilot>();
    }
    return nullptr;
}

}  // namespace tools::soak
