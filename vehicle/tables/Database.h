#pragma once

#include <memory>
#include <vector>

#include "vehicle/tables/Table.h"

namespace vehicle::tables {

// Tables describing the same items side by side: row i of each is the same item.
class Database {
public:
    explicit Database(std::shared_ptr<Database> parent = nullptr) : parent_(std::move(parent)) {}

    void AddTable(std::shared_ptr<Table> table) {
        table->SetDatabase(this);
        tables_.push_back(std::move(table));
    }
    // The first own table of type T; the parent is not searched.
    template <typename T>
    std::shared_ptr<T> GetTable() const {
        for (const auto& table : tables_) {
            if (auto typed = std::dynamic_pointer_cast<T>(table)) return typed;
        }
        return nullptr;
    }
    int TableCount() const { return static_cast<int>(tables_.size()); }
    const std::shared_ptr<Database>& Parent() const { return parent_; }

private:
    std::shared_ptr<Database> parent_;
    std::vector<std::shared_ptr<Table>> tables_;
};

}  // namespace vehicle::tables
