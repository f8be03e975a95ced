#pragma once

#include <vector>

namespace gameplay::match {

// A mode's own state that belongs in the end-of-match hash (Sumo: the round state, the
// round index, the zone's place and size).
class IMatchEndState {
public:
    virtual ~IMatchEndState() = default;
    virtual void AppendEndState(std::vector<float>& values) const = 0;
};

}  // namespace gameplay::match
