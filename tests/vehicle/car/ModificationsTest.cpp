/*
 * Covers how a modification row reaches a car and how its state is turned into text and back. A
 * customizer offers an applied row to its parameters in the order they were added, those of a
 * fitting row type take the value, and a signal fires for each one that did. The first tests use a
 * bare customizer with hand-made parameters, the payload tests call the row configs directly, and
 * the last ones build the starter car to check stock rows, wheel hubs and visuals.
 */
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace vehicle {
namespace {

// The smallest customizer that can be created: it supplies the four colour accessors and leaves
// the handling of parameters and rows to the base class. The colours are public so that tests can
// read what a parameter wrote.
class TestCustomizer final : public VehicleCustomizer {
public:
    engine::Color BodyColor() const override { return body; }
    void SetBodyColor(const engine::Color& c) override { body = c; }
    engine::Color GlassColor() const override { return glass; }
    void SetGlassColor(const engine::Color& c) override { glass = c; }
    engine::Color body;
    engine::Color glass;
};

std::shared_ptr<BodyColorModificationConfig> Paint(engine::Color c) {
    return std::make_shared<BodyColorModificationConfig>(c);
}

// A parameter fits by the class of the row, base classes included. A body paint row therefore
// reaches the body parameter and the one for any colour, but neither the glass parameter nor the
// float one.
TEST(Modifications, ParametersAreOfferedInTheOrderTheyWereAdded) {
    TestCustomizer customizer;
    std::vector<std::string> calls;
    customizer.Add(std::make_shared<Parameter<engine::Color, GlassColorModificationConfig>>(
        [&](const engine::Color&) { calls.push_back("glass"); }));
    customizer.Add(std::make_shared<Parameter<engine::Color, BodyColorModificationConfig>>(
        [&](const engine::Color&) { calls.push_back("body 1"); }));
    customizer.Add(std::make_shared<Parameter<engine::Color, ColorModificationConfig>>(
        [&](const engine::Color&) { calls.push_back("any colour"); }));
    customizer.Add(std::make_shared<Parameter<float, FrontRestLengthModificationConfig>>(
        [&](const float&) { calls.push_back("rest"); }));
    int applied = 0;
    const auto connection = customizer.ModificationApplied().Connect([&](IModification&) { ++applied; });
    customizer.Apply(*Paint({1, 0, 0, 1}));
    EXPECT_EQ(calls, (std::vector<std::string>{"body 1", "any colour"}));
    // The signal fires once for each parameter that took the row, not once per Apply, hence 2 for
    // one call.
    EXPECT_EQ(applied, 2);
}

TEST(Modifications, AParameterRemovedWhileItsModificationIsOfferedIsDroppedSafely) {
    TestCustomizer customizer;
    std::vector<std::string> calls;
    auto once = std::make_shared<Parameter<engine::Color, BodyColorModificationConfig>>(
        [&](const engine::Color&) { calls.push_back("once"); });
    customizer.Add(once);
    customizer.Add(std::make_shared<Parameter<engine::Color, BodyColorModificationConfig>>(
        [&](const engine::Color&) { calls.push_back("always"); }));
    // Only a weak pointer stays in the test, and the local owner is released, so the customizer
    // holds the parameter alone. Removing it from inside the signal then drops its last lasting
    // owner while the row is still being offered, which is the situation under test.
    std::weak_ptr<IParameter> watched = once;
    once.reset();
    const auto connection = customizer.ModificationApplied().Connect([&](IModification&) {
        // The locked pointer keeps the parameter alive until Remove has returned. On later signals
        // the lock fails and nothing is removed twice.
        if (auto parameter = watched.lock()) customizer.Remove(parameter);
    });
    customizer.Apply(*Paint({1, 0, 0, 1}));
    customizer.Apply(*Paint({0, 1, 0, 1}));
    EXPECT_EQ(calls.front(), "once");
    EXPECT_EQ(calls.back(), "always");
    // The first Apply reaches "once", whose signal removes it, so the second Apply can reach only
    // "always".
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "once"), 1);
}

