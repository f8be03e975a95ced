/*
 * Flattens the configuration's separate table pointers into lists that skip the null ones and
 * share ownership of the tables.
 */
#include "vehicle/car/ArcadeVehicleConfig.h"

namespace vehicle {

std::vector<std::shared_ptr<tables::Table>> ArcadeVehicleConfig::AllTables() const {
    std::vector<std::shared_ptr<tables::Table>> all;
    auto add = [&](std::shared_ptr<tables::Table> t) {
        if (t) all.push_back(std::move(t));
    };
    // Order matters to ArcadeVehicleStateService: when two tables share an id, it keeps the one
    // added earlier here.
    add(Acceleration);
    add(Brake);
    add(FrontRestLength);
    add(RearRestLength);
    add(BodyColor);
    add(GlassColor);
    add(Wheel);
    for (const auto& t : Visuals) add(t);
    for (const auto& t : CustomModifications) add(t);
    return all;
}

std::vector<std::shared_ptr<tables::Table>> ArcadeVehicleConfig::UnlockableTables() const {
    std::vector<std::shared_ptr<tables::Table>> unlockable;
    if (Wheel) unlockable.push_back(Wheel);
    for (const auto& t : Visuals) {
        if (t) unlockable.push_back(t);
    }
    return unlockable;
}

}  // namespace vehicle
