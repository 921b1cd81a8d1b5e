#pragma once

#include <memory>
#include <string_view>

namespace zq_database_kit {

class Database;

// Holds the connection of the database that owns the object.
class HasDatabase {
public:
    virtual ~HasDatabase() = default;

    // The bound connection; a DbException (SQLITE_MISUSE) while none is bound.
    Database& database() const;
    bool hasDatabase() const { return database_ != nullptr; }
    void setDatabase(std::shared_ptr<Database> database) { database_ = std::move(database); }

private:
    std::shared_ptr<Database> database_;
};

// One table of a database: its name, its create statement and how it is created.
class DbTable : public HasDatabase {
public:
    virtual std::string_view name() const = 0;
    // Begins with "CREATE TABLE IF NOT EXISTS".
    virtual std::string_view createSql() const = 0;
    // Runs the create statement; a table may add statements of its own after it (an index).
    virtual void createTable(Database& db) const;
};

// A data-access object bound to a database connection like a table.
class Dao : public DbTable {};

// A table named by its class's `kName` and created by its `kCreateSql`:
//   class CartTable : public NamedTable<CartTable> {
//   public:
//       static constexpr std::string_view kName = "cart";
//       static const std::string_view kCreateSql;
//   };
template <class Table>
class NamedTable : public Dao {
public:
    std::string_view name() const override { return Table::kName; }
    std::string_view createSql() const override { return Table::kCreateSql; }
};

}  // namespace zq_database_kit
