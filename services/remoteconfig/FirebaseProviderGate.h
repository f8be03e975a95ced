#pragma once

namespace services::remoteconfig {

// Whether the remote fetch may go out yet: it waits for the layer's analytics provider of
// the remote-configuration vendor (type 4). It goes out at once when that provider is
// disabled, has definitely failed, or the layer has none, since it would never report
// initialized; each of those is logged once.
class FirebaseProviderGate {
public:
    bool operator()();

private:
    bool logged_ = false;
};

}  // namespace services::remoteconfig
