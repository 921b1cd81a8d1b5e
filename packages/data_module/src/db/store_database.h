#pragma once

#include <memory>
#include <string>

#include "zq_database_kit/src/database/fx_db.h"

namespace data_module {

// One store's goods catalogue for selling offline. One file per store and flavor beside its
// enterprise's file, always opened with openAt(); lives in the sync worker.
class StoreDatabase : public zq_database_kit::FxDb {
public:
    StoreDatabase();
    ~StoreDatabase() override;

    // The upgrade step: connection, new version, old version.
    static void upgrade(zq_database_kit::Database& db, int newVersion, int oldVersion);

    // While a pull writes, the file keeps SQLite's small default page cache: the pages it writes
    // are not read again, and the searches' large cache would hold every one of them. When the last
    // of the pulls running ends, the searches' cache is back, empty. Nothing while the file is closed.
    void setPulling(bool pulling);

protected:
    std::vector<std::shared_ptr<zq_database_kit::DbTable>> makeTables() override;
    std::vector<zq_database_kit::MigrationStep> migrations() const override;
    int schemaVersion() const override { return kOpenAtVersion; }
    void onOpened(const std::filesystem::path& path) override;
    void onOpenFailed(const std::string& error) override;

private:
    int pulls_ = 0;
};

// A pull's small page cache for as long as it lives: a pull stopped halfway gives the searches
// their cache back too.
class StorePullCache {
public:
    explicit StorePullCache(std::shared_ptr<StoreDatabase> db) : db_(std::move(db)) {
        if (db_) db_->setPulling(true);
    }
    ~StorePullCache() {
        if (db_) db_->setPulling(false);
    }
    StorePullCache(const StorePullCache&) = delete;
    StorePullCache& operator=(const StorePullCache&) = delete;

private:
    std::shared_ptr<StoreDatabase> db_;
};

}  // namespace data_module
