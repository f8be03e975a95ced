#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "vehicle/car/DriveTest.h"

namespace {

// FNV-1a over the exact bits of each value, so any drift in the simulation changes it.
class StateHash {
public:
    void Add(float value) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            hash_ ^= (bits >> shift) & 0xffu;
            hash_ *= 0x100000001b3ull;
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// A scripted drive over the test ground: throttle, a long right turn, the handbrake, a
// reverse. The final state is pinned, so a change that moves the simulation by one bit,
// on any machine, shows here. Update the pin only for a deliberate change of the physics.
std::uint64_t DriveAndHash(const std::string& car) {
    vehicle::DriveTestOptions options;
    options.AssetsDir = CP_ASSETS_DIR;
    options.CarId = car;
    options.UseSkidmarks = false;
    auto test = vehicle::DriveTest::Create(options);
    for (int step = 0; step < 600; ++step) {
        vehicle::VehicleInput input;
        input.Throttle = step < 450 ? 1.0f : -1.0f;
        input.Steer = (step >= 150 && step < 300) ? 0.7f : 0.0f;
        input.Handbrake = step >= 300 && step < 330;
        test->SetInput(input);
        test->FixedStep();
        test->Frame(0.02f);
    }
    StateHash hash;
    const auto body = test->Car().Body();
    const engine::Vec3 p = test->World().Position(body);
    const engine::Quat q = test->World().Rotation(body);
    const engine::Vec3 v = test->World().LinearVelocity(body);
    for (float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z}) hash.Add(value);
    return hash.Value();
}

TEST(Determinism, ScriptedDriveEndsInThePinnedState) {
    constexpr std::uint64_t kPinned = 11916203799299358710ull;
    EXPECT_EQ(DriveAndHash("vehicle_starter"), kPinned);
}

}  // namespace
