#pragma once

#include "data_module/src/vo/settlement_vo.h"

#include <nlohmann/json_fwd.hpp>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// The online payment of a sale being settled, as far as it got.
struct CheckoutOnlinePayment {
    enum class Outcome { open, paid, unpaid };

    // The method as the page had it.
    int64_t methodId = 0;
    std::string methodName;
    int64_t paymentType = 1;
    std::optional<int64_t> platformId;
    std::optional<std::string> platformName;
    int64_t accountType = 0;
    int64_t valueVal = 0;
    std::string amount = "0";
    std::string customerNumber;
    std::string countryCode;
    std::optional<int64_t> paymentId;  // the server's payment, once known
    Outcome outcome = Outcome::open;
    std::optional<std::string> paymentIdentifier;  // paid through the platform
    std::optional<std::string> tradeNo;            // paid as the cashier recorded it
};

// What carries one sale across a killed process: its numbers and request ids, its online payment
// and how far the checkout got. Written at the checkout's point of no return.
struct CheckoutRecord {
    enum class Stage { paying, done };

    std::string orderNumber;
    std::string subNumber;
    std::string paymentRequestId;
    std::optional<std::string> subsequentRequestId;
    std::optional<CheckoutOnlinePayment> online;
    std::vector<data_module::SettlementVo> failedLines;  // online payments declared unpaid
    Stage stage = Stage::paying;
    std::optional<nlohmann::ordered_json> order;  // stage done: the body sent or stored
    std::string paidAmount = "0";                 // stage done: what the result page shows

    nlohmann::ordered_json toJson() const;
    // None when the text is no record of this shape.
    static std::optional<CheckoutRecord> fromJson(const nlohmann::ordered_json& map);
};

// One small JSON file per sale in a folder, named by the store and the sale's key. Every write goes
// to a temporary file, is flushed and renamed over the old one, on the global thread pool.
class CheckoutRecordStore {
public:
    explicit CheckoutRecordStore(std::filesystem::path folder);
    // "<application data folder>/checkout".
    static std::filesystem::path defaultFolder();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path pathOf(int64_t storeId, const std::string& key) const;

    // Answers whether the file now holds the record.
    QCoro::Task<bool> write(int64_t storeId, std::string key, CheckoutRecord record) const;
    // None when there is no readable record.
    std::optional<CheckoutRecord> read(int64_t storeId, const std::string& key) const;
    // Answers whether no file is left.
    QCoro::Task<bool> remove(int64_t storeId, std::string key) const;
    // The keys of the store's records of finished sales.
    std::vector<std::string> doneKeys(int64_t storeId) const;

    // Writes and removals take effect in the order they were asked for, even when an earlier one
    // reaches the pool later: a stale record never replaces a newer one.
    struct Order;

private:
    std::filesystem::path folder_;
    std::shared_ptr<Order> order_;
};

}  // namespace pos_module
