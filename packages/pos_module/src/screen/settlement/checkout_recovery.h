#pragma once

#include "pos_module/src/screen/settlement/checkout_record.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pos_module {

class PaymentDataSource;

// Shows a sale's result page; answers whether it was shown.
using CheckoutResultShow = std::function<bool(std::shared_ptr<PaymentDataSource>)>;

// A delivered sale (record stage sent or done): its cart goes when it is still open, its result is
// shown and the record is finished. `cartId` is the open cart of the sale when the caller knows it;
// otherwise the cart whose uuid is the key.
QCoro::Task<> finishDeliveredSale(std::shared_ptr<CheckoutRecordStore> store, int64_t storeId,
                                  std::string key, CheckoutRecord record, std::optional<int64_t> cartId,
                                  CheckoutResultShow show);

// After the result page was shown: the record goes once the cart is gone; while the cart stays the
// record is marked done, so that a restart removes the cart without showing the sale again.
QCoro::Task<> finishShownSale(std::shared_ptr<CheckoutRecordStore> store, int64_t storeId, std::string key,
                              CheckoutRecord record, bool cartGone);

struct CheckoutRecoveryOptions {
    std::filesystem::path folder;  // CheckoutRecordStore::defaultFolder() when empty
    int64_t storeId = 0;
    // The result page of a delivered sale; the navigator's push when empty.
    CheckoutResultShow showResult;
    // Takes the cashier back to the settlement of the cart's open sale.
    std::function<void(int64_t cartId)> openSettlement;
};

// What a killed checkout left, taken up once the carts are restored: a delivered sale whose result
// was not shown is shown, the cart of a finished sale goes, and the cart of an open sale (locked
// meanwhile) is taken back to its settlement.
QCoro::Task<> resumeInterruptedCheckouts(CheckoutRecoveryOptions options);

}  // namespace pos_module
