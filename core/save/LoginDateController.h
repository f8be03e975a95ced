#pragma once

#include <memory>

#include "core/Data.h"
#include "core/gameplayevents/QuestEventBus.h"
#include "core/save/LoginDateModel.h"
#include "core/scopes/IController.h"
#include "core/sdk/Time.h"
#include "engine/di/LifecycleInterfaces.h"

namespace core::save {

// In the menu scene. Created: loads "LastLoginDate" (the minimum date when missing or
// unreadable) into the model, which saves it back. Initialize: a later calendar day than the
// reference counts a login day for the quests, then the login date becomes now. The
// reference is the date start-up read before overwriting it (first menu visit of a run), else
// the stored date (a later visit, e.g. after midnight).
class LoginDateController : public scopes::IController, public engine::di::IInitializable {
public:
    LoginDateController(std::shared_ptr<LoginDateModel> model, std::shared_ptr<gameplayevents::QuestEventBus> questEvents,
                        std::shared_ptr<Data> data, std::shared_ptr<sdk::Time> time);

    void Initialize() override;

private:
    std::shared_ptr<LoginDateModel> model_;
    std::shared_ptr<gameplayevents::QuestEventBus> questEvents_;
    std::shared_ptr<sdk::Time> time_;
};

}  // namespace core::save
