#pragma once

#include <string>

#include "engine/json/JsonRecord.h"

namespace core::participants {

enum class TutorialType { None = 0, Simple = 1, GameMode = 2 };

// The remote value "tutorial_config": {"Type":"None","ModeId":"cube","BotCount":10,"RoundCount":5}.
struct TutorialRemoteConfig {
    std::string Type = "None";
    std::string ModeId = "cube";
    int BotCount = 10;
    int RoundCount = 5;
};
CP_JSON_RECORD(TutorialRemoteConfig, Type, ModeId, BotCount, RoundCount)

// "None", "Simple", "GameMode" exactly (case-sensitive); anything else is None.
TutorialType TutorialTypeFromText(std::string_view text);

// The tutorial settings, made once at start-up and registered in the global scope, and the
// run-wide flag that says whether the tutorial is running (it survives scene switches).
class TutorialModel {
public:
    TutorialModel() = default;
    explicit TutorialModel(const TutorialRemoteConfig& remote)
        : type_(TutorialTypeFromText(remote.Type)),
          botCount_(remote.BotCount),
          modeId_(remote.ModeId),
          roundCount_(remote.RoundCount) {}

    TutorialType Type() const { return type_; }
    int BotCount() const { return botCount_; }
    const std::string& ModeId() const { return modeId_; }
    int RoundCount() const { return roundCount_; }

    bool IsTutorialActive() const { return tutorialActive_; }
    void SetTutorialActive(bool active) { tutorialActive_ = active; }
    void StartTutorial() { tutorialActive_ = true; }
    void FinishTutorial() { tutorialActive_ = false; }

private:
    TutorialType type_ = TutorialType::None;
    int botCount_ = 0;
    std::string modeId_;
    int roundCount_ = 0;
    bool tutorialActive_ = false;
};

}  // namespace core::participants
