#pragma once

#include "data_module/src/entity/login_cache_entity.h"
#include "data_module/src/entity/store_entity.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace user_module {

// What the store page holds and does: loads the company's stores and the cached sign-in, and
// applies the choice before it opens the POS dashboard. The stores come from the cached sign-in's
// enterprise; when that record is missing or damaged, or lists no store for the route's company,
// from the stores the route's company carries. With none at all the page says so (noStores).
class SelectStorePageState {
public:
    enum class Phase { loading, stores, noStores };

    // `rebuild` runs once the stores are known (the page renders again).
    SelectStorePageState(QString company, QString application, std::function<void()> rebuild);
    ~SelectStorePageState();

    // Fills stores, selectedStore and loginCache; runs nextPage by itself for exactly one store.
    QCoro::Task<> loadCompany();
    // Company, stores, store and application into UserManager, the user information, the cached
    // sign-in rewritten, then "/posDashboard" in place of the page.
    QCoro::Task<> nextPage();

    Phase phase() const { return phase_; }
    const std::vector<data_module::StoreEntity>& stores() const { return stores_; }
    const std::optional<data_module::StoreEntity>& selectedStore() const { return selectedStore_; }
    void setSelectedStore(data_module::StoreEntity store) { selectedStore_ = std::move(store); }
    const std::optional<data_module::LoginCacheEntity>& loginCache() const { return loginCache_; }

private:
    QString company_;
    QString application_;
    std::function<void()> rebuild_;
    Phase phase_ = Phase::loading;
    std::vector<data_module::StoreEntity> stores_;
    std::optional<data_module::StoreEntity> selectedStore_;
    std::optional<data_module::LoginCacheEntity> loginCache_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace user_module
