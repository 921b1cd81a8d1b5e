#include "pos_module/src/screen/settlement/checkout_record.h"

#include <nlohmann/json.hpp>

#include <QCoro/QCoroFuture>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace pos_module {

namespace {

using Json = nlohmann::ordered_json;

const char* checkoutOutcomeText(CheckoutOnlinePayment::Outcome outcome) {
    switch (outcome) {
        case CheckoutOnlinePayment::Outcome::paid:
            return "paid";
        case CheckoutOnlinePayment::Outcome::unpaid:
            return "unpaid";
        case CheckoutOnlinePayment::Outcome::open:
            break;
    }
    return "open";
}

template <class T>
Json checkoutOptional(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

template <class T>
std::optional<T> checkoutRead(const Json& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end() || found->is_null()) return std::nullopt;
    return found->get<T>();
}

Json checkoutOnlineJson(const CheckoutOnlinePayment& p) {
    return Json{{"methodId", p.methodId},
                {"methodName", p.methodName},
                {"paymentType", p.paymentType},
                {"platformId", checkoutOptional(p.platformId)},
                {"platformName", checkoutOptional(p.platformName)},
                {"accountType", p.accountType},
                {"valueVal", p.valueVal},
                {"amount", p.amount},
                {"customerNumber", p.customerNumber},
                {"countryCode", p.countryCode},
                {"paymentId", checkoutOptional(p.paymentId)},
                {"outcome", checkoutOutcomeText(p.outcome)},
                {"paymentIdentifier", checkoutOptional(p.paymentIdentifier)},
                {"tradeNo", checkoutOptional(p.tradeNo)}};
}

CheckoutOnlinePayment checkoutOnlineOf(const Json& map) {
    CheckoutOnlinePayment p;
    p.methodId = map.at("methodId").get<int64_t>();
    p.methodName = map.value("methodName", std::string());
    p.paymentType = map.value("paymentType", int64_t{1});
    p.platformId = checkoutRead<int64_t>(map, "platformId");
    p.platformName = checkoutRead<std::string>(map, "platformName");
    p.accountType = map.value("accountType", int64_t{0});
    p.valueVal = map.value("valueVal", int64_t{0});
    p.amount = map.value("amount", std::string("0"));
    p.customerNumber = map.value("customerNumber", std::string());
    p.countryCode = map.value("countryCode", std::string());
    p.paymentId = checkoutRead<int64_t>(map, "paymentId");
    const auto outcome = map.value("outcome", std::string("open"));
    p.outcome = outcome == "paid"     ? CheckoutOnlinePayment::Outcome::paid
                : outcome == "unpaid" ? CheckoutOnlinePayment::Outcome::unpaid
                                      : CheckoutOnlinePayment::Outcome::open;
    p.paymentIdentifier = checkoutRead<std::string>(map, "paymentIdentifier");
    p.tradeNo = checkoutRead<std::string>(map, "tradeNo");
    return p;
}

}  // namespace

struct CheckoutRecordStore::Order {
    std::mutex mutex;
    uint64_t issued = 0;  // on the owner's thread
    uint64_t done = 0;    // under the mutex
};

namespace {

// Runs on the pool: the path and the text are copies. Skipped when a later step is done already.
bool checkoutWriteFile(std::shared_ptr<CheckoutRecordStore::Order> order, uint64_t step,
                       std::filesystem::path path, std::string text) {
    std::lock_guard lock(order->mutex);
    if (step <= order->done) return true;
    order->done = step;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    // QSaveFile flushes, syncs and renames over the old file on commit
    return file.commit();
}

bool checkoutRemoveFile(std::shared_ptr<CheckoutRecordStore::Order> order, uint64_t step,
                        std::filesystem::path path) {
    std::lock_guard lock(order->mutex);
    if (step <= order->done) return true;
    order->done = step;
    std::error_code error;
    std::filesystem::remove(path, error);
    return !std::filesystem::exists(path, error);
}

std::string checkoutSafeKey(const std::string& key) {
    std::string safe;
    for (const char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        safe.push_back(plain ? c : '_');
    }
    return safe;
}

}  // namespace

