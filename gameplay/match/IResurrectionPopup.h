#pragma once

namespace gameplay::match {

// The revive offer's popup of the match interface; a revive is offered only while one is
// registered (the match interface brings it).
class IResurrectionPopup {
public:
    virtual ~IResurrectionPopup() = default;
    virtual void Show() = 0;
};

}  // namespace gameplay::match
