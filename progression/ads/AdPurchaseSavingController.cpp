/*
 * Mirrors the ad counters into the save store by listening to the model's events. The key list is
 * rebuilt from the model whenever a key comes or goes, while a new count touches just its own
 * entry. Disposing drops the connections and ends the saving.
 */
#include "progression/ads/AdPurchaseSavingController.h"

namespace progression::ads {

AdPurchaseSavingController::AdPurchaseSavingController(std::shared_ptr<AdPurchaseModel> model,
                                                       std::shared_ptr<core::Data> data)
    : model_(std::move(model)), data_(std::move(data)) {
    connections_ += model_->AdCounterAdded.Connect([this](const std::string& key) {
        data_->SetString(kIdsKey, JoinedKeys());
        data_->SetInt(kCountKeyPrefix + key, 0);
        data_->Save();
    });
    connections_ += model_->AdCounterRemoved.Connect([this](const std::string& key) {
        const std::string keys = JoinedKeys();
        if (keys.empty()) {
            data_->DeleteKey(kIdsKey);
        } else {
            data_->SetString(kIdsKey, keys);
        }
        data_->DeleteKey(kCountKeyPrefix + key);
        data_->Save();
    });
    connections_ += model_->AdFinished.Connect([this](const std::string& key, int count) {
        data_->SetInt(kCountKeyPrefix + key, count);
        data_->Save();
    });
    // Loading raises no events, so the handlers connected above do not write back what is being
    // read.
    Load();
}

void AdPurchaseSavingController::Load() {
    const std::string ids = data_->GetString(kIdsKey, "");
    // Empty entries are kept: an empty list is one empty key.
    std::size_t start = 0;
    // Splits at each comma: ",a,b" gives an empty key, "a" and "b". A key must therefore contain
    // no comma itself.
    while (true) {
        const std::size_t comma = ids.find(',', start);
        const std::string key = ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        model_->LoadWatchedAds(key, data_->GetInt(kCountKeyPrefix + key, 0));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

std::string AdPurchaseSavingController::JoinedKeys() const {
    std::string joined;
    bool first = true;
    for (const auto& [key, count] : model_->AdsWatchedForItems()) {
        // A flag rather than a test for empty text, because the first key may be empty: an empty
        // key and "a" must give ",a".
        if (!first) joined += ',';
        joined += key;
        first = false;
    }
    return joined;
}

}  // namespace progression::ads
