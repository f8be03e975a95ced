/*
 * Turns attribution calls into records under one provider name and answers callbacks before
 * returning. A null recorder is allowed: recording is skipped while connection state and callbacks
 * still work.
 */
#include "platform/LocalAttributionSdk.h"

#include "platform/Uuid.h"

namespace platform {

// The id is made once here, so it stays the same for the life of the object.
LocalAttributionSdk::LocalAttributionSdk(std::shared_ptr<AnalyticsRecorder> recorder)
    : recorder_(std::move(recorder)), installationId_(MakeUuidV4()) {}

void LocalAttributionSdk::Connect(std::function<void()> connected) {
    // Set before the callback, which can therefore already see IsConnected as true.
    connected_ = true;
    if (recorder_) recorder_->Record({kProvider, "connect", {}});
    if (connected) connected();
}

void LocalAttributionSdk::SendEvent(const std::string& name) {
    if (recorder_) recorder_->Record({kProvider, name, {}});
}

void LocalAttributionSdk::SendEvent(const std::string& name, const std::string& value) {
    if (recorder_) recorder_->Record({kProvider, name, {{"value", value}}});
}

void LocalAttributionSdk::AppLovinImpressionFromJSON(const std::string& json) {
    if (recorder_) recorder_->Record({kProvider, "impression", {{"json", json}}});
}

void LocalAttributionSdk::GetAttributionInfo(std::function<void(const Attribution&)> answer) {
    if (answer) answer(Attribution{});
}

void LocalAttributionSdk::UpdatePostbackConversionValue(int value) {
    if (recorder_) recorder_->Record({kProvider, "conversion_value", {{"value", value}}});
}

void LocalAttributionSdk::UpdatePostbackConversionValue(int value, const std::string& coarseValue) {
    // Shares its event name with the overload above; the "coarse" key tells the two apart.
    if (recorder_) recorder_->Record({kProvider, "conversion_value", {{"value", value}, {"coarse", coarseValue}}});
}

}  // namespace platform
