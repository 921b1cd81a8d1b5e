#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "config_module/src/flavor.h"
#include "data_module/src/db/table/app/order_salvage.h"
#include "zq_database_kit/src/database/fx_db.h"

namespace data_module {

// The user database: one file per device and flavor, shared by every sign-in. Lives in the sync worker.
class AppDatabase : public zq_database_kit::FxDb {
public:
    static constexpr int kVersion = 9;

    explicit AppDatabase(std::string fileName);
    ~AppDatabase() override;

    // "pos_user.db", "pos_user_uat.db" or "pos_user_dev.db".
    static std::string fileNameFor(config_module::Flavor flavor);
    std::string dbName() const override { return dbName_; }

    // What the last set-aside of a damaged file saved, once: the cashier is told of it.
    std::optional<OrderSalvage> takeSalvage() { return std::exchange(salvage_, std::nullopt); }

    // The upgrade step: connection, new version, old version.
    static void upgrade(zq_database_kit::Database& db, int newVersion, int oldVersion);

protected:
    std::vector<std::shared_ptr<zq_database_kit::DbTable>> makeTables() override;
    std::vector<zq_database_kit::MigrationStep> migrations() const override;
    int schemaVersion() const override { return kVersion; }
    void onOpened(const std::filesystem::path& path) override;
    void onOpenFailed(const std::string& error) override;
    // Salvages the unsent sales of the damaged file into the fresh one.
    void onSetAside(const std::filesystem::path& aside) override;

private:
    std::string dbName_;
    std::optional<OrderSalvage> salvage_;
};

}  // namespace data_module
