#pragma once

namespace gameplay::match {

// A participant that revive can heal and repair.
class IResurrectable {
public:
    virtual ~IResurrectable() = default;
    virtual void Resurrect() = 0;
};

}  // namespace gameplay::match
