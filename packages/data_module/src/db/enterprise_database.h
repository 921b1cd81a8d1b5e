#pragma once

#include <memory>
#include <string>
#include <utility>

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

    // Whether the file was set aside and made anew since the last question: what the server gives
    // (the document-number rule, the devices, the settings) is to be pulled again.
    bool takeRemade() { return std::exchange(remade_, false); }
    // Runs the read; when it met a damaged page (thrown, or swallowed by a guarded read) the file is
    // set aside and made anew (recoverIfDamaged) and the read runs once more on the fresh one.
    template <class F>
    auto readRecovering(F&& read) -> decltype(read()) {
        try {
            auto value = read();
            if (!recoverIfDamaged()) return value;
        } catch (...) {
            if (!recoverIfDamaged()) throw;
        }
        return read();
    }

protected:
    std::vector<std::shared_ptr<zq_database_kit::DbTable>> makeTables() override;
    std::vector<zq_database_kit::MigrationStep> migrations() const override;
    int schemaVersion() const override { return kOpenAtVersion; }
    void onOpenFailed(const std::string& error) override;
    // Keeps the members changed at the counter and not uploaded yet: the fresh file has the rest
    // from the server again.
    void onSetAside(const std::filesystem::path& aside) override;

private:
    bool remade_ = false;
};

}  // namespace data_module
