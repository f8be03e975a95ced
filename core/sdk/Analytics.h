#pragma once

#include "engine/events/Event.h"

namespace core::sdk {

// Inert apart from the gameplay signals, which reach whoever listens (the platform stand-ins).
class Analytics {
public:
    void Initialize() { initialized_ = true; }
    bool IsInitialized() const { return initialized_; }
    void MarkInitialized() { initialized_ = true; }

    void InitializeFirebase() {}
    void InitializeRevenueEvents() {}
    void GameIsReady() {}
    void GameplayStart() { GameplayStarted(); }
    void GameplayStop() { GameplayStopped(); }

    engine::Event<> GameplayStarted;
    engine::Event<> GameplayStopped;

private:
    bool initialized_ = false;
};

}  // namespace core::sdk
