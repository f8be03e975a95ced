/*
 * Defines the row classes of the tuning tables and the table type for each. A row holds an
 * immutable value or default, and its table stamps it with the table id and index when it is read.
 * Rest-length and colour rows also turn a player's state into a text payload and back, while the
 * other rows offer a fixed value and leave serializing to their base. The row class itself is what
 * Parameter tests to decide whether a modification belongs to it.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "vehicle/car/AccelerationConfig.h"
#include "vehicle/car/ModificationCollection.h"
#include "vehicle/car/ModificationTable.h"
#include "vehicle/car/Visual.h"

namespace vehicle {

class AccelerationModificationConfig final : public ModificationConfig<AccelerationConfig> {
public:
    // Without an argument the row carries the defaults of AccelerationConfig.
    explicit AccelerationModificationConfig(AccelerationConfig value = {}) : value_(std::move(value)) {}
    const AccelerationConfig& Value() const override { return value_; }

private:
    AccelerationConfig value_;
};

class BrakeModificationConfig final : public ModificationConfig<BrakeConfig> {
public:
    explicit BrakeModificationConfig(BrakeConfig value = {}) : value_(std::move(value)) {}
    const BrakeConfig& Value() const override { return value_; }

private:
    BrakeConfig value_;
};

// Spring rest length in metres; payload is the value to 3 places, "" at the default.
class RestLengthModificationConfig : public ModificationConfig<float> {
public:
    // Expects min not to exceed max, as Deserialize compares with both as given. The default is
    // pulled into the range: 0.5, 2.0 and 3.0 store a default of 2.0.
    RestLengthModificationConfig(float min, float max, float defaultLength);
    // The row's value is its default length; a chosen length lives in the modification state.
    const float& Value() const override { return default_; }
    float Min() const { return min_; }
    float Max() const { return max_; }
    float Default() const { return default_; }

    std::string Serialize(const IModificationState* state) const override;
    std::shared_ptr<IModificationState> Deserialize(std::string_view payload) const override;

private:
    float min_;
    float max_;
    float default_;
};

// Adds no behaviour. The separate type keeps front and rear apart, since Parameter matches on the
// row class and both hold a float.
class FrontRestLengthModificationConfig final : public RestLengthModificationConfig {
public:
    using RestLengthModificationConfig::RestLengthModificationConfig;
};

// The rear twin of the front row, distinct for the same type test.
class RearRestLengthModificationConfig final : public RestLengthModificationConfig {
public:
    using RestLengthModificationConfig::RestLengthModificationConfig;
};

// Paint or tint; payload is RRGGBBAA in upper-case hex, "" at the default colour.
class ColorModificationConfig : public ModificationConfig<engine::Color> {
public:
    // The colour is stored as given; channels are limited to 0 to 1 only when ToHex writes them.
    explicit ColorModificationConfig(engine::Color defaultColor) : default_(defaultColor) {}
    const engine::Color& Value() const override { return default_; }

    std::string Serialize(const IModificationState* state) const override;
    std::shared_ptr<IModificationState> Deserialize(std::string_view payload) const override;

    static std::string ToHex(const engine::Color& color);
    // "#" then 3, 4, 6 or 8 hex digits; false for anything else.
    static bool TryParseHtmlColor(std::string_view text, engine::Color& color);

private:
    engine::Color default_;
};

// A type of its own, so that body paint isn't applied to the glass, whose rows hold the same kind
// of state.
class BodyColorModificationConfig final : public ColorModificationConfig {
public:
    using ColorModificationConfig::ColorModificationConfig;
};

class GlassColorModificationConfig final : public ColorModificationConfig {
public:
    using ColorModificationConfig::ColorModificationConfig;
};

class WheelModificationConfig final : public ModificationConfig<WheelVisual> {
public:
    explicit WheelModificationConfig(WheelVisual value) : value_(std::move(value)) {}
    const WheelVisual& Value() const override { return value_; }

private:
    WheelVisual value_;
};

// A body part (spoiler, bumper...). Keyed by table, so each body-part table keeps its row.
class VisualModificationConfig final : public ModificationConfig<Visual> {
public:
    explicit VisualModificationConfig(Visual value) : value_(std::move(value)) {}
    const Visual& Value() const override { return value_; }
    // The table id joins the row type in the key. With the type alone, a spoiler and a bumper
    // would share one key and replace each other.
    ModificationKey Key() const override { return {std::type_index(typeid(*this)), Entry().Id}; }

private:
    Visual value_;
};

using AccelerationTable = ModificationTable<AccelerationModificationConfig>;
using BrakeTable = ModificationTable<BrakeModificationConfig>;
using FrontRestLengthTable = ModificationTable<FrontRestLengthModificationConfig>;
using RearRestLengthTable = ModificationTable<RearRestLengthModificationConfig>;
using BodyColorTable = ModificationTable<BodyColorModificationConfig>;
using GlassColorTable = ModificationTable<GlassColorModificationConfig>;
using WheelTable = ModificationTable<WheelModificationConfig>;
using VisualTable = ModificationTable<VisualModificationConfig>;

}  // namespace vehicle
