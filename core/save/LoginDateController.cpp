/*
 * Detects a login on a new day: the constructor loads the saved date into the model, then
 * Initialize compares it with the current date and records the new one.
 */
#include "core/save/LoginDateController.h"

#include "core/save/SaveKeys.h"

namespace core::save {

LoginDateController::LoginDateController(std::shared_ptr<LoginDateModel> model,
                                         std::shared_ptr<gameplayevents::QuestEventBus> questEvents,
                                         std::shared_ptr<Data> data, std::shared_ptr<sdk::Time> time)
    : model_(std::move(model)), questEvents_(std::move(questEvents)), time_(std::move(time)) {
    model_->SetLastLoginDate(data->GetObject(SaveKeys::LastLoginDate, engine::json::DateTime::MinValue()));
}

void LoginDateController::Initialize() {
    const engine::json::DateTime now = time_->CurrentDate();
    const engine::json::DateTime reference = model_->TakePreviousRunLoginDate().value_or(model_->LastLoginDate());
    // Only dates count: 23:59 to 00:01 is a new day, a clock set back is not. With nothing saved,
    // the minimum date makes the first login count.
    if (now.Date() > reference.Date()) questEvents_->NewDayLogin();
    model_->SetLastLoginDate(now);
}

}  // namespace core::save
