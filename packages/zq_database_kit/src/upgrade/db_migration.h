#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace zq_database_kit {

class Database;

// One upgrade step: connection, new version, old version.
using MigrationStep = std::function<void(Database& db, int newVersion, int oldVersion)>;

class DbMigration {
public:
    std::vector<MigrationStep> steps;

    // Runs every step in order; a step that throws stops the upgrade.
    void migrate(Database& db, int oldVersion, int newVersion) const;
    void clear() { steps.clear(); }
};

// Whether the table has the column; false when the table does not exist.
bool columnExists(Database& db, std::string_view table, std::string_view column);

}  // namespace zq_database_kit
