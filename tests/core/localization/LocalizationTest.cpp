/*
 * Checks the choice of a language and of the text shown in it, from the stored or system language
 * code down to the JSON files that hold the texts. A string carries four variants, and languages
 * without their own variant fall back to one of those. The updater sits on top of the language
 * object, which reads and writes its code in the preference data, so a change made through the
 * updater can be seen both in that data and in later texts. The last tests load directories of
 * texts and look at the problems the table collects.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/Data.h"
#include "core/localization/LanguageUpdater.h"
#include "core/localization/LocalizationTable.h"

namespace core::localization {
namespace {

using sdk::LanguageType;

// The variants stand in the order Russian, English, German, French. Each text differs, so a wrong
// pick shows up in the comparison.
const LocalizedString kSample("привет {0}", "hello {0}", "hallo {0}", "salut {0}");

struct PickCase {
    LanguageType language;
    const char* text;
};

class PickRule : public testing::TestWithParam<PickCase> {};

TEST_P(PickRule, FourVariantsServeEveryLanguage) { EXPECT_EQ(kSample.Value(GetParam().language), GetParam().text); }

// Ukrainian shares the Russian variant, while Spanish and Japanese fall back to English.
INSTANTIATE_TEST_SUITE_P(Cases, PickRule,
                         testing::Values(PickCase{LanguageType::English, "hello {0}"}, PickCase{LanguageType::Russian, "привет {0}"},
                                         PickCase{LanguageType::Ukrainian, "привет {0}"}, PickCase{LanguageType::German, "hallo {0}"},
                                         PickCase{LanguageType::French, "salut {0}"}, PickCase{LanguageType::Spanish, "hello {0}"},
                                         PickCase{LanguageType::Japanese, "hello {0}"}));

TEST(LocalizedString, FormatFillsEveryPlaceholderAndLeavesOtherBraces) {
    EXPECT_EQ(kSample.Format(LanguageType::German, "Anna"), "hallo Anna");
    const LocalizedString twice("", "{0} of {0} {1}", "", "");
    // Only {0} is a placeholder, and each occurrence is filled: "{0} of {0} {1}" with "3" becomes
    // "3 of 3 {1}".
    EXPECT_EQ(twice.Format(LanguageType::English, "3"), "3 of 3 {1}");
    const LocalizedString none("", "no placeholder", "", "");
    EXPECT_EQ(none.Format(LanguageType::English, "x"), "no placeholder");
    // A replacement that itself holds "{0}" is not expanded again.
    EXPECT_EQ(kSample.Format(LanguageType::English, "{0}"), "hello {0}");
}

// The fallback goes by language, not by content: an empty Russian variant stays empty although
// English has a text.
TEST(LocalizedString, EmptyVariantIsShownAsItIs) {
    const LocalizedString partial("", "en", "", "");
    EXPECT_EQ(partial.Value(LanguageType::Russian), "");
}

// Members are initialized in the order they are declared, and each one here is built from the one
// before it. The in-memory store starts without a stored language, so the system code passed in,
// Ukrainian, decides the first language.
class LanguageFixture : public testing::Test {
protected:
    LanguageFixture()
        : data_(engine::store::PreferenceStore::OpenInMemory()),
          language_(std::make_shared<sdk::Language>(data_, sdk::Language::ToSystemLanguage(LanguageType::Ukrainian))),
          updater_(language_) {}

    Data data_;
    std::shared_ptr<sdk::Language> language_;
    LanguageUpdater updater_;
};

TEST_F(LanguageFixture, DeviceLanguageIsUsedUntilOneIsStored) {
    EXPECT_EQ(updater_.Current(), LanguageType::Ukrainian);
    EXPECT_EQ(updater_.Text(kSample), "привет {0}");
}

TEST_F(LanguageFixture, ChangeLanguageStoresTheCodeAndRaisesItsIndex) {
    std::vector<std::pair<LanguageType, int>> seen;
    // The connection is held in a local so that the handler stays attached for both changes.
    engine::Connection c = updater_.LanguageChanged.Connect([&](LanguageType l, int i) { seen.emplace_back(l, i); });
    updater_.ChangeLanguage(LanguageType::German);
    updater_.ChangeLanguage(LanguageType::Spanish);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(LanguageType::German, 2));
    // Spanish has no index of its own and is reported as -1, yet its code is still stored and its
    // texts come out in English.
    EXPECT_EQ(seen[1], std::make_pair(LanguageType::Spanish, -1));
    EXPECT_EQ(data_.GetInt(sdk::Language::kLanguageKey), sdk::Language::ToSystemLanguage(LanguageType::Spanish));
    EXPECT_EQ(updater_.Format(kSample, "x"), "hello x");
}

struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    LanguageType language;
};

class LocaleEnvironment : public testing::TestWithParam<LocaleCase> {
protected:
    // A null value removes the variable, which lets a case tell "not set" from any text.
    static void Set(const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // The environment belongs to the whole process, so the variables are removed to keep one case
    // from steering the next.
    void TearDown() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    }
};

TEST_P(LocaleEnvironment, PicksTheFirstSetVariable) {
    Set("LC_ALL", GetParam().lcAll);
    Set("LC_MESSAGES", GetParam().lcMessages);
    Set("LANG", GetParam().lang);
    const int code = sdk::Language::SystemLanguageCodeFromEnvironment();
    EXPECT_EQ(sdk::Language::ToLanguageType(code), GetParam().language);
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG. With de, fr and ru set together the result
// is German. An unsupported locale such as sv_SE and an environment with none of the three both
// end in English.
INSTANTIATE_TEST_SUITE_P(Cases, LocaleEnvironment,
                         testing::Values(LocaleCase{"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", LanguageType::German},
                                         LocaleCase{nullptr, "fr_FR.UTF-8", "ru_RU.UTF-8", LanguageType::French},
                                         LocaleCase{nullptr, nullptr, "ru_RU.UTF-8", LanguageType::Russian},
                                         LocaleCase{nullptr, nullptr, "uk_UA.UTF-8", LanguageType::Ukrainian},
                                         LocaleCase{nullptr, nullptr, "sv_SE.UTF-8", LanguageType::English},
                                         LocaleCase{nullptr, nullptr, nullptr, LanguageType::English}));

TEST(LocalizationTable, ShippedTextsHaveAllFourLanguages) {
    const LocalizationTable table = LocalizationTable::LoadDirectory(std::filesystem::path(CP_ASSETS_DIR) / "localization");
    EXPECT_TRUE(table.Problems().empty());
    const LocalizedString* reward = table.Find("match_reward");
    ASSERT_NE(reward, nullptr);
    // The amount arrives already formatted as text, so its separator is kept as it is.
    EXPECT_EQ(reward->Format(LanguageType::French, "1.500"), "Récompense : 1.500");
    EXPECT_EQ(table.Find("no_such_text"), nullptr);
}

TEST(LocalizationTable, MissingVariantIsReportedAndLeftEmpty) {
    const std::filesystem::path dir = std::filesystem::path(CP_TEST_BINARY_DIR) / "partial_texts";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "en.json") << R"({"a": "A", "b": "B"})";
    std::ofstream(dir / "ru.json") << R"({"a": "А"})";
    std::ofstream(dir / "de.json") << R"({"a": "A", "b": "B"})";
    // Two defects are planted for "b": ru.json lacks it and here it is a number instead of a
    // string. The table lists three problems for them, but the entry can still be found and keeps
    // its English text.
    std::ofstream(dir / "fr.json") << R"({"a": "A", "b": 5})";
    const LocalizationTable table = LocalizationTable::LoadDirectory(dir);
    EXPECT_EQ(table.Problems().size(), 3u);
    ASSERT_NE(table.Find("b"), nullptr);
    EXPECT_EQ(table.Find("b")->Ru(), "");
    EXPECT_EQ(table.Find("b")->En(), "B");
}

}  // namespace
}  // namespace core::localization
