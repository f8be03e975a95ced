#pragma once

#include <memory>
#include <string_view>

#include "core/Data.h"
#include "core/stats/CoreLoopModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace core::stats {

// Loads "CoreLoopData" when created; writes it and flushes on every change.
class CoreLoopSaveController : public engine::di::IDisposable {
public:
    static constexpr std::string_view kKey = "CoreLoopData";

    CoreLoopSaveController(std::shared_ptr<CoreLoopModel> model, std::shared_ptr<Data> data)
        : model_(std::move(model)), data_(std::move(data)) {
        model_->Load(data_->GetObject(kKey, CoreLoopRecord{}));
        updated_ = model_->DataUpdated.Connect([this] {
            data_->SetObject(kKey, model_->Record());
            data_->Save();
        });
    }
    void Dispose() override { updated_.Disconnect(); }

private:
    std::shared_ptr<CoreLoopModel> model_;
    std::shared_ptr<Data> data_;
    engine::Connection updated_;
};

// Loads "ReviewData" when created. OnReviewSuccess records the shown review prompt and
// flushes; nothing in the game calls it yet.
class GooglePlayReviewController : public engine::di::IDisposable {
public:
    static constexpr std::string_view kKey = "ReviewData";

    GooglePlayReviewController(std::shared_ptr<GooglePlayReviewModel> model, std::shared_ptr<Data> data)
        : model_(std::move(model)), data_(std::move(data)) {
        model_->Load(data_->GetObject(kKey, ReviewRecord{}));
    }
    void OnReviewSuccess() {
        model_->SetReviewRequested();
        data_->SetObject(kKey, model_->Record());
        data_->Save();
    }
    void Dispose() override {}

private:
    std::shared_ptr<GooglePlayReviewModel> model_;
    std::shared_ptr<Data> data_;
};

}  // namespace core::stats
