#pragma once

#include <memory>

#include "vehicle/car/Modification.h"
#include "vehicle/tables/Table.h"

namespace vehicle {

// A table whose rows are tuning rows, readable without knowing the row type.
class IModificationTable {
public:
    virtual ~IModificationTable() = default;
    // Raises std::out_of_range outside the table.
    virtual std::shared_ptr<IModificationConfig> GetModificationRow(int index) const = 0;
};

// Rows read through it carry (this table's id, the index asked).
template <typename T>
class ModificationTable final : public tables::TypedTable<T>, public IModificationTable {
public:
    using tables::TypedTable<T>::TypedTable;

    std::shared_ptr<IModificationConfig> GetModificationRow(int index) const override { return this->Item(index); }

protected:
    typename tables::TypedTable<T>::RowPtr PreProcessValue(typename tables::TypedTable<T>::RowPtr value,
                                                           int index) const override {
        value->SetEntry({this->Id(), index});
        return value;
    }
};

}  // namespace vehicle
