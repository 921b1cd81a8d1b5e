#pragma once

#include <memory>
#include <string>

#include "zq_database_kit/src/database/fx_db.h"

namespace data_module {

// What all stores of one enterprise share offline. One file per enterprise and flavor, always opened
// with openAt() at the path the caller computes; lives in the sync worker.
class EnterpriseDatabase : public zq_database_kit::FxDb {
public:
    EnterpriseDatabase();
    ~EnterpriseDatabase() override;

    // The upgrade step: connection, new version, old version.
    static void upgrade(zq_database_kit::Database& db, int newVersion, int oldVersion);

protected:
    std::vector<std::shared_ptr<zq_database_kit::DbTable>> makeTables() override;
    std::vector<zq_database_kit::MigrationStep> migrations() const override;
    int schemaVersion() const override { return kOpenAtVersion; }
    void onOpenFailed(const std::string& error) override;

private:
};

}  // namespace data_module
