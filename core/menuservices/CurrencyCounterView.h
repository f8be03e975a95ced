#pragma once

#include <string>

#include "core/config/CurrencyType.h"
#include "core/utilities/GeneralExtensions.h"
#include "engine/events/Event.h"

namespace core::menuservices {

// Stand-in for the menu's currency amount view until the header lands: it shows an amount
// of one currency as a whole number with a dot between thousands (1200 -> "1.200").
class CurrencyCounterView {
public:
    explicit CurrencyCounterView(config::CurrencyType type = config::CurrencyType::None) : type_(type) {}
    virtual ~CurrencyCounterView() = default;

    config::CurrencyType CurrencyType() const { return type_; }
    const std::string& Text() const { return text_; }
    // Raised with the new text, for the label that draws it.
    engine::Event<const std::string&> TextChanged;

    virtual void SetCurrencyCount(float amount) {
        text_ = utilities::ToThousandsString(static_cast<double>(amount));
        TextChanged(text_);
    }

private:
    config::CurrencyType type_;
    std::string text_;
};

}  // namespace core::menuservices
