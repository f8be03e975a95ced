// Car files under assets/vehicles: any JSON gives a checked car or a VehicleConfigError
// naming the field.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vehicle/car/VehicleConfigError.h"
#include "vehicle/car/VehicleConfigLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;
    try {
        const auto config = vehicle::VehicleConfigLoader::FromJson(json);
        vehicle::VehicleConfigLoader::Validate(*config);
    } catch (const vehicle::VehicleConfigError&) {
    }
    return 0;
}
