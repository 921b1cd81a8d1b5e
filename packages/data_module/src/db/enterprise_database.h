#pragma once

#include <memory>
#include <string>

#include "zq_database_kit/src/database/fx_db.h"

namespace data_module {

class CompanyConfigTable;
class StoreConfigTable;
class DeviceIdentifierTable;
class MemberLevelTable;
class MemberTable;
class ReceiptTable;
class OrderNumberTable;
class SyncTimeTable;

// What all stores of one enterprise share offline. One file per enterprise and flavor, always opened
// with openAt() at the path the caller computes; lives in the sync worker.
class EnterpriseDatabase : public zq_database_kit::FxDb {
public:
    EnterpriseDatabase();
    ~EnterpriseDatabase() override;

    // The upgrade step: connection, new version, old version.
    static void upgrade(zq_database_kit::Database& db, int newVersion, int oldVersion);

protected:
    std::vector<std::shared_ptr<zq_database_kit::DbTable>> tables() const override;
    std::vector<zq_database_kit::MigrationStep> migrations() const override;
    void initTables() override;
    int schemaVersion() const override { return kOpenAtVersion; }
    void onOpenFailed(const std::string& error) override;

private:
    std::shared_ptr<CompanyConfigTable> companyTable_;
    std::shared_ptr<StoreConfigTable> storeTable_;
    std::shared_ptr<DeviceIdentifierTable> deviceIdentifierTable_;
    std::shared_ptr<MemberLevelTable> memberLevelTable_;
    std::shared_ptr<MemberTable> memberTable_;
    std::shared_ptr<ReceiptTable> receiptTable_;
    std::shared_ptr<OrderNumberTable> orderRuleTable_;
    std::shared_ptr<SyncTimeTable> syncTimeTable_;
};

}  // namespace data_module
