#pragma once

#include <memory>

#include "core/Data.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "gameplay/cars/CarSelectionModel.h"
#include "gameplay/cars/TuningDataModel.h"

namespace gameplay::cars {

// Writes a slot's record under "CarSlot_<ID>" and flushes when the slot is unlocked, its car
// changes (not while on a test drive) or its tuning asks to be saved; writes "EquippedSlot"
// on each equip without flushing (the next flush of any feature takes it along).
class CarSlotsSaveController : public engine::di::IDisposable {
public:
    CarSlotsSaveController(std::shared_ptr<CarSelectionModel> model, std::shared_ptr<TuningDataModel> tuning,
                           std::shared_ptr<core::Data> data);
    void Dispose() override { connections_.Clear(); }

private:
    void SaveSlot(const CarSlot& slot);

    std::shared_ptr<CarSelectionModel> model_;
    std::shared_ptr<TuningDataModel> tuning_;
    std::shared_ptr<core::Data> data_;
    engine::ConnectionList connections_;
};

}  // namespace gameplay::cars
