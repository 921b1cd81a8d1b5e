#pragma once

#include "data_module/src/db/table/local_save_failure.h"
#include "data_module/src/entity/store_payment_kind.h"
#include "data_module/src/vo/orders_vo.h"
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

// What a durable step of the checkout answers: done, or why not. A failed step stops the
// checkout, the cashier is told and may try again; nothing after the step was done.
struct CheckoutStepResult {
    std::optional<data_module::LocalSaveFailure> failure;

    static CheckoutStepResult done() { return {}; }
    static CheckoutStepResult failed(data_module::LocalSaveFailure reason) { return {reason}; }
    explicit operator bool() const { return !failure; }
};

// The online payment of a sale being settled, as far as it got.
struct CheckoutOnlinePayment {
    enum class Outcome { open, paid, unpaid };

    // The method as the page had it.
    int64_t methodId = 0;
    std::string methodName;
    int64_t paymentType = data_module::toWire(data_module::StorePaymentType::online);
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

// The online payment of this sale the customer has paid: a later checkout goes on with it.
struct CollectedOnlinePayment {
    int64_t methodId = 0;
    std::string amount;
    std::optional<std::string> paymentIdentifier;
    std::optional<std::string> tradeNo;  // recorded by hand
    bool operator==(const CollectedOnlinePayment&) const = default;
};

// What the receipt reads of a sale's form that the body's JSON does not carry: the body goes
// through its JSON on the way to the server or the order table, and these come back from here.
struct CheckoutReceiptFields {
    std::optional<std::string> gmtCreateSecStr;  // the sale's time as the receipt prints it
    std::optional<std::string> actualAmount;     // the paid amount
    std::optional<std::string> peopleName;       // the salesperson

    static CheckoutReceiptFields of(const data_module::OrdersVo& order);
    // Sets the fields it holds; the form's own values stay where it holds none.
    void applyTo(data_module::OrdersVo& order) const;
    bool operator==(const CheckoutReceiptFields&) const = default;
};

// What carries one sale across a killed process: its numbers and request ids, its online payment
// and how far the checkout got. Written at the checkout's point of no return; while it exists the
// sale's cart is locked.
struct CheckoutRecord {
    // paying: the numbers are taken, nothing is sent or stored yet.
    // sending: `order` is on its way; a resumed checkout delivers exactly it again.
    // sent: the sale exists; its result page has not been shown.
    // done: the result page was shown; only the cart's removal may be left.
    // unknown: a file that exists but cannot be read. It is never written: a reader takes it as a
    // sale whose online payment may have been created, to be confirmed by the cashier.
    enum class Stage { paying, sending, sent, done, unknown };
    // How the body reaches the server: stored for the order upload, sent at once, or sent as a
    // payment on an existing order.
    enum class Delivery { store, send, subsequent };

    std::string orderNumber;
    std::string subNumber;
    std::string paymentRequestId;
    std::optional<std::string> subsequentRequestId;
    std::optional<CheckoutOnlinePayment> online;
    std::vector<data_module::SettlementVo> failedLines;  // online payments declared unpaid
    Stage stage = Stage::paying;
    Delivery delivery = Delivery::store;  // from stage sending on
    std::optional<std::string> order;     // from stage sending on: the JSON text of the body
    std::optional<std::string> change;    // delivery subsequent: the change given
    std::string paidAmount = "0";         // from stage sending on: what the result page shows
    CheckoutReceiptFields receipt;        // from stage sending on

    // Whether the sale may already exist on the server or in the order table.
    bool isCommitted() const {
        return stage == Stage::sending || stage == Stage::sent || stage == Stage::done;
    }

    nlohmann::ordered_json toJson() const;
    // None when the text is no record of this shape.
    static std::optional<CheckoutRecord> fromJson(const nlohmann::ordered_json& map);
};

// One small JSON file per sale in a folder, named by the store and the sale's key (the cart's
// uuid), its text followed by its checksum. A write goes to a temporary file in the same folder
// that is flushed to the disk, checked and renamed over the old record, which stays as the previous
// copy ("<name>.prev") until the next write; the folder is flushed: a failed write leaves the
// previous record as it was, and a record damaged later is read from its previous copy. Writes and
// removals run on the global thread pool.
class CheckoutRecordStore {
public:
    explicit CheckoutRecordStore(std::filesystem::path folder);
    // "<application data folder>/checkout".
    static std::filesystem::path defaultFolder();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path pathOf(int64_t storeId, const std::string& key) const;

    QCoro::Task<CheckoutStepResult> write(int64_t storeId, std::string key, CheckoutRecord record) const;
    // None when there is no file; the previous copy when the record is empty, unreadable or fails its
    // checksum; a record of stage unknown when neither reads.
    std::optional<CheckoutRecord> read(int64_t storeId, const std::string& key) const;
    // Whether a record of the sale exists, readable or not: its cart is locked meanwhile.
    bool isOpen(int64_t storeId, const std::string& key) const;
    // Removes the record with the number kept beside it.
    QCoro::Task<CheckoutStepResult> remove(int64_t storeId, std::string key) const;

    // The sale's number in a file of its own beside the record ("<store>_<key>.number", sealed as
    // the record is, with no previous copy), written before the record's first write: a record
    // damaged with its earlier copy still tells which sale was the cart's.
    std::filesystem::path numberPathOf(int64_t storeId, const std::string& key) const;
    QCoro::Task<CheckoutStepResult> keepNumber(int64_t storeId, std::string key, std::string number) const;
    // None when no number is kept or its file does not read.
    std::optional<std::string> keptNumber(int64_t storeId, const std::string& key) const;
    // The keys of the store's records, readable or not.
    std::vector<std::string> keys(int64_t storeId) const;
    // Removes the store's kept numbers and half-written copies whose record is gone: a kill between
    // a removal's two steps, or before a record's first write, leaves them, and a sale whose cart went
    // never comes back to take them.
    QCoro::Task<CheckoutStepResult> removeLeftovers(int64_t storeId) const;

    // Writes and removals take effect in the order they were asked for, even when an earlier one
    // reaches the pool later: a stale record never replaces a newer one.
    struct Order;

private:
    std::filesystem::path folder_;
    std::shared_ptr<Order> order_;
    std::shared_ptr<Order> numberOrder_;  // the kept numbers' writes and removals
};

}  // namespace pos_module
