#pragma once

#include <string>

namespace platform {

// A random UUID version 4 in its lower-case 36-character text, from the system's random
// device. Used for device and user identifiers, which must not be guessable.
std::string MakeUuidV4();

}  // namespace platform
