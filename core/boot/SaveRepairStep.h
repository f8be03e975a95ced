#pragma once

#include <functional>
#include <string>

#include "core/Data.h"

namespace core::boot {

// One step of the save upgrade and repair that runs at start-up, before anything loads
// saved state. A step that throws is logged and start-up goes on.
struct SaveRepairStep {
    std::string name;
    std::function<void(Data&)> run;
};

}  // namespace core::boot
