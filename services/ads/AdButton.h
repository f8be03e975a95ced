#pragma once

#include <memory>

#include "core/localization/LanguageUpdater.h"
#include "core/localization/LocalizedString.h"
#include "engine/events/Connection.h"

namespace engine::ui {
class Element;
}

namespace services::ads {

// A rewarded-ad button: interactable with its ready panel shown exactly when RewardAd is
// ready; otherwise the not-ready panel with the cooldown as minutes and seconds filled into
// the localized format. Listens while enabled and refreshes once on enabling. The element
// holds "Button" (its Button widget on the element itself or on a child of that name),
// "ReadyPanel", "NotReadyPanel" and "NotReadyPanel/NotReadyText".
class AdButton {
public:
    AdButton(std::weak_ptr<engine::ui::Element> root, core::localization::LocalizedString notReadyBaseText,
             std::shared_ptr<core::localization::LanguageUpdater> language = {});
    ~AdButton() { OnDisable(); }

    void OnEnable();
    void OnDisable();
    void Refresh();

private:
    std::weak_ptr<engine::ui::Element> root_;
    core::localization::LocalizedString notReadyBaseText_;
    std::shared_ptr<core::localization::LanguageUpdater> language_;
    engine::ConnectionList connections_;
};

}  // namespace services::ads