TEST(Modifications, OneEntryPerRowClassAndTheDefaultReplacesAChosenValue) {
    TestCustomizer customizer;
    customizer.Add(std::make_shared<Parameter<engine::Color, BodyColorModificationConfig>>(
        [&](const engine::Color& c) { customizer.SetBodyColor(c); }));
    const auto red = Paint({1, 0, 0, 1});
    const auto blue = Paint({0, 0, 1, 1});
    // The second argument replaces the row's own value: the red row has a green of 0, so reading
    // 0.5 shows that the grey was used.
    customizer.Apply<engine::Color>(*red, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(customizer.body.g, 0.5f);
    customizer.Apply(*blue);
    // Red and blue are different row objects of the same class, so the second takes the place of
    // the first instead of adding an entry.
    EXPECT_EQ(customizer.Modifications().Count(), 1u);
    EXPECT_FLOAT_EQ(customizer.body.b, 1.0f);
    EXPECT_FLOAT_EQ(customizer.body.g, 0.0f);
}

TEST(Modifications, AStateOfTheWrongTypeIsAWiringError) {
    TestCustomizer customizer;
    const auto red = Paint({1, 0, 0, 1});
    EXPECT_THROW(customizer.Apply(*red, std::make_shared<ModificationState<float>>(1.0f)), std::invalid_argument);
    customizer.Apply(*red);
    // Repeated after a valid Apply, because the row now has an entry: a state of the wrong type
    // must be refused both when an entry is created and when one exists.
    EXPECT_THROW(customizer.Apply(*red, std::make_shared<ModificationState<float>>(1.0f)), std::invalid_argument);
}

TEST(Modifications, ColourAndRestLengthPayloads) {
    const BodyColorModificationConfig paint({0.2f, 0.4f, 0.6f, 1.0f});
    const ModificationState<engine::Color> same({0.2f, 0.4f, 0.6f, 1.0f});
    const ModificationState<engine::Color> other({1.5f, 0.0f, 0.3f, 0.5f});
    // A state equal to the row's own colour is written as empty text, as is a missing state, so
    // only a changed colour takes up space.
    EXPECT_EQ(paint.Serialize(&same), "");
    // Halves go to the even neighbour: 76.5 becomes 76, hex 4C, and 127.5 becomes 128, hex 80. The
    // red of 1.5 is held at FF.
    EXPECT_EQ(paint.Serialize(&other), "FF004C80");  // clamped, 76.5 → 76, 127.5 → 128
    EXPECT_EQ(paint.Serialize(nullptr), "");
    engine::Color parsed;
    // In the short form each digit is doubled, so 8 stands for 88, and without a fourth digit
    // alpha is 1. Five digits, or letters outside the hex range, are refused.
    ASSERT_TRUE(ColorModificationConfig::TryParseHtmlColor("#f80", parsed));
    EXPECT_FLOAT_EQ(parsed.g, 0x88 / 255.0f);
    EXPECT_FLOAT_EQ(parsed.a, 1.0f);
    ASSERT_TRUE(ColorModificationConfig::TryParseHtmlColor("#f808", parsed));
    EXPECT_FLOAT_EQ(parsed.a, 0x88 / 255.0f);
    EXPECT_FALSE(ColorModificationConfig::TryParseHtmlColor("#12345", parsed));
    EXPECT_FALSE(ColorModificationConfig::TryParseHtmlColor("#gg0000", parsed));

    // The arguments are minimum, maximum and default. A value equal to the default is written as
    // empty text, and empty text reads back as the default.
    const FrontRestLengthModificationConfig rest(0.5f, 2.0f, 1.0f);
    const ModificationState<float> atDefault(1.0f);
    const ModificationState<float> tuned(1.2345f);
    EXPECT_EQ(rest.Serialize(&atDefault), "");
    EXPECT_EQ(rest.Serialize(&tuned), "1.234");
    // The state returned by Deserialize is a temporary, so its float is copied out before the
    // state is destroyed. The cast holds because a rest length row makes float states.
    auto value = [&](const char* payload) {
        return static_cast<ModificationState<float>*>(rest.Deserialize(payload).get())->Value;
    };
    EXPECT_FLOAT_EQ(value(" +1.5 "), 1.5f);
    EXPECT_FLOAT_EQ(value("1.5e0"), 1.5f);
    // Out of range gives the default, not the nearest limit: 5 becomes 1 and not 2. Text that is
    // not a plain number, such as one with a decimal comma, does the same.
    EXPECT_FLOAT_EQ(value("5"), 1.0f);
    EXPECT_FLOAT_EQ(value(""), 1.0f);
    EXPECT_FLOAT_EQ(value("1,5"), 1.0f);
    EXPECT_FLOAT_EQ(FrontRestLengthModificationConfig(0.6f, 1.0f, 3.0f).Default(), 1.0f);  // clamped on load
}

// NaN fails every comparison, so ordinary clamping need not catch it, and converting it to an
// integer is undefined in C++. The channel must come out as 00 in colour and alpha alike.
TEST(Modifications, AColourChannelThatIsNotANumberWritesAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const BodyColorModificationConfig paint({0.2f, 0.4f, 0.6f, 1.0f});
    const ModificationState<engine::Color> broken({nan, 1.0f, nan, 1.0f});
    EXPECT_EQ(paint.Serialize(&broken), "00FF00FF");
    EXPECT_EQ(ColorModificationConfig::ToHex({1.0f, nan, 0.0f, nan}), "FF000000");
}

class BuiltStarter : public ::testing::Test {
protected:
    void SetUp() override {
        config_ = VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/vehicle_starter.json");
        car_ = ArcadeVehicleBuilder(config_, world_).Build();
    }
    // The world is declared before the car so that it is destroyed after it.
    engine::physics::PhysicsWorld world_;
    std::shared_ptr<const ArcadeVehicleConfig> config_;
    std::unique_ptr<VehicleInstance> car_;
};

TEST_F(BuiltStarter, StockRowsAreAppliedInTheirFixedOrder) {
    std::vector<std::string> order;
    // Walks the applied rows in the order the customizer stores them and notes the table each came
    // from, so moving a table in the build order breaks this test.
    for (const auto& [key, modification] : car_->Customizer().Modifications())
        order.push_back(modification->GetConfig().Entry().Id.ToString());
    const auto& c = *config_;
    EXPECT_EQ(order, (std::vector<std::string>{c.Acceleration->Id().ToString(), c.Brake->Id().ToString(),
                                               c.FrontRestLength->Id().ToString(), c.RearRestLength->Id().ToString(),
                                               c.Wheel->Id().ToString(), c.BodyColor->Id().ToString(),
                                               c.GlassColor->Id().ToString(), c.Visuals[0]->Id().ToString()}));
    EXPECT_FLOAT_EQ(car_->Car().GetAccelerationConfig().MaxSpeed, 30.0f);
    EXPECT_FLOAT_EQ(car_->Car().FrontWheels()[0].RestLength(), 0.76f);
    EXPECT_FLOAT_EQ(car_->Customizer().BodyMetallic(), 0.4f);
}

TEST_F(BuiltStarter, AWheelRowScalesTheModelsAndSetsThePhysicsRadius) {
    // Set after the build, so it takes effect only with the next wheel row. A constant hub keeps
    // its own radius and look whatever wheel is fitted.
    car_->Customizer().WheelHubs()[3].IsConstant = true;
    car_->Customizer().WheelHubs()[3].ConstantRadius = 0.31f;
    // A lambda called on the spot fills the visual field by field and returns it, so the row can
    // be made in a single expression.
    auto big = std::make_shared<WheelModificationConfig>([] {
        WheelVisual w;
        w.Type = "wheel";
        w.Mesh = "cylinder";
        w.Material = "tyre_big";
        w.Radius = 0.4f;
        return w;
    }());
    car_->Customizer().Apply(*big);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(car_->Car().AllWheels()[static_cast<std::size_t>(i)].Radius(), 0.4f);
        // The wheel scale is four times the radius, so 0.4 gives 1.6.
        EXPECT_FLOAT_EQ(car_->Customizer().WheelHubs()[static_cast<std::size_t>(i)].LocalScale.x, 1.6f);
    }
    EXPECT_FLOAT_EQ(car_->Car().AllWheels()[3].Radius(), 0.31f);
    EXPECT_NE(car_->Customizer().WheelHubs()[3].Material, "tyre_big");
}

// No parameter of the starter takes a "roof_box", so the row is passed over without an exception,
// and the signal, which reports only rows that were taken, stays silent.
TEST_F(BuiltStarter, AVisualOfAnUnknownTypeChangesNothing) {
    const auto foreign = std::make_shared<VisualModificationConfig>(Visual{"roof_box", "box", "body"});
    int applied = 0;
    const auto connection = car_->Customizer().ModificationApplied().Connect([&](IModification&) { ++applied; });
    car_->Customizer().Apply(*foreign);
    EXPECT_EQ(applied, 0);
}

}  // namespace
}  // namespace vehicle
