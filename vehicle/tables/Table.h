#pragma once

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "vehicle/tables/TableId.h"

namespace vehicle::tables {

class Database;

// Base of every designer table: its stable id and the database that groups it.
class Table {
public:
    explicit Table(TableId id) : id_(std::move(id)) {}
    virtual ~Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableId& Id() const { return id_; }
    Database* GetDatabase() const { return database_; }
    void SetDatabase(Database* database) { database_ = database; }
    virtual int Length() const = 0;

private:
    TableId id_;
    Database* database_ = nullptr;
};

// Rows of one type; a parent's rows come first, then the table's own. Rows are shared
// objects: reading one runs PreProcessValue on it with the index as asked.
template <typename T>
class TypedTable : public Table {
public:
    using RowPtr = std::shared_ptr<T>;

    TypedTable(TableId id, std::vector<RowPtr> rows, std::shared_ptr<TypedTable<T>> parent = nullptr)
        : Table(std::move(id)), rows_(std::move(rows)), parent_(std::move(parent)) {}

    int Length() const override {
        return static_cast<int>(rows_.size()) + (parent_ ? parent_->Length() : 0);
    }

    // Raises std::out_of_range outside [0, Length).
    RowPtr Item(int index) const {
        if (index < 0 || index >= Length())
            throw std::out_of_range("Row " + std::to_string(index) + " is outside table " + Id().ToString() +
                                    " of " + std::to_string(Length()) + " rows");
        const int parentLength = parent_ ? parent_->Length() : 0;
        RowPtr row = index < parentLength ? parent_->Item(index) : rows_[static_cast<std::size_t>(index - parentLength)];
        return PreProcessValue(std::move(row), index);
    }
    RowPtr First() const { return Item(0); }
    RowPtr Last() const { return Item(Length() - 1); }
    template <typename Generator>
    RowPtr GetRandom(Generator& generator) const {
        if (Length() == 0) return Item(0);
        std::uniform_int_distribution<int> pick(0, Length() - 1);
        return Item(pick(generator));
    }
    const std::shared_ptr<TypedTable<T>>& Parent() const { return parent_; }

protected:
    virtual RowPtr PreProcessValue(RowPtr value, int /*index*/) const { return value; }

private:
    std::vector<RowPtr> rows_;
    std::shared_ptr<TypedTable<T>> parent_;
};

}  // namespace vehicle::tables
