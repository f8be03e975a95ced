/*
 * Checks how the settings model, its controllers and the start-up validator move values between an
 * in-memory preference store and the live mixer, controls config and quality settings. Building a
 * model loads the stored values and applies them, so a test writes its keys first and calls
 * MakeModel afterwards. Later changes go through the model's setters, and a save controller
 * attached to the model writes them back to the store. The validator works directly on the store
 * and the engine objects, and its result is what a model built afterwards starts from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Data.h"
#include "core/sdk/Language.h"
#include "core/settings/GraphicsSettingsController.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsModel.h"
#include "core/settings/SettingsSaveController.h"
#include "core/settings/SettingsValidator.h"

namespace {

using core::settings::MobileControlsMode;
using core::settings::SettingsKeys;
using core::settings::SettingsModel;
using core::settings::SettingsValidator;
using engine::render::ShadowQuality;

class SettingsTest : public ::testing::Test {
protected:
    // Called by the test itself and not in the fixture's setup, because loading happens in the
    // constructor: keys written after this call would not be seen by that model. The four shared
    // objects go in, so a test can check effects on them directly.
    std::shared_ptr<SettingsModel> MakeModel() {
        return std::make_shared<SettingsModel>(data_, controls_, mixer_, quality_);
    }
    // The lookup result is checked as well, so a parameter the mixer does not report fails the
    // test and cannot pass as the initial 0 dB.
    float MixerDb(const char* parameter) const {
        float db = 0.0f;
        EXPECT_TRUE(mixer_->GetFloat(parameter, db));
        return db;
    }

    // GoogleTest builds a new fixture for each test, so every test starts with an empty store and
    // untouched engine objects.
    std::shared_ptr<core::Data> data_ = std::make_shared<core::Data>(engine::store::PreferenceStore::OpenInMemory());
    std::shared_ptr<core::config::ControlsConfig> controls_ = std::make_shared<core::config::ControlsConfig>();
    std::shared_ptr<engine::audio::AudioMixer> mixer_ = std::make_shared<engine::audio::AudioMixer>();
    // Three levels: Low (no shadows), Medium (hard), High (all).
    std::shared_ptr<engine::render::QualitySettings> quality_ = std::make_shared<engine::render::QualitySettings>();
};

TEST_F(SettingsTest, LoadingAppliesStoredValuesToTheEngineWithoutRaisingSaves) {
    data_->SetFloat(SettingsKeys::kMusicVolume, 0.5f);
    data_->SetFloat(SettingsKeys::kEffectsVolume, 0.0f);
    data_->SetFloat(SettingsKeys::kSensitivity, 2.0f);
    data_->SetInt(SettingsKeys::kGraphics, 2);
    // Level 2 has shadows of its own, so a stored false shows whether the player's choice or the
    // level wins.
    data_->SetBool(SettingsKeys::kShadows, false);
    data_->SetInt(SettingsKeys::kControls, 2);

    std::shared_ptr<SettingsModel> model = MakeModel();

    // The stored volume is linear and the mixer works in decibels: 0.5 becomes 20 * log10(0.5),
    // about -6.02 dB.
    EXPECT_NEAR(MixerDb("MusicVolume"), 20.0f * std::log10(0.5f), 1e-4f);
    // Zero has no finite logarithm, so the model raises it to 0.00001, which gives 20 *
    // log10(0.00001) = -100 dB. The normalized getter then reports that floor and not the stored
    // 0.
    EXPECT_NEAR(MixerDb("SfxVolume"), -100.0f, 1e-3f);
    EXPECT_NEAR(model->EffectsVolumeNormalized(), 0.00001f, 1e-7f);
    EXPECT_FLOAT_EQ(controls_->Sensitivity, 2.0f);
    EXPECT_EQ(quality_->Level(), 2);
    // Shadows are applied after the quality level, so the stored choice stands.
    EXPECT_EQ(quality_->Shadows(), ShadowQuality::None);
    EXPECT_EQ(model->MobileControls(), MobileControlsMode::Wheel);
}

TEST_F(SettingsTest, MissingKeysGiveTheModelDefaults) {
    std::shared_ptr<SettingsModel> model = MakeModel();
    EXPECT_EQ(model->GraphicsQuality(), 1);
    EXPECT_FALSE(model->Shadows());
    EXPECT_EQ(model->MobileControls(), MobileControlsMode::Buttons);
    // These are the model's own fallbacks for an empty store. They differ from the first-run
    // values the validator writes, where sensitivity is 1.5 and shadows are on.
    EXPECT_FLOAT_EQ(model->Sensitivity(), 0.0f);
}

TEST_F(SettingsTest, OutOfRangeValuesAreClamped) {
    struct Case {
        int stored;
        int expected;
    };
    // Three quality levels give the range 0 to 2, so 7 drops to 2 and -1 rises to 0, while 1
    // passes unchanged. A new model is built per case because the stored value is read at
    // construction.
    for (const Case c : std::vector<Case>{{7, 2}, {-1, 0}, {1, 1}}) {
        data_->SetInt(SettingsKeys::kGraphics, c.stored);
        EXPECT_EQ(MakeModel()->GraphicsQuality(), c.expected) << c.stored;
    }
    // Control schemes run from 0 to 3, one more than the quality levels, so 9 ends at 3 here.
    for (const Case c : std::vector<Case>{{9, 3}, {-4, 0}, {1, 1}}) {
        data_->SetInt(SettingsKeys::kControls, c.stored);
        EXPECT_EQ(MakeModel()->MobileControlsInt(), c.expected) << c.stored;
    }
}

TEST_F(SettingsTest, ControlSchemeChangeIsClampedAndAnnounced) {
    std::shared_ptr<SettingsModel> model = MakeModel();
    std::vector<MobileControlsMode> seen;
    engine::Connection connection =
        model->MobileControlsChanged.Connect([&](MobileControlsMode m) { seen.push_back(m); });
    // The value is clamped before the event goes out: 9 becomes 3, and the listener gets Tilt once
    // and never the raw number.
    model->SetMobileControlsInt(9);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], MobileControlsMode::Tilt);
    EXPECT_EQ(model->MobileControlsInt(), 3);
}

TEST_F(SettingsTest, ShadowsOnAreHardShadowsOnlyAndSurviveQualityChanges) {
    std::shared_ptr<SettingsModel> model = MakeModel();
    // The controller stays alive across both level changes below and is disposed once the last
    // check is done.
    core::settings::GraphicsSettingsController controller(model, quality_);

    // Shadows are set before the level on purpose. Changing the level brings that level's own
    // shadows, so the player's choice survives only if it is applied again afterwards.
    model->SetShadows(true);
    EXPECT_EQ(quality_->Shadows(), ShadowQuality::HardOnly);
    model->SetGraphicsQuality(2);  // High's own shadows would be All
    EXPECT_EQ(quality_->Shadows(), ShadowQuality::HardOnly);

    // The same order with shadows off: moving to Medium must not switch hard shadows back on.
    model->SetShadows(false);
    model->SetGraphicsQuality(1);  // Medium's own shadows would be HardOnly
    EXPECT_EQ(quality_->Shadows(), ShadowQuality::None);
    controller.Dispose();
}

TEST_F(SettingsTest, EveryChangeWritesAllSixKeysAndFlushes) {
    std::shared_ptr<SettingsModel> model = MakeModel();
    core::settings::SettingsSaveController saver(model, data_);
    // Loading the model and attaching the saver write nothing; the first write comes from a
    // change.
    EXPECT_FALSE(data_->HasKey(SettingsKeys::kMusicVolume));

    // One setter is enough to write the whole set, so the five settings not touched here are
    // stored with their current values.
    model->SetSensitivity(0.75f);

    // No volume was stored, so the model holds its floor of 0.00001 and that is what gets written.
    // The -1 fallback makes a missing key fail the check.
    EXPECT_NEAR(data_->GetFloat(SettingsKeys::kMusicVolume, -1.0f), 0.00001f, 1e-7f);
    EXPECT_NEAR(data_->GetFloat(SettingsKeys::kEffectsVolume, -1.0f), 0.00001f, 1e-7f);
    EXPECT_FLOAT_EQ(data_->GetFloat(SettingsKeys::kSensitivity), 0.75f);
    // Reading through Store() shows the raw form: the shadow flag is kept as an integer, 0 for
    // off, although Data offers it as a bool.
    EXPECT_EQ(data_->Store().KindOf(SettingsKeys::kShadows), engine::store::ValueKind::Int);
    EXPECT_EQ(data_->Store().GetInt(SettingsKeys::kShadows, -1), 0);
    EXPECT_EQ(data_->GetInt(SettingsKeys::kGraphics, -1), 1);
    EXPECT_EQ(data_->GetInt(SettingsKeys::kControls, -1), 0);
    // The flush belongs to the change itself, so nothing is left pending once the setter returns.
    EXPECT_FALSE(data_->Store().HasUnsavedChanges());

    model->SetMusicVolumeNormalized(1.0f);
    EXPECT_FLOAT_EQ(data_->GetFloat(SettingsKeys::kMusicVolume), 1.0f);
    saver.Dispose();
}

TEST_F(SettingsTest, NonFiniteSensitivityIsRefused) {
    std::shared_ptr<SettingsModel> model = MakeModel();
    // A valid value goes in first, so a refusal shows up as 1.25 being kept. NaN compares false
    // with any bound, which is why a plain range comparison is not enough to stop it.
    model->SetSensitivity(1.25f);
    model->SetSensitivity(std::numeric_limits<float>::quiet_NaN());
    model->SetSensitivity(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(model->Sensitivity(), 1.25f);
}

TEST_F(SettingsTest, StartUpRepairWritesFirstRunDefaults) {
    // The language argument may be null, and the other settings are still repaired.
    SettingsValidator::ValidateSettings(*data_, *controls_, quality_.get(), nullptr);

    EXPECT_FLOAT_EQ(data_->GetFloat(SettingsKeys::kMusicVolume), 0.33f);
    EXPECT_FLOAT_EQ(data_->GetFloat(SettingsKeys::kEffectsVolume), 0.33f);
    // The sensitivity goes to two places, the store and the live controls config, and both must
    // agree.
    EXPECT_FLOAT_EQ(data_->GetFloat(SettingsKeys::kSensitivity), 1.5f);
    EXPECT_FLOAT_EQ(controls_->Sensitivity, 1.5f);
    EXPECT_TRUE(data_->GetBool(SettingsKeys::kShadows));
    // Repair switches shadows on as All, a step above what the model uses for the same stored
    // true. The model built below brings it down to HardOnly.
    EXPECT_EQ(quality_->Shadows(), ShadowQuality::All);

    // The model then starts with the repaired values and its own shadow rule.
    std::shared_ptr<SettingsModel> model = MakeModel();
    EXPECT_NEAR(model->MusicVolumeNormalized(), 0.33f, 1e-5f);
    EXPECT_EQ(quality_->Shadows(), ShadowQuality::HardOnly);
    EXPECT_EQ(model->GraphicsQuality(), 1);
}

TEST_F(SettingsTest, StartUpRepairKeepsStoredVolumesAndClampsTheSensitivity) {
    struct Case {
        float stored;
        float expected;
    };
    // Finite values are clamped to 0.001 through 3: 10 becomes 3, while 0 and -2 become 0.001.
    // Infinity is not treated as a large number but replaced by the default 1.5.
    for (const Case c : std::vector<Case>{{10.0f, 3.0f},
                                          {0.0f, 0.001f},
                                          {-2.0f, 0.001f},
                                          {2.0f, 2.0f},
                                          {std::numeric_limits<float>::infinity(), 1.5f}}) {
        data_->SetFloat(SettingsKeys::kSensitivity, c.stored);
        // A stored volume of 0 is a valid choice and must stay, whereas a missing key would be
        // filled with 0.33.
        data_->SetFloat(SettingsKeys::kMusicVolume, 0.0f);
        SettingsValidator::ValidateSettings(*data_, *controls_, quality_.get(), nullptr);
        EXPECT_FLOAT_EQ(data_->GetFloat(SettingsKeys::kSensitivity), c.expected) << c.stored;
        EXPECT_FLOAT_EQ(controls_->Sensitivity, c.expected) << c.stored;
        EXPECT_FLOAT_EQ(data_->GetFloat(SettingsKeys::kMusicVolume, -1.0f), 0.0f);
    }
}

TEST_F(SettingsTest, StoredLanguageIndexOutsideTheListFollowsTheDevice) {
    // The device language is German, which none of the in-range cases expects, so a fallback
    // cannot be mistaken for a stored choice.
    core::sdk::Language language(*data_, core::sdk::Language::ToSystemLanguage(core::sdk::LanguageType::German));
    struct Case {
        int stored;
        core::sdk::LanguageType expected;
    };
    // Index 3 is the last one accepted and 4 the first one past the end; negative indexes fall
    // back to the device as well.
    for (const Case c : std::vector<Case>{{1, core::sdk::LanguageType::Russian},
                                          {3, core::sdk::LanguageType::French},
                                          {-1, core::sdk::LanguageType::German},
                                          {4, core::sdk::LanguageType::German},
                                          {-7, core::sdk::LanguageType::German}}) {
        // The language object lives through the whole loop, so its own key is removed to keep one
        // case's choice from leaking into the next.
        data_->DeleteKey(core::sdk::Language::kLanguageKey);
        data_->SetInt(SettingsKeys::kLanguage, c.stored);
        SettingsValidator::ValidateSettings(*data_, *controls_, quality_.get(), &language);
        EXPECT_EQ(language.Current(), c.expected) << c.stored;
        // Unlike the sensitivity, a bad language index is not rewritten: only the language in use
        // changes.
        EXPECT_EQ(data_->GetInt(SettingsKeys::kLanguage), c.stored) << "the stored index stays as it was";
    }
}

}  // namespace