Json CheckoutRecord::toJson() const {
    Json failed = Json::array();
    for (const auto& line : failedLines) failed.push_back(line.toJson());
    return Json{{"orderNumber", orderNumber},
                {"subNumber", subNumber},
                {"paymentRequestId", paymentRequestId},
                {"subsequentRequestId", checkoutOptional(subsequentRequestId)},
                {"online", online ? checkoutOnlineJson(*online) : Json(nullptr)},
                {"failedLines", std::move(failed)},
                {"stage", stage == Stage::done ? "done" : "paying"},
                {"order", order ? *order : Json(nullptr)},
                {"paidAmount", paidAmount}};
}

std::optional<CheckoutRecord> CheckoutRecord::fromJson(const Json& map) {
    if (!map.is_object()) return std::nullopt;
    try {
        CheckoutRecord record;
        record.orderNumber = map.at("orderNumber").get<std::string>();
        record.subNumber = map.value("subNumber", std::string());
        record.paymentRequestId = map.at("paymentRequestId").get<std::string>();
        record.subsequentRequestId = checkoutRead<std::string>(map, "subsequentRequestId");
        if (const auto online = map.find("online"); online != map.end() && online->is_object())
            record.online = checkoutOnlineOf(*online);
        if (const auto failed = map.find("failedLines"); failed != map.end() && failed->is_array()) {
            for (const auto& line : *failed) {
                auto read = data_module::SettlementVo::fromJson(line);
                if (read.isRight()) record.failedLines.push_back(read.right());
            }
        }
        record.stage = map.value("stage", std::string("paying")) == "done" ? Stage::done : Stage::paying;
        if (const auto order = map.find("order"); order != map.end() && order->is_object())
            record.order = *order;
        record.paidAmount = map.value("paidAmount", std::string("0"));
        if (record.stage == Stage::done && !record.order) return std::nullopt;
        return record;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

CheckoutRecordStore::CheckoutRecordStore(std::filesystem::path folder)
    : folder_(std::move(folder)), order_(std::make_shared<Order>()) {}

std::filesystem::path CheckoutRecordStore::defaultFolder() {
    return std::filesystem::path(
               QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()) /
           "checkout";
}

std::filesystem::path CheckoutRecordStore::pathOf(int64_t storeId, const std::string& key) const {
    return folder_ / (std::to_string(storeId) + "_" + checkoutSafeKey(key) + ".json");
}

QCoro::Task<bool> CheckoutRecordStore::write(int64_t storeId, std::string key, CheckoutRecord record) const {
    auto writing = QtConcurrent::run(&checkoutWriteFile, order_, ++order_->issued, pathOf(storeId, key),
                                     record.toJson().dump());
    co_return co_await writing;
}

std::optional<CheckoutRecord> CheckoutRecordStore::read(int64_t storeId, const std::string& key) const {
    std::ifstream in(pathOf(storeId, key), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    const auto map = Json::parse(text.str(), nullptr, false);
    if (map.is_discarded()) return std::nullopt;
    return CheckoutRecord::fromJson(map);
}

QCoro::Task<bool> CheckoutRecordStore::remove(int64_t storeId, std::string key) const {
    auto removing = QtConcurrent::run(&checkoutRemoveFile, order_, ++order_->issued, pathOf(storeId, key));
    co_return co_await removing;
}

std::vector<std::string> CheckoutRecordStore::doneKeys(int64_t storeId) const {
    std::vector<std::string> keys;
    std::error_code error;
    const std::string prefix = std::to_string(storeId) + "_";
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || entry.path().extension() != ".json") continue;
        const std::string key = name.substr(prefix.size(), name.size() - prefix.size() - 5);
        const auto record = read(storeId, key);
        if (record && record->stage == CheckoutRecord::Stage::done) keys.push_back(key);
    }
    return keys;
}

}  // namespace pos_module
