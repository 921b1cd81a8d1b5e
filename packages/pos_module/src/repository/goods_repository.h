#pragma once

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace data_module {
struct GoodsPosPullSpuItem;
}

namespace pos_module {

// The POS goods repository: the stock and customer-credit settings and serial numbers, answered
// from the local databases through the sync worker so that they hold offline. A missing worker,
// a failed request or an absent reply counts as no.
class GoodsRepository {
public:
    // Whether the internet can be reached now.
    using ReachabilityProbe = std::function<QCoro::Task<bool>()>;

    // Without a probe the application's connection checker decides.
    explicit GoodsRepository(ReachabilityProbe probe = {});

    // Whether the sale must respect the stock: by the company's verification mode (a missing
    // setting means always; online-only asks the probe), unless the store is exempt.
    QCoro::Task<bool> needsStockCheck();
    QCoro::Task<bool> isCustomerCreditEnabled(std::string companyId);
    QCoro::Task<bool> isAutoAuthorizeCustomerCredit(std::string companyId);
    // The serial numbers leave the store's stock; answers whether the worker marked them.
    QCoro::Task<bool> markSerialsSold(std::vector<std::string> numbers, int64_t storeId);
    // Writes the fetched retail prices into the store's goods; answers whether the worker did.
    QCoro::Task<bool> flushRetailPrices(int64_t storeId, std::vector<data_module::GoodsPosPullSpuItem> items);

private:
    ReachabilityProbe probe_;
};

}  // namespace pos_module
