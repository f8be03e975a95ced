#pragma once

namespace modes::tiles {

// The modes on breakable floors: broken pieces below this height are switched off.
class ITileDestructionConfig {
public:
    virtual ~ITileDestructionConfig() = default;
    virtual float MinTileFallHeight() const = 0;
};

}  // namespace modes::tiles
