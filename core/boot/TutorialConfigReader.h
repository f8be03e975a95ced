#pragma once

#include <string_view>

#include "core/participants/TutorialModel.h"

namespace core::boot {

// Reads the "tutorial_config" remote text. A JSON object gives its members, and a missing
// member reads as "None", "", 0 or 0. Anything else (no JSON, not an object, a member of
// the wrong type) is logged as a warning and gives the in-code default record.
class TutorialConfigReader {
public:
    static participants::TutorialRemoteConfig Read(std::string_view text);
};

}  // namespace core::boot
