#pragma once

#include <string>
#include <string_view>

#include "core/sdk/Language.h"

namespace core::localization {

// One text in the four display languages. Russian serves Ukrainian too; every language
// other than Russian, Ukrainian, German and French shows English. An empty variant is shown
// as it is (no fallback).
class LocalizedString {
public:
    LocalizedString() = default;
    LocalizedString(std::string ru, std::string en, std::string de, std::string fr)
        : ru_(std::move(ru)), en_(std::move(en)), de_(std::move(de)), fr_(std::move(fr)) {}

    const std::string& Ru() const { return ru_; }
    const std::string& En() const { return en_; }
    const std::string& De() const { return de_; }
    const std::string& Fr() const { return fr_; }

    const std::string& Value(sdk::LanguageType language) const;
    // The text in `language` with every "{0}" replaced by `argument`. Other braces stay as
    // they are, so a text without a placeholder shows unchanged.
    std::string Format(sdk::LanguageType language, std::string_view argument) const;

    bool operator==(const LocalizedString&) const = default;

private:
    std::string ru_;
    std::string en_;
    std::string de_;
    std::string fr_;
};

// Replaces every "{0}" of `pattern` with `argument`.
std::string FormatOnePlaceholder(std::string_view pattern, std::string_view argument);

}  // namespace core::localization
