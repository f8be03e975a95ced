#pragma once

namespace gameplay::match {

// How many bots a match has; the tutorial supplies its own.
class IBotCountProvider {
public:
    virtual ~IBotCountProvider() = default;
    virtual int BotCount() const = 0;
};

}  // namespace gameplay::match
