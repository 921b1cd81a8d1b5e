#include "tools/devserver/erp_document_store.h"
#include "tools/devserver/book_money.h"
#include "tools/devserver/dev_clock.h"
#include "tools/devserver/document_index.h"
#include "tools/devserver/document_numbers.h"
#include "tools/devserver/list_filter.h"
#include "tools/devserver/seed_file.h"

#include "core_base/src/helper/decimal.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace devserver {

namespace {

using ErpDocJson = nlohmann::ordered_json;

constexpr const char* kErpDocJsonType = "application/json;charset=UTF-8";

// What differs between the kinds; everything else is the same for all.
struct ErpDocKind {
    const char* name;
    const char* prefix;  // the endpoints' common path
    std::vector<std::string> saves;
    bool saveAnswersTrue;  // the sales order save answers true, not the id
    std::vector<std::string> lists;
    const char* numberModule;  // its numbering module (document_numbers.h); nullptr: no number
    int64_t firstId;
    bool flat;                 // the record is its own head (customers), no "form"
    const char* statusKey;     // nullptr: no status
    ErpDocJson newStatus;      // of a saved document that brings none
    const char* relationType;  // a line's relation to a document of the kind
    const char* billType;      // the kind in the related-documents lists
    const char* billName;
};

// Statuses of the sales documents: 5 pending approval, 10 approved, 15 closed by hand, 25 voided;
// receipts also 11 rejected. A transfer's "examine": 0 submitted, 1 approved, 2 shipped, 3 received.
// A delivery's "examine": shipped or not.
constexpr int64_t kErpDocPending = 5;
constexpr int64_t kErpDocApproved = 10;
constexpr int64_t kErpDocClosed = 15;
constexpr int64_t kErpDocRejected = 11;
constexpr int64_t kErpDocVoided = 25;
constexpr int64_t kErpTransferApproved = 1;
constexpr int64_t kErpTransferShipped = 2;
constexpr int64_t kErpTransferReceived = 3;

const std::vector<ErpDocKind>& erpDocKinds() {
    // Where the server's rule is not known, the plain one: a new document is pending approval (a
    // transfer submitted, a delivery not shipped, a customer active) unless its body says otherwise.
    static const std::vector<ErpDocKind> kinds = {
        {"saleOrder",
         "/api/business/saleOrder/",
         {"saveForApp", "save"},
         true,
         {"recordForApp"},
         "sale_order",
         7501,
         false,
         "orderStatus",
         kErpDocPending,
         "SALE_ORDER",
         "SO_SALE_ORDER",
         "Sales Order"},
        {"saleOutboundOrder",
         "/api/business/saleOutboundOrder/",
         {"save"},
         false,
         {"record"},
         "sale_outbound_order",
         7402,
         false,
         "examine",
         false,
         "SALE_OUTBOUND_ORDER",
         "SO_SALE_OUTBOUND_ORDER",
         "Delivery Order"},
        {"fnSaleOrderInvoice",
         "/api/business/fnSaleOrderInvoice/",
         {"save"},
         false,
         {"record"},
         "sale_order_invoice",
         8121,
         false,
         "orderStatus",
         kErpDocPending,
         "FN_SALE_ORDER_INVOICE",
         "FN_SALE_ORDER_INVOICE",
         "Sales Invoice"},
        // receipts are kept by ReceiptOrderStandIn: seen here (keepAnswered) for the invoices' offsets
        {"receiptOrder",
         "/api/business/receiptOrder/",
         {},
         false,
         {},
         nullptr,
         0,
         false,
         "orderStatus",
         kErpDocPending,
         "FN_RECEIPT_ORDER",
         "FN_RECEIPT_ORDER",
         "Receipt"},
        {"transfersOrder",
         "/api/business/transfersOrder/",
         {"save"},
         false,
         {"record"},
         "transfers_order",
         6602,
         false,
         "examine",
         0,
         "TRANSFERS_ORDER",
         "WM_TRANSFERS_ORDER",
         "Transfer"},
        {"customer",
         "/api/base/customer/",
         {"app/save"},
         false,
         {"app/record"},
         nullptr,
         30560,
         true,
         nullptr,
         nullptr,
         "CUSTOMER",
         "",
         ""},
        {"goods",
         "/api/base/goods/",
         {},
         false,
         {"crmAppGoodsPage"},
         nullptr,
         9001,
         false,
         nullptr,
         nullptr,
         "GOODS",
         "",
         ""},
    };
    return kinds;
}

const ErpDocKind* erpDocKindNamed(const std::string& name) {
    for (const auto& kind : erpDocKinds())
        if (name == kind.name) return &kind;
    return nullptr;
}

// The kind and operation of a path ("/api/business/saleOrder/info": saleOrder, "info").
std::pair<const ErpDocKind*, std::string> erpDocRoute(const std::string& path) {
    for (const auto& kind : erpDocKinds())
        if (path.rfind(kind.prefix, 0) == 0) return {&kind, path.substr(std::string(kind.prefix).size())};
    return {nullptr, {}};
}

// A list summary summed from the rows its list keeps: each answer key sums a row figure in the
// company currency.
struct ErpListSum {
    const char* answerKey;
    const char* localKey;  // the row's own figure in the company currency, when it has one
    const char* key;       // else this one, at the row's rate ("exchangeRate" per "magnifyNum")
};
struct ErpListTotals {
    const char* kind;
    const char* path;        // the summary's operation
    const char* list;        // the list it sums
    bool voidedOwesNothing;  // a voided document adds nothing
    std::vector<ErpListSum> sums;
    const char* countKey = nullptr;  // the number of rows, when the summary gives it
    bool asNumbers = false;          // the sums as JSON numbers, not texts
    bool bare = false;               // the one sum is the answer itself, not an object of sums
};

const std::vector<ErpListTotals>& erpListTotals() {
    static const std::vector<ErpListTotals> totals = {
        {"fnSaleOrderInvoice", "getTotalAmount", "record", true, {{"localUat", "localUat", "uat"}}},
        {"saleOutboundOrder",
         "getTotalAmount",
         "record",
         false,
         {{"total", "total", "total"},
          {"localTotal", "localTotal", "total"},
          {"actual", "actual", "actual"},
          {"localActual", "localActual", "actual"}}},
        {"saleOrder",
         "statisticsForApp",
         "recordForApp",
         false,
         {{"totalAmount", "total", "total"},
          {"totalDiscountAmount", "discount", "discount"},
          {"totalActualAmount", "actual", "actual"},
          {"localTotalActualAmount", "localActual", "actual"},
          {"totalCostAmount", "cost", "cost"}},
         "totalCount",
         true},
        // the seed's transfers cost 0, as their details and expenses say
        {"transfersOrder",
         "recordCostSum",
         "record",
         false,
         {{"cost", "cost", "cost"}},
         nullptr,
         false,
         true},
        // each customer's opening receivable as its row gives it, the day's invoices' balances added
        {"customer",
         "app/getCustomerTotalBalance",
         "app/record",
         false,
         {{"balance", "balance", "balance"}},
         nullptr,
         false,
         true},
    };
    return totals;
}

// The summary a kind's list has, if any.
const ErpListTotals* erpListTotalsOfKind(const std::string& kind) {
    for (const auto& totals : erpListTotals())
        if (kind == totals.kind) return &totals;
    return nullptr;
}

const ErpListTotals* erpListTotalsOf(const ErpDocKind* kind, const std::string& operation) {
    if (!kind) return nullptr;
    for (const auto& totals : erpListTotals())
        if (kind->name == std::string(totals.kind) && operation == totals.path) return &totals;
    return nullptr;
}

// How a list's filter key narrows its rows.
enum class ErpListMatch {
    Checked,    // read and checked, narrows nothing here
    Keyword,    // in the number, party or goods
    In,         // the row's field is one of the ids (a kept document without it is left out)
    RowIn,      // the same on the rows that carry the field
    Creator,    // the same: the documents kept here name no creator unless the program sent one
    Flag,       // the row's flag (true or 1) is the one asked for, where the row carries it
    Progress,   // a sales order's shipped, invoiced or paid code is one of those asked for
    From,       // the row's time is the bound or later
    To,         // the row's time is the bound or earlier
    Min,        // the row's amount is the bound or more
    Max,        // the row's amount is the bound or less
    Overdue,    // true: only documents past their due day that still owe something
    Category,   // the goods pickers' categories (a kept goods is in none but "all", 0)
    Warehouse,  // the row's warehouse is one of the ids; a kept document's head or else its lines'
};

struct ErpListKey {
    const char* key;
    ListFilterType type;
    ErpListMatch match = ErpListMatch::Checked;
    const char* field = nullptr;  // the row's field it narrows
};

// The filter keys each kind's list reads, as the program sends them.
const std::vector<ErpListKey>& erpListKeys(const std::string& kind) {
    using T = ListFilterType;
    using M = ErpListMatch;
    static const std::map<std::string, std::vector<ErpListKey>> keys = {
        {"saleOrder",
         {{"startTime", T::From, M::From, "time"},
          {"endTime", T::To, M::To, "time"},
          {"customerIdList", T::Ids, M::In, "customerId"},
          {"personIdList", T::Ids, M::In, "peopleId"},
          {"orderStatusList", T::Ids, M::In, "orderStatus"},
          {"mentList", T::Ids, M::Progress, "ment"},
          {"invoice", T::Ids, M::Progress, "invoice"},
          {"nucleus", T::Ids, M::Progress, "nucleus"},
          {"pageType", T::Whole}}},
        {"saleOutboundOrder",
         {{"customerId", T::Ids, M::In, "customerId"},
          {"warehouseList", T::Ids, M::Warehouse, "warehouseId"},
          {"examine", T::Flag, M::Flag, "examine"},
          {"check", T::Text},
          {"nucleus", T::Ids, M::RowIn, "nucleus"},
          {"invoice", T::Ids, M::RowIn, "invoice"},
          {"startTime", T::From, M::From, "time"},
          {"endTime", T::To, M::To, "time"},
          {"userId", T::Ids},
          {"personId", T::Ids},
          {"accountId", T::Ids},
          {"frameId", T::Ids},
          {"costStatus", T::Ids}}},
        {"fnSaleOrderInvoice",
         {{"customerId", T::Ids, M::In, "customerId"},
          {"startTime", T::From, M::From, "time"},
          {"endTime", T::To, M::To, "time"},
          {"expire", T::Flag, M::Overdue},
          {"maxAmount", T::Amount, M::Max, "actual"},
          {"minAmount", T::Amount, M::Min, "actual"},
          {"nucleus", T::Whole, M::In, "nucleus"},
          {"orderStatusList", T::Ids, M::In, "orderStatus"},
          {"peopleId", T::Ids, M::In, "peopleId"},
          {"userId", T::Ids, M::Creator, "userId"},
          {"tagId", T::Whole}}},
        {"transfersOrder",
         {{"startTime", T::From, M::From, "time"},
          {"endTime", T::To, M::To, "time"},
          {"inWarehouseIds", T::Ids, M::In, "inWarehouseId"},
          {"outWarehouseIds", T::Ids, M::In, "outWarehouseId"},
          {"examine", T::Whole, M::In, "examine"},
          {"userId", T::Ids, M::Creator, "userId"}}},
        {"customer",
         {{"state", T::Flag, M::Flag, "state"},
          {"priceGradeId", T::Ids},
          {"auditStatus", T::Whole},
          {"orderPlace", T::Whole},
          {"visit", T::Whole},
          {"isIgnoreCustomerScope", T::Whole}}},
        {"goods", {{"category", T::Ids, M::Category}}},
    };
    static const std::vector<ErpListKey> none;
    const auto found = keys.find(kind);
    return found == keys.end() ? none : found->second;
}

// The keys every list reads: its page and its keyword.
constexpr const char* kErpListKeywordKeys[] = {"appKeyWord", "appSearchKeyword", "keyword", "keyWord",
                                               "appQuery"};

// The reading of a kind's list body (the keys of erpListKeys, the page and the keyword).
const std::vector<ListFilterKey>& erpListFilterKeys(const std::string& kind) {
    static std::mutex made;
    static std::map<std::string, std::vector<ListFilterKey>> read;
    std::lock_guard lock(made);
    auto& keys = read[kind];
    if (keys.empty()) {
        for (const char* key : {"page", "size", "pageSize"}) keys.push_back({key, ListFilterType::Whole});
        for (const char* key : kErpListKeywordKeys) keys.push_back({key, ListFilterType::Text});
        for (const auto& key : erpListKeys(kind)) keys.push_back({key.key, key.type});
    }
    return keys;
}

// The key a kind's list names its customers by (their documents are found from the index).
const char* erpListCustomersKey(const std::string& kind) {
    if (kind == "saleOrder") return "customerIdList";
    if (kind == "fnSaleOrderInvoice" || kind == "saleOutboundOrder") return "customerId";
    return nullptr;
}

std::string erpDocLowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::optional<int64_t> erpDocInteger(const ErpDocJson& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number()) return int64_t(value.get<double>());
    if (value.is_string()) try {
            std::size_t used = 0;
            const auto text = value.get<std::string>();
            const int64_t number = std::stoll(text, &used);
            if (used == text.size()) return number;
        } catch (...) {
        }
    return std::nullopt;
}

double erpDocAmount(const ErpDocJson& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) try {
            return std::stod(value.get<std::string>());
        } catch (...) {
        }
    return 0;
}

ErpDocJson erpDocField(const ErpDocJson& object, const char* key) {
    return object.is_object() && object.contains(key) ? object[key] : ErpDocJson();
}

std::string erpDocText(const ErpDocJson& object, const char* key) {
    const auto value = erpDocField(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::string erpDocMoney(double amount) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

core_module::Decimal erpDocDecimal(const ErpDocJson& value) {
    return bookDecimal(value);
}

std::string erpDocCents(const core_module::Decimal& amount) {
    return bookCents(amount);
}

// A document's amount to the cent, as its total shows: what its balance starts from.
core_module::Decimal erpDocDue(const ErpDocJson& form) {
    return core_module::parseDecimalOrZero(erpDocCents(erpDocDecimal(erpDocField(form, "actual"))));
}

bool erpDocPositive(const core_module::Decimal& amount) {
    return core_module::signOf(amount) > 0;
}

// A quantity as the documents write it: plain decimal text, no trailing zeros.
std::string erpDocQuantity(double quantity) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", quantity);
    std::string written = text;
    written.erase(written.find_last_not_of('0') + 1);
    if (!written.empty() && written.back() == '.') written.pop_back();
    return written == "-0" ? "0" : written;
}

std::vector<int64_t> erpDocIds(const ErpDocJson& list) {
    std::vector<int64_t> ids;
    if (list.is_array())
        for (const auto& id : list)
            if (const auto number = erpDocInteger(id)) ids.push_back(*number);
    return ids;
}

void erpDocAnswer(httplib::Response& res, ErpDocJson info) {
    ErpDocJson answer = ErpDocJson::object();
    answer["code"] = "1";
    answer["message"] = "success";
    answer["info"] = std::move(info);
    res.set_content(answer.dump(-1, ' ', false, ErpDocJson::error_handler_t::replace), kErpDocJsonType);
}

void erpDocRefuse(httplib::Response& res, const std::string& message) {
    res.status = 400;
    ErpDocJson answer = ErpDocJson::object();
    answer["code"] = "400";
    answer["message"] = message;
    answer["info"] = nullptr;
    res.set_content(answer.dump(), kErpDocJsonType);
}

bool erpDocWellFormedLines(const ErpDocJson& lines) {
    return lines.is_array() &&
           std::all_of(lines.begin(), lines.end(), [](const auto& l) { return l.is_object(); });
}

// The server's refusal of an action out of order: an answer with code "0" and its reason.
void erpDocFail(httplib::Response& res, const std::string& message) {
    ErpDocJson answer = ErpDocJson::object();
    answer["code"] = "0";
    answer["message"] = message;
    answer["info"] = nullptr;
    res.set_content(answer.dump(), kErpDocJsonType);
}

// A body the store can keep: an object whose "form" (when given) is an object and whose lines are
// a list of objects.
bool erpDocWellFormed(const ErpDocJson& body, const ErpDocKind& kind) {
    if (!body.is_object()) return false;
    if (kind.flat) return true;
    if (body.contains("form") && !body["form"].is_object()) return false;
    return !body.contains("info") || erpDocWellFormedLines(body["info"]);
}

// Every "id" a seed answer holds (bounded: the seed's answers are shallow).
void erpDocCollectIds(const ErpDocJson& value, std::set<int64_t>& into, int depth = 0) {
    if (depth > 8) return;
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (key == "id")
                if (const auto id = erpDocInteger(item)) into.insert(*id);
            erpDocCollectIds(item, into, depth + 1);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) erpDocCollectIds(item, into, depth + 1);
    }
}

// The operations that move a kept document's status.
bool erpDocIsAction(const std::string& operation) {
    static const std::set<std::string> actions = {"examine",    "submit",       "reject",   "invalid",
                                                  "closeOrder", "outWarehouse", "received", "destroy"};
    return actions.count(operation) != 0;
}

// The ids an action's body names ("id" one or a list, or "form"'s "id"); nullopt for a body that
// names them in no way the server takes (no object, an id that is no integer, a "form" that is no
// object, lines that are no list of objects) or names none.
std::optional<std::vector<int64_t>> erpDocActionIds(const ErpDocJson& body) {
    if (!body.is_object()) return std::nullopt;
    if (body.contains("form") && !body["form"].is_object()) return std::nullopt;
    if (body.contains("info") && !erpDocWellFormedLines(body["info"])) return std::nullopt;
    std::vector<int64_t> ids;
    const auto id = erpDocField(body, "id");
    if (id.is_array()) {
        for (const auto& each : id) {
            const auto number = erpDocInteger(each);
            if (!number) return std::nullopt;
            ids.push_back(*number);
        }
    } else if (!id.is_null()) {
        const auto number = erpDocInteger(id);
        if (!number) return std::nullopt;
        ids.push_back(*number);
    }
    const auto formId = erpDocField(erpDocField(body, "form"), "id");
    if (!formId.is_null()) {
        const auto number = erpDocInteger(formId);
        if (!number) return std::nullopt;
        ids.push_back(*number);
    }
    if (ids.empty()) return std::nullopt;
    return ids;
}

// A line's amounts (and its tax snapshot's) scaled to a part of its quantity.
void scaleLine(ErpDocJson& line, double part) {
    for (const char* key :
         {"total", "goodTaxAmount", "priceTaxIncluded", "discountAmount", "localTotal", "localGoodTaxAmount"})
        if (line.contains(key) && !line[key].is_null())
            line[key] = erpDocMoney(erpDocAmount(line[key]) * part);
    auto& snapshot = line["taxSnapshot"];
    if (!snapshot.is_object() || !snapshot.contains("items") || !snapshot["items"].is_array()) {
        if (snapshot.is_null()) line.erase("taxSnapshot");
        return;
    }
    for (auto& item : snapshot["items"])
        for (const char* key : {"taxableAmount", "taxAmount"})
            if (item.is_object() && item.contains(key))
                item[key] = erpDocMoney(erpDocAmount(item[key]) * part);
}

// A customer is saved only with a name that is not blank.
bool erpDocNamed(const ErpDocJson& body) {
    const auto name = erpDocText(body, "name");
    return name.find_first_not_of(" \t\r\n") != std::string::npos;
}

// What an action did to the kept documents its body names.
struct ErpDocActed {
    enum Outcome { NotKept, Moved, Malformed, Refused } outcome;
    std::string message;
};

// A change of a SKU's stock in a warehouse.
struct StockMove {
    int64_t goods = 0, sku = 0, warehouse = 0;
    double nums = 0;
};

struct ErpDoc {
    std::string kind;
    int64_t id = 0;
    ErpDocJson body;  // as "info" answers it
};

}  // namespace

struct ErpDocumentStore::Impl {
    mutable std::mutex mutex;
    std::vector<ErpDoc> docs;  // in the order they were first saved
    std::map<std::string, int64_t> nextIds;
    std::map<std::string, std::vector<int64_t>> created;
    const DevClock* clock = nullptr;
    // the seed's records by id, to name a document's parties
    std::map<int64_t, ErpDocJson> customers, goods, people, warehouses;
    // the seed's tax groups by id, and each goods' sales tax type and selection
    std::map<int64_t, ErpDocJson> taxGroups;
    std::map<int64_t, std::pair<ErpDocJson, ErpDocJson>> goodsTaxes;
    // the seed goods reads' SKUs by id (each SKU's first, its base unit's)
    std::map<int64_t, ErpDocJson> seedSkus;
    std::map<int64_t, int64_t> skuGoods;  // each seed SKU's goods
    // the ids the seed answers for, per kind: an action naming none of them nor a kept one is refused
    std::map<std::string, std::set<int64_t>> seedIds;
    std::function<void()> changed;
    std::function<ErpDocJson(int64_t)> goodsSource;
    // Where each kept document is, what was made from it and the numbers kept: a document kept or
    // changed is indexed again (indexAt), the list indexed whole after a removal (reindex).
    mutable DocumentIndex index;
    DocumentNumberCounter numbers;
    // The home cards' counts, kept as orders change (each order's share, to take back when it moves).
    struct OrderShare {
        bool counted = false, pending = false, unshipped = false, unbilled = false, unpaid = false;
        core_module::Decimal amount;
    };
    struct OrderTally {
        int64_t count = 0, pending = 0, unshipped = 0, unbilled = 0, unpaid = 0;
        core_module::Decimal amount;
        void add(const OrderShare& share, int sign) {
            count += share.counted ? sign : 0;
            pending += share.pending ? sign : 0;
            unshipped += share.unshipped ? sign : 0;
            unbilled += share.unbilled ? sign : 0;
            unpaid += share.unpaid ? sign : 0;
            amount = sign > 0 ? amount + share.amount : amount - share.amount;
        }
    };
    std::map<int64_t, OrderShare> orderShares;
    OrderTally orderTally;
    // Each kept document's figures in its list's summary (to take back when it changes) and their
    // sums per kind and per kind's customer: the summary of a whole list or of customers' reads
    // these, not every document.
    struct ListShare {
        std::optional<int64_t> customer;
        std::vector<core_module::Decimal> figures;
    };
    mutable std::unordered_map<DocumentKey, ListShare, DocumentKeyHash> listShares;
    mutable std::map<std::string, std::vector<core_module::Decimal>> listSums;
    mutable std::map<std::pair<std::string, int64_t>, std::vector<core_module::Decimal>> customerSums;
    void retotal(const ErpDoc& doc) const;
    // The day's stock moves: each kept document's (to take back when it changes) and their sums per
    // SKU and per goods in each warehouse.
    using StockPlace = std::pair<int64_t, int64_t>;  // (SKU or goods, warehouse)
    std::unordered_map<DocumentKey, std::vector<StockMove>, DocumentKeyHash> docMoves;
    std::map<StockPlace, double> skuMoves, goodsMoves;
    std::function<ErpDocJson()> otherStockSource;
    std::function<double(int64_t, int64_t, int64_t)> seedStock;
    // The seed's stock, the one source every stock answer is made from (seed/seed_stock.json): each
    // goods' SKUs in each warehouse.
    struct SeedStockCell {
        int64_t goods, sku, warehouse;
        double stock;
    };
    std::vector<SeedStockCell> seedStockCells;
    void indexSeedStock(const std::filesystem::path& seedDir) {
        const auto bytes = readSeedBytes(seedDir / "seed_stock.json");
        const auto rows = bytes ? ErpDocJson::parse(*bytes, nullptr, false) : ErpDocJson();
        for (const auto& row : rows.is_array() ? rows : ErpDocJson::array()) {
            const auto goodsId = erpDocInteger(erpDocField(row, "goodsId"));
            const auto sku = erpDocInteger(erpDocField(row, "skuId"));
            const auto warehouse = erpDocInteger(erpDocField(row, "warehouseId"));
            if (goodsId && sku && warehouse)
                seedStockCells.push_back(
                    {*goodsId, *sku, *warehouse, erpDocAmount(erpDocField(row, "stock"))});
        }
        seedStock = [this](int64_t goodsId, int64_t sku, int64_t warehouse) {
            return seedHeld(goodsId, sku, warehouse);
        };
    }
    // The seed's stock of a SKU (0: of every SKU of the goods) in a warehouse (0: in all of them).
    double seedHeld(int64_t goodsId, int64_t sku, int64_t warehouse) const {
        double sum = 0;
        for (const auto& cell : seedStockCells)
            if ((sku ? cell.sku == sku : cell.goods == goodsId) &&
                (!warehouse || cell.warehouse == warehouse))
                sum += cell.stock;
        return sum;
    }
    // Where a goods' SKUs are held, by the seed or the day's moves: (SKU, warehouse).
    std::set<StockPlace> skuPlacesOf(const std::vector<StockMove>& other, int64_t goodsId,
                                     const ErpDocJson& skuData) const {
        std::set<StockPlace> places;
        std::set<int64_t> skus;
        for (const auto& cell : seedStockCells)
            if (cell.goods == goodsId) places.insert({cell.sku, cell.warehouse});
        for (const auto& sku : skuData)
            if (const auto id = erpDocInteger(erpDocField(sku, "skuId"))) skus.insert(*id);
        for (const auto& [place, nums] : skuMoves)
            if (skus.count(place.first)) places.insert(place);
        for (const auto& move : other)
            if (move.goods == goodsId) places.insert({move.sku, move.warehouse});
        return places;
    }
    // The seed's and the day's warehouses of a goods.
    std::set<int64_t> warehousesHolding(const std::vector<StockMove>& other, int64_t goodsId) const {
        auto found = warehousesMoved(other, goodsId);
        for (const auto& cell : seedStockCells)
            if (cell.goods == goodsId) found.insert(cell.warehouse);
        return found;
    }
    // A SKU's (0: the goods') stock in a warehouse (0: in all): the seed's with the day's moves.
    double stockHeld(const std::vector<StockMove>& other, int64_t goodsId, int64_t sku,
                     int64_t warehouse) const {
        return seedHeld(goodsId, sku, warehouse) +
               (sku ? moved(other, sku, warehouse, false) : moved(other, goodsId, warehouse, true));
    }

    // The stock a document moves as it stands: a shipped delivery takes its lines out of their
    // warehouse; a shipped transfer takes what it shipped out of its source and, received, puts what
    // was received into its destination; an approved stock-in puts in, a stock-out takes out.
    static std::vector<StockMove> movesOf(const std::string& kind, const ErpDocJson& body) {
        std::vector<StockMove> moves;
        const auto form = erpDocField(body, "form");
        const auto lines = erpDocField(body, "info");
        if (!lines.is_array() || erpDocInteger(erpDocField(form, "orderStatus")) == kErpDocVoided)
            return moves;
        const auto add = [&](const ErpDocJson& line, const char* warehouseKey, double nums, double sign) {
            auto warehouse = erpDocInteger(erpDocField(line, warehouseKey));
            if (!warehouse) warehouse = erpDocInteger(erpDocField(form, warehouseKey));
            const auto sku = erpDocInteger(erpDocField(line, "goodSpecificsInfoId"));
            if (!warehouse || !sku || nums == 0) return;
            moves.push_back(
                {erpDocInteger(erpDocField(line, "goodsId")).value_or(0), *sku, *warehouse, sign * nums});
        };
        const auto examine = erpDocField(form, "examine");
        const int64_t state =
            examine.is_boolean() ? (examine.get<bool>() ? 1 : 0) : erpDocInteger(examine).value_or(0);
        for (const auto& line : lines) {
            if (!line.is_object()) continue;
            if (kind == "saleOutboundOrder" && state == 1)
                add(line, "warehouseId", lineNums(line, {"nums"}), -1);
            if (kind == "stockIn" && state == 1) add(line, "warehouseId", lineNums(line, {"nums"}), 1);
            if (kind == "stockOut" && state == 1) add(line, "warehouseId", lineNums(line, {"nums"}), -1);
            if (kind == "transfersOrder" && state >= kErpTransferShipped)
                add(line, "outWarehouseId", lineNums(line, {"outWarehouseNums", "nums"}), -1);
            if (kind == "transfersOrder" && state == kErpTransferReceived)
                add(line, "inWarehouseId", lineNums(line, {"receiptNums", "outWarehouseNums", "nums"}), 1);
        }
        return moves;
    }
    // A line's quantity under the first of `keys` it holds (0 under none).
    static double lineNums(const ErpDocJson& line, std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            if (const auto value = erpDocField(line, key);
                !value.is_null() && !(value.is_string() && value.get<std::string>().empty()))
                return erpDocAmount(value);
        return 0.0;
    }
    // A received transfer some line of which did not receive what it shipped (the list's warning).
    static bool receivedShort(const ErpDocJson& lines) {
        if (!lines.is_array()) return false;
        return std::any_of(lines.begin(), lines.end(), [](const ErpDocJson& line) {
            return line.is_object() &&
                   std::abs(lineNums(line, {"outWarehouseNums", "nums"}) -
                            lineNums(line, {"receiptNums", "outWarehouseNums", "nums"})) > 1e-9;
        });
    }
    void addMoves(const std::vector<StockMove>& moves, double sign) {
        for (const auto& move : moves) {
            skuMoves[{move.sku, move.warehouse}] += sign * move.nums;
            goodsMoves[{move.goods, move.warehouse}] += sign * move.nums;
        }
    }
    // The document's moves counted again (none when it is gone).
    void restock(const DocumentKey& key) {
        if (const auto it = docMoves.find(key); it != docMoves.end()) {
            addMoves(it->second, -1);
            docMoves.erase(it);
        }
        const auto* doc = find(key.kind, key.id);
        if (!doc || (doc->kind != "saleOutboundOrder" && doc->kind != "transfersOrder")) return;
        auto moves = movesOf(doc->kind, doc->body);
        addMoves(moves, 1);
        docMoves.emplace(key, std::move(moves));
    }
    void restockAll() {
        docMoves.clear();
        skuMoves.clear();
        goodsMoves.clear();
        for (const char* kind : {"saleOutboundOrder", "transfersOrder"})
            for (const auto place : indexed().placesOf(kind)) restock({docs[place].kind, docs[place].id});
    }
    // The approved stock-in and stock-out documents' moves (read before the store is locked).
    static std::vector<StockMove> otherMovesOf(const ErpDocJson& otherState) {
        std::vector<StockMove> moves;
        for (const auto& [side, kind] : {std::pair{"in", "stockIn"}, std::pair{"out", "stockOut"}})
            for (const auto& kept : erpDocField(erpDocField(otherState, side), "saved"))
                for (auto& move : movesOf(kind, erpDocField(kept, "document"))) moves.push_back(move);
        return moves;
    }
    // What moved of a SKU (or a goods, `byGoods`) in a warehouse (0: in all of them).
    double moved(const std::vector<StockMove>& other, int64_t id, int64_t warehouse, bool byGoods) const {
        double sum = 0;
        const auto& sums = byGoods ? goodsMoves : skuMoves;
        for (auto it = sums.lower_bound({id, warehouse ? warehouse : std::numeric_limits<int64_t>::min()});
             it != sums.end() && it->first.first == id && (!warehouse || it->first.second == warehouse); ++it)
            sum += it->second;
        for (const auto& move : other)
            if ((byGoods ? move.goods : move.sku) == id && (!warehouse || move.warehouse == warehouse))
                sum += move.nums;
        return sum;
    }
    // The warehouses a goods' stock moved in.
    std::set<int64_t> warehousesMoved(const std::vector<StockMove>& other, int64_t goodsId) const {
        std::set<int64_t> found;
        for (auto it = goodsMoves.lower_bound({goodsId, std::numeric_limits<int64_t>::min()});
             it != goodsMoves.end() && it->first.first == goodsId; ++it)
            found.insert(it->first.second);
        for (const auto& move : other)
            if (move.goods == goodsId) found.insert(move.warehouse);
        return found;
    }
    // The lines an action sends over a kept document's: each sent line over the kept one of its id
    // (what it does not send stays as kept); lines that name no kept line replace them all.
    static ErpDocJson mergedLines(const ErpDoc& doc, const ErpDocJson& sent) {
        auto lines = linesOf(doc);
        for (const auto& line : sent) {
            const auto id = erpDocField(line, "id");
            const auto kept = std::find_if(lines.begin(), lines.end(), [&](const ErpDocJson& each) {
                return !id.is_null() && erpDocInteger(erpDocField(each, "id")) == erpDocInteger(id);
            });
            if (kept == lines.end()) return sent;
            for (const auto& [key, value] : line.items()) (*kept)[key] = value;
        }
        return lines;
    }
    // Why a kept transfer may not ship: a line ships more than its source warehouse holds (the
    // seed's stock and the day's moves); none when every line is covered.
    std::optional<std::string> shortOfStock(const ErpDoc& transfer, const ErpDocJson& sent,
                                            const std::vector<StockMove>& other,
                                            const std::map<StockPlace, double>& seedHeld) const {
        const auto form = headOf(transfer);
        const ErpDocJson body = {{"info", mergedLines(transfer, sent)}};
        std::map<StockPlace, double> wanted;
        std::map<StockPlace, std::string> names;
        for (const auto& move :
             movesOf("transfersOrder", ErpDocJson{{"form",
                                                   {{"examine", kErpTransferShipped},
                                                    {"outWarehouseId", erpDocField(form, "outWarehouseId")}}},
                                                  {"info", erpDocField(body, "info")}})) {
            wanted[{move.sku, move.warehouse}] -= move.nums;
            names[{move.sku, move.warehouse}] =
                erpDocText(named(goods, "goods", move.goods, "goodsId"), "name");
        }
        for (const auto& [place, nums] : wanted) {
            const auto seed = seedHeld.find(place);
            const double held = (seed == seedHeld.end() ? 0.0 : seed->second) +
                                moved(other, place.first, place.second, false);
            if (nums <= held + 1e-9) continue;
            const auto warehouse = erpDocText(named(warehouses, nullptr, place.second, "id"), "name");
            return "Insufficient stock of " +
                   (names[place].empty() ? std::string("the goods") : names[place]) + " in " +
                   (warehouse.empty() ? std::string("the source warehouse") : warehouse) + ": " +
                   erpDocQuantity(std::max(0.0, held)) + " available, " + erpDocQuantity(nums) + " to ship";
        }
        return std::nullopt;
    }

    static ErpDocJson& head(ErpDocJson& body, const ErpDocKind& kind) {
        if (kind.flat) return body;
        if (!body.contains("form") || !body["form"].is_object()) body["form"] = ErpDocJson::object();
        return body["form"];
    }
    static const ErpDocJson& headOf(const ErpDoc& doc) {
        static const ErpDocJson none;
        const auto* kind = erpDocKindNamed(doc.kind);
        if (!kind || kind->flat) return doc.body;
        const auto form = doc.body.is_object() ? doc.body.find("form") : doc.body.end();
        return form != doc.body.end() ? *form : none;
    }
    static ErpDocJson linesOf(const ErpDoc& doc) {
        const auto lines = erpDocField(doc.body, "info");
        return lines.is_array() ? lines : ErpDocJson::array();
    }

    std::string now() const {
        static const DevClock wall;
        return (clock ? clock : &wall)->nowOrWallClock();
    }
    bool carries(const std::string& number) const { return indexed().carries(number); }

    // The number and relations of the document at `place`, after it was kept or changed.
    void indexAt(std::size_t place) const {
        const ErpDoc& doc = docs[place];
        DocumentIndex::Entry entry;
        entry.number = erpDocText(headOf(doc), "number");
        for (const auto& line : linesOf(doc)) {
            const auto relation = erpDocField(line, "relation");
            const auto model = erpDocText(relation, "model");
            if (const auto source = erpDocInteger(erpDocField(relation, "form")); source && !model.empty())
                entry.madeFrom.push_back({model, *source});
        }
        entry.customer = erpDocInteger(erpDocField(headOf(doc), "customerId"));
        entry.time = listFilterTimeOf(erpDocText(headOf(doc), "time"));
        index.keep({doc.kind, doc.id}, place, std::move(entry));
        retotal(doc);
    }
    void reindex() const {
        index.clear();
        listShares.clear();
        listSums.clear();
        customerSums.clear();
        for (std::size_t place = 0; place < docs.size(); ++place) indexAt(place);
    }
    // The index, indexed whole again when the list changed without it.
    const DocumentIndex& indexed() const {
        if (index.size() != docs.size()) reindex();
        return index;
    }
    std::size_t placeOf(const ErpDoc& doc) const { return std::size_t(&doc - docs.data()); }

    ErpDoc* find(const std::string& kind, int64_t id) {
        auto place = indexed().placeOf({kind, id});
        if (place && (docs[*place].kind != kind || docs[*place].id != id)) {
            reindex();  // a document changed its place without the index
            place = index.placeOf({kind, id});
        }
        return place ? &docs[*place] : nullptr;
    }
    const ErpDoc* find(const std::string& kind, int64_t id) const {
        return const_cast<Impl*>(this)->find(kind, id);
    }

    void indexSeed(const std::filesystem::path& file, std::map<int64_t, ErpDocJson>& into,
                   const char* idKey) {
        const auto bytes = readSeedBytes(file);
        if (!bytes) return;
        const auto page = ErpDocJson::parse(*bytes, nullptr, false);
        const auto rows = page.is_array() ? page : erpDocField(page, "data");
        if (!rows.is_array()) return;
        for (const auto& row : rows)
            if (const auto id = erpDocInteger(erpDocField(row, idKey))) into.emplace(*id, row);
    }

    // The name record of a party: a kept customer or goods first, then the seed's.
    ErpDocJson named(const std::map<int64_t, ErpDocJson>& seed, const char* keptKind, const ErpDocJson& id,
                     const char* idKey) const {
        const auto number = erpDocInteger(id);
        if (!number) return ErpDocJson();
        ErpDocJson record;
        if (const auto* kept = keptKind ? find(keptKind, *number) : nullptr) {
            record = kept->kind == "goods" ? erpDocField(kept->body, "form") : kept->body;
        } else {
            const auto it = seed.find(*number);
            if (it == seed.end()) return ErpDocJson();
            record = it->second;
        }
        ErpDocJson data = ErpDocJson::object();
        data["id"] = *number;
        for (const char* key : {"name", "number", "contactName", "contactPhone", "currencyCode", "state",
                                "mainImg", "goodUnitId", "goodUnitName"})
            if (record.contains(key)) data[key] = record[key];
        (void)idKey;
        return data;
    }

    // A line's tax as details and "build" answers show it, from the ids and rate the editors send: a
    // group's snapshot holds each of its parts (the seed's and the kept goods' groups), a rate's one.
    void describeTax(ErpDocJson& line) const {
        const auto type = erpDocText(line, "taxSelectionType");
        const auto goodsTax = goodsTaxOf(erpDocInteger(erpDocField(line, "goodsId")).value_or(0));
        if (type.empty()) {
            describeLegacyTax(line, goodsTax.first);
            return;
        }
        if (!erpDocField(line, "taxSnapshot").is_null()) return;
        const auto id = erpDocField(line, "taxSelectionId");
        const auto group =
            type == "TAX_GROUP" ? taxGroupOf(erpDocInteger(id).value_or(0), goodsTax.second) : ErpDocJson();
        if (!group.is_null()) {
            line["taxSnapshot"] = groupSnapshot(line, group);
            return;
        }
        const auto name = erpDocText(goodsTax.first, "taxName");
        const auto rate = erpDocField(line, "goodTaxRate");
        line["taxSnapshot"] = {
            {"selectionType", type},
            {"selectionId", id},
            {"selectionName", name.empty() ? "Tax" : name},
            {"aggregateRate", rate},
            {"items", ErpDocJson::array({{{"taxItemId", id},
                                          {"taxName", name.empty() ? "Tax" : name},
                                          {"taxRate", rate},
                                          {"sortNo", 1},
                                          {"taxableAmount", erpDocField(line, "total")},
                                          {"taxAmount", erpDocField(line, "goodTaxAmount")}}})}};
        if (erpDocField(line, "goodTaxTypeData").is_null() && type == "SINGLE_RATE")
            line["goodTaxTypeData"] = {
                {"id", erpDocInteger(id) ? std::to_string(*erpDocInteger(id)) : std::string()},
                {"taxName", name.empty() ? "Tax" : name},
                {"taxRate", rate},
                {"emptyRateFlag", 0}};
    }
    // A line taxed by a tax type alone ("goodTaxTypeId" and its rate): its type named as the goods'.
    static void describeLegacyTax(ErpDocJson& line, const ErpDocJson& goodsTaxType) {
        const auto id = erpDocInteger(erpDocField(line, "goodTaxTypeId"));
        if (!id || !erpDocField(line, "goodTaxTypeData").is_null()) return;
        const bool same = erpDocInteger(erpDocField(goodsTaxType, "id")) == id;
        const auto name = same ? erpDocText(goodsTaxType, "taxName") : std::string();
        line["goodTaxTypeData"] = {{"id", std::to_string(*id)},
                                   {"taxName", name.empty() ? "Tax" : name},
                                   {"taxRate", erpDocField(line, "goodTaxRate")},
                                   {"emptyRateFlag", 0}};
    }
    // The snapshot of a group line: each part taxes the line's amount before tax at its rate; the
    // last part takes what rounding leaves of the line's tax, so the parts add up to it.
    static ErpDocJson groupSnapshot(const ErpDocJson& line, const ErpDocJson& group) {
        const double base = erpDocAmount(erpDocField(line, "total"));
        const double lineTax = erpDocAmount(erpDocField(line, "goodTaxAmount"));
        const auto& parts = group["components"];
        ErpDocJson items = ErpDocJson::array();
        double told = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const auto& part = parts[i];
            const double rate = erpDocAmount(erpDocField(part, "rate"));
            const double amount = i + 1 == parts.size() ? lineTax - told : base * rate / 100;
            const auto shown = erpDocMoney(amount);
            told += erpDocAmount(ErpDocJson(shown));
            items.push_back({{"taxItemId", erpDocField(part, "taxItemId")},
                             {"taxName", erpDocField(part, "taxName")},
                             {"taxRate", erpDocField(part, "rate")},
                             {"sortNo", erpDocField(part, "sortNo")},
                             {"taxableAmount", erpDocField(line, "total")},
                             {"taxAmount", shown}});
        }
        return {{"selectionType", "TAX_GROUP"},
                {"selectionId", erpDocField(group, "selectionId")},
                {"selectionName", erpDocField(group, "selectionName")},
                {"aggregateRate", erpDocField(group, "aggregateRate")},
                {"items", std::move(items)}};
    }
    // A goods' sales tax type and selection: a kept goods' as its editor saved them, else the seed's.
    std::pair<ErpDocJson, ErpDocJson> goodsTaxOf(int64_t goodsId) const {
        if (const auto* kept = find("goods", goodsId)) {
            const auto form = erpDocField(kept->body, "form");
            return {erpDocField(form, "saleTaxTypeData"), taxSelectionOf(form)};
        }
        const auto it = goodsTaxes.find(goodsId);
        return it == goodsTaxes.end() ? std::pair{ErpDocJson(), ErpDocJson()} : it->second;
    }
    // A tax group with its parts: the goods' own selection when it is that group, else the seed's.
    ErpDocJson taxGroupOf(int64_t id, const ErpDocJson& goodsSelection) const {
        const auto hasParts = [](const ErpDocJson& group) {
            const auto parts = erpDocField(group, "components");
            return parts.is_array() && !parts.empty() && erpDocWellFormedLines(parts);
        };
        if (const auto it = taxGroups.find(id); it != taxGroups.end() && hasParts(it->second))
            return it->second;
        const bool goodsOwn = erpDocInteger(erpDocField(goodsSelection, "selectionId")) == id;
        return goodsOwn && hasParts(goodsSelection) ? goodsSelection : ErpDocJson();
    }

    // The ids of the seed's documents of each kind: those its routes and the stand-ins' files answer.
    void indexSeedIds(const std::filesystem::path& seedDir) {
        const auto collect = [&](const std::string& kind, const std::filesystem::path& file) {
            if (const auto bytes = readSeedBytes(file))
                erpDocCollectIds(ErpDocJson::parse(*bytes, nullptr, false), seedIds[kind]);
        };
        std::vector<std::filesystem::path> routeFiles;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(seedDir / "routes.d", error))
            if (entry.path().extension() == ".json") routeFiles.push_back(entry.path());
        routeFiles.push_back(seedDir / "routes.json");
        for (const auto& file : routeFiles) {
            const auto bytes = readSeedBytes(file);
            const auto routes = bytes ? ErpDocJson::parse(*bytes, nullptr, false) : ErpDocJson();
            for (const auto& route : routes.is_array() ? routes : ErpDocJson::array()) {
                const auto [kind, operation] = erpDocRoute(erpDocText(route, "path"));
                if (!kind || erpDocIsAction(operation)) continue;
                if (const auto query = erpDocField(erpDocField(route, "query"), "id"); !query.is_null())
                    if (const auto id = erpDocInteger(query)) seedIds[kind->name].insert(*id);
                if (!erpDocText(route, "file").empty())
                    collect(kind->name, seedDir / erpDocText(route, "file"));
                erpDocCollectIds(erpDocField(route, "info"), seedIds[kind->name]);
            }
        }
        for (const char* file : {"transfer_orders.json", "erp_transfer_orders.json",
                                 "erp_transfer_details.json", "erp_transfer_serials.json"})
            collect("transfersOrder", seedDir / file);
        collect("saleOutboundOrder", seedDir / "erp_delivery_details.json");
        collect("fnSaleOrderInvoice", seedDir / "erp_invoice_edit_details.json");
        collect("receiptOrder", seedDir / "receipt_order_details.json");
        collect("receiptOrder", seedDir / "receipt_order_record.json");
    }
    // Whether an action's ids name a document: a kept one or the seed's.
    bool namesADocument(const ErpDocKind& kind, const std::vector<int64_t>& ids) const {
        const auto seed = seedIds.find(kind.name);
        return std::any_of(ids.begin(), ids.end(), [&](int64_t id) {
            return find(kind.name, id) || (seed != seedIds.end() && seed->second.count(id));
        });
    }

    // The seed's goods taxes and tax groups: the groups on offer and those the goods reads carry.
    void indexTaxes(const std::filesystem::path& seedDir) {
        const auto groups = readSeedBytes(seedDir / "tax_group_available.json");
        const auto offered = groups ? ErpDocJson::parse(*groups, nullptr, false) : ErpDocJson();
        for (const auto& group : erpDocField(offered, "data"))
            if (const auto id = erpDocInteger(erpDocField(group, "selectionId")))
                taxGroups.emplace(*id, group);
        const auto indexGoods = [this](const ErpDocJson& spu) {
            const auto goodsId = erpDocInteger(erpDocField(spu, "goodsId"));
            if (!goodsId) return;
            const auto selection = erpDocField(spu, "saleTaxSelectionData");
            goodsTaxes.emplace(*goodsId, std::pair{erpDocField(spu, "saleTaxTypeData"), selection});
            if (const auto id = erpDocInteger(erpDocField(selection, "selectionId")))
                taxGroups.emplace(*id, selection);
        };
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(seedDir, error)) {
            const auto name = entry.path().filename().string();
            if (name.rfind("goods_picking_", 0) != 0 || entry.path().extension() != ".json") continue;
            const auto bytes = readSeedBytes(entry.path());
            if (bytes) indexGoods(erpDocField(ErpDocJson::parse(*bytes, nullptr, false), "spuData"));
        }
        // the goods reads the seed's routes answer inline
        const auto bytes = readSeedBytes(seedDir / "routes.json");
        const auto routes = bytes ? ErpDocJson::parse(*bytes, nullptr, false) : ErpDocJson();
        for (const auto& route : routes.is_array() ? routes : ErpDocJson::array())
            if (erpDocText(route, "path") == "/api/base/goods/crmAppGoodsInfo")
                indexGoods(erpDocField(erpDocField(route, "info"), "spuData"));
    }

    // The SKUs the seed's goods reads answer: the goods info files, the pickers' and the routes' own.
    void indexSkus(const std::filesystem::path& seedDir) {
        const auto indexRead = [this](const ErpDocJson& read) {
            const auto goodsId = erpDocInteger(erpDocField(erpDocField(read, "spuData"), "goodsId"));
            for (const auto& sku : erpDocField(read, "skuData"))
                if (const auto id = erpDocInteger(erpDocField(sku, "skuId"))) {
                    seedSkus.emplace(*id, sku);
                    if (goodsId) skuGoods.emplace(*id, *goodsId);
                }
        };
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(seedDir, error)) {
            const auto name = entry.path().filename().string();
            if ((name.rfind("goods_picking_", 0) != 0 && name.rfind("crm_app_goods_info", 0) != 0) ||
                entry.path().extension() != ".json")
                continue;
            if (const auto bytes = readSeedBytes(entry.path()))
                indexRead(ErpDocJson::parse(*bytes, nullptr, false));
        }
        const auto bytes = readSeedBytes(seedDir / "routes.json");
        const auto routes = bytes ? ErpDocJson::parse(*bytes, nullptr, false) : ErpDocJson();
        for (const auto& route : routes.is_array() ? routes : ErpDocJson::array())
            if (erpDocText(route, "path").rfind("/api/base/goods/crmAppGoodsInfo", 0) == 0)
                indexRead(erpDocField(route, "info"));
    }

    // The goods a SKU belongs to: a kept goods' first, else the seed's; 0 when none is known.
    int64_t goodsOfSku(int64_t skuId) const {
        for (const auto place : indexed().placesOf("goods"))
            for (const auto& sku : erpDocField(docs[place].body, "skuData"))
                if (erpDocInteger(erpDocField(sku, "skuId")) == skuId) return docs[place].id;
        const auto it = skuGoods.find(skuId);
        return it == skuGoods.end() ? 0 : it->second;
    }
    // A SKU as the goods reads answer it: a kept goods' first, else the seed's.
    ErpDocJson skuNamed(int64_t skuId) const {
        for (const auto place : indexed().placesOf("goods"))
            for (const auto& sku : erpDocField(goodsInfoOf(docs[place]), "skuData"))
                if (erpDocInteger(erpDocField(sku, "skuId")) == skuId) return sku;
        const auto it = seedSkus.find(skuId);
        return it == seedSkus.end() ? ErpDocJson() : it->second;
    }

    // What the server adds to a saved document: id, number, time, status and the parties' names.
    void complete(ErpDocJson& body, const ErpDocKind& kind, int64_t id) {
        auto& form = head(body, kind);
        form["id"] = id;
        if (kind.numberModule && erpDocText(form, "number").empty())
            form["number"] = numbers.next(
                documentNumberPrefix(kind.numberModule).value_or(""), now(),
                [this](const std::string& number) { return carries(number); }, indexed().numbersLetGo());
        if (kind.flat) {
            if (kind.name == std::string("customer")) {
                if (!form.contains("state") || form["state"].is_null()) form["state"] = true;
                if (!form.contains("auditStatus") || form["auditStatus"].is_null()) form["auditStatus"] = 1;
                // the editor sends the salesperson's id; the record names them, as the seed's do
                // (after an edit too: a name kept from before may be another person's)
                const auto person = named(people, nullptr, erpDocField(form, "peopleId"), "id");
                if (!erpDocText(person, "name").empty()) form["salesmanName"] = person["name"];
                // a customer saved without another currency deals in the company's own
                const auto currency = erpDocInteger(erpDocField(form, "currencyId"));
                if (erpDocField(form, "currencyDTO").is_null() && (!currency || *currency == 404)) {
                    form["currencyId"] = 404;
                    form["currencyCode"] = "KES";
                    form["currencyDTO"] = {{"id", 404},
                                           {"currencySymbol", "KSh"},
                                           {"currencyCode", "KES"},
                                           {"currencyName", "Kenyan Shilling"}};
                }
            }
            return;
        }
        if (erpDocText(form, "time").empty()) form["time"] = now();
        const auto time = erpDocText(form, "time");
        if (erpDocText(form, "timeStr").empty() && time.size() >= 10)
            form["timeStr"] = time.substr(8, 2) + "/" + time.substr(5, 2) + "/" + time.substr(0, 4);
        if (kind.statusKey && (!form.contains(kind.statusKey) || form[kind.statusKey].is_null()))
            form[kind.statusKey] = kind.newStatus;
        if (kind.name == std::string("fnSaleOrderInvoice") && !form.contains("nucleus")) form["nucleus"] = 0;
        // the editors send whether prices hold tax as a flag; details answer 1 (yes) or 2
        if (form.contains("goodPriceInTax") && form["goodPriceInTax"].is_boolean())
            form["goodPriceInTax"] = form["goodPriceInTax"].get<bool>() ? 1 : 2;
        const auto customer = erpDocField(form, "customerData");
        if (customer.is_null() || customer.empty()) {
            const auto data = named(customers, "customer", erpDocField(form, "customerId"), "id");
            if (!data.is_null()) form["customerData"] = data;
        }
        if (erpDocField(form, "peopleData").is_null()) {
            const auto data = named(people, nullptr, erpDocField(form, "peopleId"), "id");
            if (!data.is_null()) form["peopleData"] = data;
        }
        for (const auto& [idKey, nameKey] :
             {std::pair{"outWarehouseId", "outWarehouseName"}, std::pair{"inWarehouseId", "inWarehouseName"},
              std::pair{"warehouseId", "warehouseName"}}) {
            const auto data = named(warehouses, nullptr, erpDocField(form, idKey), "id");
            if (!data.is_null() && erpDocText(form, nameKey).empty()) form[nameKey] = data["name"];
        }
        // a document sent without a foreign currency is in the company's own (the seed's companies: KES)
        for (const auto& [key, value] :
             {std::pair{"foreignCurrencyCode", "KES"}, std::pair{"foreignCurrencySymbol", "KSh"},
              std::pair{"localCurrencyCode", "KES"}})
            if (erpDocText(form, key).empty()) form[key] = value;
        for (const char* key : {"exchangeRate", "magnifyNum"})
            if (erpDocField(form, key).is_null()) form[key] = 1;
        if (erpDocField(form, "currencyDTO").is_null() && erpDocText(form, "foreignCurrencyCode") == "KES")
            form["currencyDTO"] = {{"id", 404},
                                   {"currencySymbol", "KSh"},
                                   {"currencyCode", "KES"},
                                   {"currencyName", "Kenyan Shilling"}};
        if (!body.contains("info") || !body["info"].is_array()) body["info"] = ErpDocJson::array();
        int64_t index = 0;
        for (auto& line : body["info"]) {
            ++index;
            if (erpDocField(line, "id").is_null()) line["id"] = id * 100 + index;
            if (erpDocField(line, "warehouseData").is_null()) {
                const auto data = named(warehouses, nullptr, erpDocField(line, "warehouseId"), "id");
                if (!data.is_null()) line["warehouseData"] = data;
            }
            if (erpDocField(line, "goodsData").is_null()) {
                const auto data = named(goods, "goods", erpDocField(line, "goodsId"), "goodsId");
                if (!data.is_null()) line["goodsData"] = data;
            }
            describeTax(line);
        }
        // the head's tax is its lines' when the editor sends none (the head taken again: adding
        // "info" may have moved it)
        if (auto& kept = head(body, kind); erpDocField(kept, "taxAmount").is_null()) {
            double tax = 0;
            for (const auto& line : body["info"]) tax += erpDocAmount(erpDocField(line, "goodTaxAmount"));
            kept["taxAmount"] = erpDocMoney(tax);
        }
    }

    // The id a save answers; nullopt when the body names a document kept elsewhere.
    std::optional<int64_t> save(const ErpDocumentStore::Json& sent, const ErpDocKind& kind) {
        ErpDocJson body = sent;
        const auto sentId = erpDocInteger(erpDocField(head(body, kind), "id"));
        ErpDoc* kept = sentId ? find(kind.name, *sentId) : nullptr;
        if (sentId && !kept) return std::nullopt;
        if (kept) {
            // an edit keeps what the server added unless the body changes it
            const auto old = headOf(*kept);
            auto& form = head(body, kind);
            for (const auto& [key, value] : old.items())
                if (!form.contains(key) || form[key].is_null()) form[key] = value;
            complete(body, kind, kept->id);
            kept->body = std::move(body);
            indexAt(placeOf(*kept));
            return kept->id;
        }
        auto& next = nextIds[kind.name];
        if (next == 0) next = kind.firstId;
        const int64_t id = next++;
        complete(body, kind, id);
        docs.push_back({kind.name, id, std::move(body)});
        indexAt(docs.size() - 1);
        created[kind.name].push_back(id);
        return id;
    }

    std::string searchText(const ErpDoc& doc) const {
        const auto form = headOf(doc);
        std::string text = erpDocText(form, "number") + " " + erpDocText(form, "name") + " " +
                           erpDocText(form, "contactName") + " " + erpDocText(form, "contactPhone") + " " +
                           erpDocText(erpDocField(form, "customerData"), "name");
        for (const auto& line : linesOf(doc))
            text += " " + erpDocText(erpDocField(line, "goodsData"), "name");
        for (const auto& barcode : barcodesOf(doc)) text += " " + barcode;
        return erpDocLowered(text);
    }

    static std::string keywordOf(const ListFilter& filter) {
        for (const char* key : kErpListKeywordKeys)
            if (const auto& text = filter.text(key); !text.empty()) return erpDocLowered(text);
        return {};
    }

    // Whether a key of a kind's list narrows under the filter ("expire" false narrows nothing).
    static bool narrowsBy(const ErpListKey& key, const ListFilter& filter) {
        if (key.match == ErpListMatch::Checked) return false;
        if (key.match == ErpListMatch::Overdue) return filter.flag(key.key) == true;
        return filter.narrows(key.key);
    }

    // One key of a list's filter that narrows, with its values read once for every row.
    struct ListCondition {
        const ErpListKey* key;
        const std::vector<int64_t>* ids;
        std::optional<bool> flag;
        const std::string* bound;
        std::optional<core_module::Decimal> amount;
    };
    // A list's filter made ready for every row: its keyword and the keys that narrow.
    struct ListQuery {
        std::string keyword;
        std::vector<ListCondition> conditions;
    };
    static ListQuery queryOf(const std::string& kind, const ListFilter& filter) {
        ListQuery query{keywordOf(filter), {}};
        for (const auto& key : erpListKeys(kind))
            if (narrowsBy(key, filter))
                query.conditions.push_back({&key, &filter.ids(key.key), filter.flag(key.key),
                                            &filter.text(key.key), filter.amount(key.key)});
        return query;
    }

    // The value under `key` in place, null when there is none.
    static const ErpDocJson& fieldAt(const ErpDocJson& row, const char* key) {
        static const ErpDocJson none;
        if (!key || !row.is_object()) return none;
        const auto it = row.find(key);
        return it == row.end() ? none : *it;
    }

    // Whether a row (a kept document's head, or a seed row: `seed`) passes one key of the filter.
    // A seed row passes on the fields it does not carry.
    bool rowPasses(const ListCondition& condition, const ErpDocJson& row, const ErpDoc* doc,
                   bool seed) const {
        const ErpListKey& key = *condition.key;
        const ErpDocJson& field = fieldAt(row, key.field);
        switch (key.match) {
            case ErpListMatch::In:
            case ErpListMatch::RowIn:
            case ErpListMatch::Creator: {
                const auto have = erpDocInteger(field);
                // a row of no status is in none asked for; a seed row passes on the ids it does not carry
                if (!have)
                    return key.match != ErpListMatch::In || (seed && key.type != ListFilterType::Whole);
                const auto& wanted = *condition.ids;
                return std::find(wanted.begin(), wanted.end(), *have) != wanted.end();
            }
            case ErpListMatch::Progress: {
                // a row of no code has done none of it (a pending or voided order ships nothing)
                const int64_t have = doc ? progressCode(*doc, key.field) : erpDocInteger(field).value_or(0);
                const auto& wanted = *condition.ids;
                return std::find(wanted.begin(), wanted.end(), have) != wanted.end();
            }
            case ErpListMatch::Flag: {
                if (field.is_null()) return true;
                const bool on = field.is_boolean() ? field.get<bool>() : erpDocAmount(field) == 1;
                return on == condition.flag;
            }
            case ErpListMatch::From:
            case ErpListMatch::To: {
                // a row without its time is in no range
                if (!field.is_string()) return false;
                const auto& sent = field.get_ref<const std::string&>();
                const bool whole = sent.size() == 19 && isListFilterTime(sent);
                const auto time = whole ? std::string() : listFilterTimeOf(sent);
                const auto& at = whole ? sent : time;
                if (at.empty()) return false;
                return key.match == ErpListMatch::From ? at >= *condition.bound : at <= *condition.bound;
            }
            case ErpListMatch::Min:
            case ErpListMatch::Max: {
                if (field.is_null()) return false;
                const int order = core_module::compare(erpDocDecimal(field), *condition.amount);
                return key.match == ErpListMatch::Min ? order >= 0 : order <= 0;
            }
            case ErpListMatch::Overdue:
                return overdue(row, seed);
            case ErpListMatch::Warehouse: {
                const auto& wanted = *condition.ids;
                const auto among = [&](const ErpDocJson& value) {
                    const auto have = erpDocInteger(value);
                    return have && std::find(wanted.begin(), wanted.end(), *have) != wanted.end();
                };
                if (!field.is_null() || !doc) return field.is_null() ? seed : among(field);
                // a document sent without one on its head: the warehouses of its lines
                const auto& lines = fieldAt(doc->body, "info");
                return lines.is_array() &&
                       std::any_of(lines.begin(), lines.end(),
                                   [&](const ErpDocJson& line) { return among(fieldAt(line, key.field)); });
            }
            case ErpListMatch::Category: {
                if (!doc || doc->kind != "goods") return true;
                const auto& categories = *condition.ids;
                return std::find(categories.begin(), categories.end(), 0) != categories.end();
            }
            case ErpListMatch::Keyword:
            case ErpListMatch::Checked:
                return true;
        }
        return true;
    }

    // An invoice past its due day that still owes something (not voided, not wholly paid): a seed
    // row by its days overdue, a kept one by its due day ("accountPeriodTime") against the clock.
    bool overdue(const ErpDocJson& row, bool seed) const {
        if (erpDocInteger(erpDocField(row, "orderStatus")) == kErpDocVoided ||
            erpDocInteger(erpDocField(row, "nucleus")) == 2)
            return false;
        if (const auto days = erpDocInteger(erpDocField(row, "accountPeriodReturnInt")); seed || days)
            return days.value_or(0) >= 1;
        const auto due = listFilterTimeOf(erpDocText(row, "accountPeriodTime"));
        return !due.empty() && now().substr(0, 10) > due.substr(0, 10);
    }

    // Whether a kept document passes a list's filter: its keyword and every key of its kind.
    bool kept(const ErpDoc& doc, const ListQuery& query) const {
        const auto& form = headOf(doc);
        if (!query.keyword.empty() && searchText(doc).find(query.keyword) == std::string::npos) return false;
        for (const auto& condition : query.conditions)
            if (!rowPasses(condition, form, &doc, false)) return false;
        return true;
    }

    // Whether a seed list row passes a list's filter, on the fields the row carries (a search only
    // when kept documents were found: else the seed's own search answered).
    bool seedRowKept(const ErpDocKind& kind, const ErpDocJson& row, const ListFilter& filter,
                     bool searched) const {
        if (!row.is_object()) return true;
        const auto keyword = keywordOf(filter);
        if (searched && erpDocLowered(row.dump()).find(keyword) == std::string::npos) return false;
        auto withCustomer = row;
        if (withCustomer["customerId"].is_null())
            withCustomer["customerId"] = erpDocField(erpDocField(row, "customerData"), "id");
        for (const auto& condition : queryOf(kind.name, filter).conditions)
            if (!rowPasses(condition, withCustomer, nullptr, true)) return false;
        return true;
    }

    // The customers a list's filter names.
    static const std::vector<int64_t>& customersOf(const ErpDocKind& kind, const ListFilter& filter) {
        static const std::vector<int64_t> none;
        const char* key = erpListCustomersKey(kind.name);
        return key ? filter.ids(key) : none;
    }

    // Whether the seed's rows are picked here: the filter narrows by what the seed's routes do not
    // read (customers; on the invoice and transfer lists every key but the keyword).
    static bool seedRowsPicked(const ErpDocKind& kind, const ListFilter& filter) {
        if (!customersOf(kind, filter).empty()) return true;
        static const std::set<std::string> documents = {"fnSaleOrderInvoice", "transfersOrder", "saleOrder",
                                                        "saleOutboundOrder"};
        if (!documents.count(kind.name)) return false;
        const auto& keys = erpListKeys(kind.name);
        return std::any_of(keys.begin(), keys.end(),
                           [&](const ErpListKey& key) { return narrowsBy(key, filter); });
    }

    // Whether a list's customers are all customers made in this run.
    bool namesKeptCustomersOnly(const ErpDocKind& kind, const ListFilter& filter) const {
        const auto& wanted = customersOf(kind, filter);
        if (wanted.empty()) return false;
        return std::all_of(wanted.begin(), wanted.end(), [&](int64_t id) {
            const auto it = created.find("customer");
            return it != created.end() &&
                   std::find(it->second.begin(), it->second.end(), id) != it->second.end();
        });
    }

    // Whether a list's filter narrows by nothing but (`butCustomers`) its customers: then it keeps
    // every document of the kind (or every one of its customers), and a page or a sum is taken
    // without looking at the others.
    static bool filtersNothing(const ErpDocKind& kind, const ListFilter& filter, bool butCustomers = false) {
        if (!keywordOf(filter).empty()) return false;
        const char* customers = erpListCustomersKey(kind.name);
        for (const auto& key : erpListKeys(kind.name))
            if (narrowsBy(key, filter) && !(butCustomers && customers && key.key == std::string(customers)))
                return false;
        return true;
    }

    // The places of the kept documents of a kind for the customers a list names, in the list's order
    // (none named: all of them are looked at).
    std::optional<std::vector<std::size_t>> customersPlaces(const ErpDocKind& kind,
                                                            const ListFilter& filter) const {
        const auto& wanted = customersOf(kind, filter);
        if (wanted.empty()) return std::nullopt;
        std::vector<std::size_t> places;
        for (const auto customer : wanted) {
            const auto& theirs = indexed().forCustomer(kind.name, customer);
            places.insert(places.end(), theirs.begin(), theirs.end());
        }
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        return places;
    }

    // The places of the kept documents of a kind within the days a list's filter asks (its time
    // bounds), in the list's order; none asked: all of them are looked at.
    std::optional<std::vector<std::size_t>> timedPlaces(const ErpDocKind& kind,
                                                        const ListFilter& filter) const {
        std::string from, to;
        for (const auto& key : erpListKeys(kind.name)) {
            if (!key.field || std::string_view(key.field) != "time" || !narrowsBy(key, filter)) continue;
            if (key.match == ErpListMatch::From) from = std::max(from, filter.text(key.key));
            if (key.match == ErpListMatch::To)
                to = to.empty() ? filter.text(key.key) : std::min(to, filter.text(key.key));
        }
        if (from.empty() && to.empty()) return std::nullopt;
        return indexed().timedBetween(kind.name, from, to);
    }

    // The places of the kept documents of a kind a list's filter keeps, newest first, and how many
    // there are: with a `size`, those of the page; without, all of them on page 1.
    std::pair<std::vector<std::size_t>, std::size_t> listedPage(const ErpDocKind& kind,
                                                                const ListFilter& filter, int64_t page,
                                                                int64_t size) const {
        const auto& all = indexed().placesOf(kind.name);
        const bool everyOne = filtersNothing(kind, filter);
        std::vector<std::size_t> filtered;
        if (!everyOne) {
            const auto customers = customersPlaces(kind, filter);
            const auto candidates = customers ? customers : timedPlaces(kind, filter);
            const auto& looked = candidates ? *candidates : all;
            // only customers named: every one of theirs is kept
            const bool customersOnly = customers && filtersNothing(kind, filter, true);
            const auto query = queryOf(kind.name, filter);
            for (auto place = looked.rbegin(); place != looked.rend(); ++place)
                if (customersOnly || kept(docs[*place], query)) filtered.push_back(*place);
        }
        const std::size_t count = everyOne ? all.size() : filtered.size();
        page = std::max<int64_t>(1, page);
        std::size_t first = page == 1 ? 0 : count, last = count;
        if (size > 0) {
            // past the last page (and no overflow of a page far out): none
            first =
                page - 1 > int64_t(count) / size ? count : std::min(count, std::size_t((page - 1) * size));
            last = std::min(count, first + std::size_t(size));
        }
        std::vector<std::size_t> places;
        for (std::size_t at = first; at < last; ++at)
            places.push_back(everyOne ? all[all.size() - 1 - at] : filtered[at]);
        return {std::move(places), count};
    }

    // A list's row of a kept document: a kept invoice due on a day before the clock's tells its days
    // overdue, as the seed's rows do (the list's overdue filter keeps the same invoices).
    ErpDocJson listRowOf(const ErpDoc& doc) const {
        auto row = rowOf(doc);
        if (doc.kind != "fnSaleOrderInvoice" || !erpDocField(row, "accountPeriodReturnInt").is_null())
            return row;
        const auto due = listFilterTimeOf(erpDocText(row, "accountPeriodTime"));
        if (due.empty()) return row;
        const auto dayOf = [](const std::string& time) {
            using namespace std::chrono;
            return sys_days(year_month_day(year(std::stoi(time.substr(0, 4))),
                                           month(unsigned(std::stoi(time.substr(5, 2)))),
                                           day(unsigned(std::stoi(time.substr(8, 2))))));
        };
        const auto today = listFilterTimeOf(now());
        if (today.empty()) return row;
        row["accountPeriodReturnInt"] = std::max<int64_t>(0, (dayOf(today) - dayOf(due)).count());
        if (erpDocText(row, "accountPeriodTimeStr").empty())
            row["accountPeriodTimeStr"] = due.substr(8, 2) + "/" + due.substr(5, 2) + "/" + due.substr(0, 4);
        return row;
    }

    // The row of a list: the head; a goods' as the goods list shows it.
    static ErpDocJson rowOf(const ErpDoc& doc) {
        if (doc.kind != "goods") return headOf(doc);
        const auto form = erpDocField(doc.body, "form");
        const auto skus = erpDocField(doc.body, "skuData");
        const auto prices = erpDocField(doc.body, "priceData");
        const auto price = [&](const char* key) {
            return prices.is_array() && !prices.empty() ? erpDocField(prices[0], key) : ErpDocJson("0");
        };
        return {{"goodsId", doc.id},
                {"skuId", skus.is_array() && !skus.empty() ? erpDocField(skus[0], "skuId") : ErpDocJson(0)},
                {"name", erpDocText(form, "name")},
                {"mainImg", erpDocText(form, "mainImg")},
                {"goodUnitName", erpDocText(form, "goodUnitName")},
                {"goodUnitId", erpDocField(form, "goodUnitId")},
                {"attributeType", erpDocField(form, "attributeType")},
                {"stock", "0"},
                {"totalStock", 0},
                {"sellPrice", price("sellPrice")},
                {"wholesalePrice", price("sellPrice")},
                {"minPrice", price("retailPrice")},
                {"maxPrice", price("retailPrice")},
                {"levePriceData", ErpDocJson::array()}};
    }

    // What an approved receipt has paid toward an invoice: the settled amounts of its lines made
    // from it. Only approved receipts count (a draft or pending one has received nothing yet).
    // `skipped`: a receipt left out (the one being saved or approved, counted on its own).
    core_module::Decimal paidToward(const ErpDoc& invoice,
                                    std::optional<int64_t> skipped = std::nullopt) const {
        core_module::Decimal paid;
        for (const auto place : indexed().madeFrom({invoice.kind, invoice.id})) {
            const auto& receipt = docs[place];
            if (receipt.kind != "receiptOrder" ||
                erpDocInteger(erpDocField(headOf(receipt), "orderStatus")) != kErpDocApproved ||
                (skipped && receipt.id == *skipped))
                continue;
            paid = paid + receiptLinesToward(linesOf(receipt), invoice.id);
        }
        return paid;
    }

    // What receipt lines settle toward the invoice `invoiceId`: a line that settles nothing named
    // (the editor sends "") settles its money.
    static core_module::Decimal receiptLinesToward(const ErpDocJson& lines, int64_t invoiceId) {
        core_module::Decimal paid;
        if (!lines.is_array()) return paid;
        for (const auto& line : lines) {
            const auto relation = erpDocField(line, "relation");
            if (erpDocInteger(erpDocField(relation, "form")) != invoiceId ||
                erpDocText(relation, "model") != "fnSaleOrderInvoice")
                continue;
            const auto settle = erpDocField(line, "settle");
            const bool named =
                !settle.is_null() && !(settle.is_string() && settle.get<std::string>().empty());
            paid = paid + erpDocDecimal(named ? settle : erpDocField(line, "money"));
        }
        return paid;
    }

    // The over-payment of a receipt saved (its body's lines) or approved (each named receipt's kept lines).
    std::optional<std::string> receiptOverPayment(const std::string& operation,
                                                  const ErpDocJson& body) const {
        if (operation == "save") {
            const auto form = erpDocField(body, "form");
            const auto id = erpDocInteger(erpDocField(form.is_object() ? form : body, "id"));
            return overPayment(erpDocField(body, "info"), id);
        }
        for (const auto id : erpDocActionIds(body).value_or(std::vector<int64_t>{}))
            if (const auto* receipt = find("receiptOrder", id))
                if (auto over = overPayment(linesOf(*receipt), id)) return over;
        return std::nullopt;
    }

    // The refusal of a receipt whose lines pay an invoice more than its balance (its amount less what
    // other approved receipts paid), naming the invoice and the balance; none when none does.
    std::optional<std::string> overPayment(const ErpDocJson& lines, std::optional<int64_t> receiptId) const {
        if (!lines.is_array()) return std::nullopt;
        std::set<int64_t> invoices;
        for (const auto& line : lines) {
            const auto relation = erpDocField(line, "relation");
            if (erpDocText(relation, "model") != "fnSaleOrderInvoice") continue;
            if (const auto id = erpDocInteger(erpDocField(relation, "form"))) invoices.insert(*id);
        }
        for (const auto id : invoices) {
            const auto* invoice = find("fnSaleOrderInvoice", id);
            if (!invoice) continue;
            const auto form = headOf(*invoice);
            const core_module::Decimal balance = erpDocDue(form) - paidToward(*invoice, receiptId);
            if (core_module::compare(receiptLinesToward(lines, id), balance) > 0)
                return "The amount received exceeds the balance of invoice " + erpDocText(form, "number") +
                       ": " + erpDocCents(balance);
        }
        return std::nullopt;
    }

    // The quantity of `source`'s line `lineId` that the kept documents of `kind` took: their lines
    // related to it, and (for an invoice of an order) the lines made from its deliveries' lines.
    // Only shipped deliveries count when `shippedOnly`.
    double quantityTaken(const ErpDoc& source, const ErpDocJson& lineId, const char* kind,
                         bool shippedOnly) const {
        double taken = 0;
        for (const auto place : indexed().madeFrom({source.kind, source.id})) {
            const auto& doc = docs[place];
            if (doc.kind != kind || isVoided(doc)) continue;
            if (shippedOnly && !isShipped(doc)) continue;
            for (const auto& line : linesOf(doc)) {
                const auto relation = erpDocField(line, "relation");
                if (erpDocText(relation, "model") != source.kind ||
                    erpDocInteger(erpDocField(relation, "form")) != source.id ||
                    erpDocInteger(erpDocField(relation, "info")) != erpDocInteger(lineId))
                    continue;
                taken += erpDocAmount(erpDocField(line, "nums"));
            }
        }
        if (source.kind == "saleOrder" && std::string(kind) == "fnSaleOrderInvoice")
            for (const auto place : indexed().madeFrom({source.kind, source.id}))
                if (const auto& delivery = docs[place];
                    delivery.kind == "saleOutboundOrder" && !isVoided(delivery))
                    for (const auto& line : linesOf(delivery)) {
                        const auto relation = erpDocField(line, "relation");
                        if (erpDocText(relation, "model") == "saleOrder" &&
                            erpDocInteger(erpDocField(relation, "form")) == source.id &&
                            erpDocInteger(erpDocField(relation, "info")) == erpDocInteger(lineId))
                            taken += quantityTaken(delivery, erpDocField(line, "id"), kind, false);
                    }
        return taken;
    }
    static bool isVoided(const ErpDoc& doc) {
        return erpDocInteger(erpDocField(headOf(doc), "orderStatus")) == kErpDocVoided;
    }
    static bool isShipped(const ErpDoc& delivery) {
        const auto examine = erpDocField(headOf(delivery), "examine");
        return examine.is_boolean() ? examine.get<bool>() : erpDocAmount(examine) == 1;
    }

    // A progress code as the server gives it: 0 none, 1 partly, 2 all. Lines of no quantity need nothing.
    static int progressOf(const std::vector<std::pair<double, double>>& wantedAndDone) {
        bool any = false, all = true;
        for (const auto& [wanted, done] : wantedAndDone) {
            any = any || done > 0;
            all = all && done + 1e-9 >= wanted;
        }
        return !any ? 0 : all ? 2 : 1;
    }

    // The order's progress as its list row and detail read it: "ment" (shipped), "invoice" and
    // "nucleus" (paid by approved receipts of its invoices); each line's shipped quantity
    // ("outWarehouseNums") and what is left to deliver ("remainNums").
    void followOrder(ErpDoc& order) {
        std::vector<std::pair<double, double>> shipped, invoiced;
        for (auto& line : order.body["info"]) {
            if (!line.is_object()) continue;
            const double wanted = erpDocAmount(erpDocField(line, "nums"));
            const double out = quantityTaken(order, erpDocField(line, "id"), "saleOutboundOrder", true);
            const double kept = quantityTaken(order, erpDocField(line, "id"), "saleOutboundOrder", false);
            shipped.emplace_back(wanted, out);
            invoiced.emplace_back(wanted,
                                  quantityTaken(order, erpDocField(line, "id"), "fnSaleOrderInvoice", false));
            line["outWarehouseNums"] = erpDocQuantity(out);
            line["remainNums"] = erpDocQuantity(std::max(0.0, wanted - kept));
        }
        core_module::Decimal paid;
        for (const auto place : invoicesOf(order)) paid = paid + paidToward(docs[place]);
        auto& form = order.body["form"];
        form["ment"] = progressOf(shipped);
        form["invoice"] = progressOf(invoiced);
        form["nucleus"] = paymentStateOf(paid, erpDocDue(form));
    }
    // The invoices that bill the order (voided ones left out): made from it or from one of its
    // deliveries, each once.
    std::vector<std::size_t> invoicesOf(const ErpDoc& order) const {
        std::vector<std::size_t> invoices;
        const auto add = [&](std::size_t place) {
            const auto& doc = docs[place];
            if (doc.kind == "fnSaleOrderInvoice" && !isVoided(doc) &&
                std::find(invoices.begin(), invoices.end(), place) == invoices.end())
                invoices.push_back(place);
        };
        for (const auto place : indexed().madeFrom({order.kind, order.id})) {
            add(place);
            if (docs[place].kind == "saleOutboundOrder")
                for (const auto billed : indexed().madeFrom({docs[place].kind, docs[place].id})) add(billed);
        }
        return invoices;
    }

    // An invoice's payment: "amount" received, "uat" the balance due, "nucleus" 0 unpaid, 1 partly, 2 paid.
    // Balances to the cent of the amount, in decimals: nothing is clamped (an over-payment is refused
    // as it is saved), so a balance below 0 would show rather than hide.
    void followInvoice(ErpDoc& invoice) {
        const core_module::Decimal paid = paidToward(invoice);
        auto& form = invoice.body["form"];
        const core_module::Decimal due = erpDocDue(form);
        form["nucleus"] = paymentStateOf(paid, due);
        form["money"] = erpDocCents(paid);
        form["amount"] = erpDocCents(paid);
        form["uat"] = erpDocCents(due - paid);
    }

    // 0 unpaid, 1 partly paid, 2 paid, compared to the cent.
    static int paymentStateOf(const core_module::Decimal& paid, const core_module::Decimal& due) {
        if (!erpDocPositive(paid)) return 0;
        return core_module::compare(paid, due) < 0 ? 1 : 2;
    }

    // What an order adds to the home cards: voided ones nothing; the tiles open the approved and
    // closed orders not yet wholly shipped, invoiced or paid.
    static OrderShare shareOf(const ErpDoc& order) {
        OrderShare share;
        const auto status = erpDocInteger(erpDocField(headOf(order), "orderStatus")).value_or(0);
        if (status == kErpDocVoided) return share;
        share.counted = true;
        share.amount = erpDocDecimal(erpDocField(headOf(order), "actual"));
        share.pending = status == kErpDocPending;
        const bool open = status == kErpDocApproved || status == kErpDocClosed;
        share.unshipped = open && progressCode(order, "ment") != 2;
        share.unbilled = open && progressCode(order, "invoice") != 2;
        share.unpaid = open && progressCode(order, "nucleus") != 2;
        return share;
    }
    // The order's share counted again (none when it is gone).
    void retally(int64_t orderId) {
        if (const auto it = orderShares.find(orderId); it != orderShares.end()) {
            orderTally.add(it->second, -1);
            orderShares.erase(it);
        }
        const auto* order = find("saleOrder", orderId);
        if (!order) return;
        const auto share = shareOf(*order);
        orderTally.add(share, 1);
        orderShares.emplace(orderId, share);
    }
    void retallyAll() {
        orderShares.clear();
        orderTally = {};
        for (const auto place : indexed().placesOf("saleOrder")) retally(docs[place].id);
    }

    static bool isFollowedOrder(const ErpDoc& doc) {
        return doc.kind == "saleOrder" && doc.body.is_object() && doc.body.contains("info") &&
               doc.body["info"].is_array() && doc.body["form"].is_object();
    }

    // Every document's payments and progress: the invoices first, then the orders (at load).
    void offsetInvoices() {
        for (auto& doc : docs)
            if (doc.kind == "fnSaleOrderInvoice") followInvoice(doc);
        for (auto& doc : docs)
            if (isFollowedOrder(doc)) followOrder(doc);
        retallyAll();
        for (const auto& doc : docs) retotal(doc);
        restockAll();
    }

    // The documents whose figures a change of these may move: each, and what its lines were made
    // from, up the chain (receipt, invoice, delivery, order), as keys (a destroyed one is gone).
    std::vector<DocumentKey> followedAround(const std::vector<const ErpDoc*>& changed) const {
        std::vector<DocumentKey> keys;
        std::vector<const ErpDoc*> level = changed;
        for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
            std::vector<const ErpDoc*> sources;
            for (const auto* doc : level) {
                DocumentKey key{doc->kind, doc->id};
                if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
                keys.push_back(std::move(key));
                for (const auto& line : linesOf(*doc)) {
                    const auto relation = erpDocField(line, "relation");
                    const auto model = erpDocText(relation, "model");
                    const auto form = erpDocInteger(erpDocField(relation, "form"));
                    if (model.empty() || !form) continue;
                    const auto place = indexed().placeOf({model, *form});
                    if (place) sources.push_back(&docs[*place]);
                }
            }
            level = std::move(sources);
        }
        return keys;
    }

    // After a change: the payments and progress of what it touched, invoices first, so a save stays
    // quick however many documents are kept.
    void offsetAround(const std::vector<DocumentKey>& keys) {
        for (const auto& key : keys)
            if (auto* doc = find(key.kind, key.id); doc && doc->kind == "fnSaleOrderInvoice")
                followInvoice(*doc);
        for (const auto& key : keys)
            if (auto* doc = find(key.kind, key.id); doc && isFollowedOrder(*doc)) followOrder(*doc);
        for (const auto& key : keys) {
            if (key.kind == "saleOrder") retally(key.id);
            if (const auto* doc = find(key.kind, key.id)) retotal(*doc);
            restock(key);
        }
    }

    // A customer's figures from its own kept documents: the amount and count of its orders (voided
    // ones left out) and what its invoices still have to receive.
    ErpDocJson customerFigures(const std::vector<int64_t>& customers) const {
        double ordered = 0, receivable = 0;
        int64_t count = 0;
        for (const auto& doc : docs) {
            const auto customer = erpDocInteger(erpDocField(headOf(doc), "customerId"));
            if (!customer || std::find(customers.begin(), customers.end(), *customer) == customers.end() ||
                isVoided(doc))
                continue;
            if (doc.kind == "saleOrder") {
                ++count;
                ordered += erpDocAmount(erpDocField(headOf(doc), "actual"));
            } else if (doc.kind == "fnSaleOrderInvoice") {
                receivable += erpDocAmount(erpDocField(headOf(doc), "uat"));
            }
        }
        return {{"orderAmt", erpDocMoney(ordered)},
                {"orderCnt", std::to_string(count)},
                {"invoiceReceivableAmt", erpDocMoney(receivable)}};
    }

    static int64_t progressCode(const ErpDoc& doc, const char* key) {
        return erpDocInteger(erpDocField(headOf(doc), key)).value_or(0);
    }

    // The sales tax the goods editor chose, as the goods reads answer it: one rate or a group.
    static ErpDocJson taxSelectionOf(const ErpDocJson& form) {
        const auto type = erpDocText(form, "saleTaxSelectionType");
        if (type.empty()) return nullptr;
        auto id = erpDocField(form, "saleTaxTypeId");
        if (id.is_null()) id = erpDocField(form, "saleTaxGroupId");
        const auto tax = erpDocField(form, "saleTaxTypeData");
        const auto name = erpDocText(tax, "taxName");
        const auto rate =
            erpDocField(tax, "taxRate").is_null() ? erpDocField(form, "saleTaxRate") : tax["taxRate"];
        return {{"contractVersion", 1},
                {"selectionType", type},
                {"selectionId", erpDocInteger(id) ? ErpDocJson(*erpDocInteger(id)) : ErpDocJson()},
                {"selectionName", name},
                {"aggregateRate", rate},
                {"components",
                 ErpDocJson::array({{{"taxItemId", id}, {"taxName", name}, {"rate", rate}, {"sortNo", 1}}})}};
    }

    // The barcodes a kept goods carries: its SKUs' and its barcode list's, with the SKU each names.
    static std::vector<std::string> barcodesOf(const ErpDoc& doc) {
        std::vector<std::string> codes;
        if (doc.kind != "goods") return codes;
        for (const char* list : {"skuData", "barcodeData"})
            for (const auto& entry : erpDocField(doc.body, list))
                if (const auto code = erpDocText(entry, "barcode"); !code.empty()) codes.push_back(code);
        return codes;
    }
    // The scan answer for a barcode of a kept goods: the SKU it names, as the scan reads it.
    ErpDocJson scannedGoods(const std::string& barcode) const {
        for (const auto& doc : docs) {
            if (doc.kind != "goods") continue;
            const auto codes = barcodesOf(doc);
            if (std::find(codes.begin(), codes.end(), barcode) == codes.end()) continue;
            ErpDocJson skuId;
            for (const char* list : {"skuData", "barcodeData"})
                for (const auto& entry : erpDocField(doc.body, list))
                    if (erpDocText(entry, "barcode") == barcode && skuId.is_null())
                        skuId = erpDocField(entry, "skuId");
            const auto info = goodsInfoOf(doc);
            ErpDocJson sku = info["skuData"].empty() ? ErpDocJson::object() : info["skuData"][0];
            for (const auto& each : info["skuData"])
                if (erpDocField(each, "skuId") == skuId) sku = each;
            const auto form = erpDocField(doc.body, "form");
            return {{"goodsId", doc.id},
                    {"skuId", erpDocField(sku, "skuId")},
                    {"name", erpDocText(form, "name")},
                    {"mainImg", erpDocText(form, "mainImg")},
                    {"attributeValue", erpDocText(sku, "attributeValue")},
                    {"goodUnitId", erpDocField(form, "goodUnitId")},
                    {"goodUnitName", erpDocText(form, "goodUnitName")},
                    {"unitNum", 1},
                    {"count", 1},
                    {"sellPrice", erpDocField(sku, "sellPrice")},
                    {"wholesalePrice", erpDocField(sku, "wholesalePrice")},
                    {"saleTaxRate", erpDocField(form, "saleTaxRate")},
                    {"saleTaxTypeData", erpDocField(form, "saleTaxTypeData")},
                    {"batch", false},
                    {"serial", false},
                    {"validityStatus", false},
                    {"expirationDate", 0},
                    {"levePriceData", ErpDocJson::array()}};
        }
        return nullptr;
    }

    // What the sales documents' goods picker reads of a kept goods: its unit, tax and SKU prices.
    static ErpDocJson goodsInfoOf(const ErpDoc& doc) {
        const auto form = erpDocField(doc.body, "form");
        const auto prices = erpDocField(doc.body, "priceData");
        const auto unit = ErpDocJson{{"goodUnitId", erpDocField(form, "goodUnitId")},
                                     {"nums", 1},
                                     {"name", erpDocText(form, "goodUnitName")}};
        ErpDocJson spu = {{"goodsId", doc.id},
                          {"name", erpDocText(form, "name")},
                          {"goodUnitId", erpDocField(form, "goodUnitId")},
                          {"goodUnitName", erpDocText(form, "goodUnitName")},
                          {"mainImg", erpDocText(form, "mainImg")},
                          {"multiUnitData", ErpDocJson::array({unit})},
                          {"unitType", erpDocField(form, "unitType")},
                          {"attributeType", erpDocField(form, "attributeType")},
                          {"saleTaxRate", erpDocField(form, "saleTaxRate")},
                          {"saleTaxTypeData", erpDocField(form, "saleTaxTypeData")},
                          {"saleTaxSelectionData", taxSelectionOf(form)}};
        ErpDocJson skus = ErpDocJson::array();
        const auto skuData = erpDocField(doc.body, "skuData");
        for (const auto& sku : skuData.is_array() ? skuData : ErpDocJson::array()) {
            ErpDocJson price = prices.is_array() && !prices.empty() ? prices[0] : ErpDocJson::object();
            for (const auto& entry : prices.is_array() ? prices : ErpDocJson::array())
                if (erpDocField(entry, "skuId") == erpDocField(sku, "skuId")) price = entry;
            skus.push_back({{"skuId", erpDocField(sku, "skuId")},
                            {"goodUnitId", erpDocField(form, "goodUnitId")},
                            {"goodUnitName", erpDocText(form, "goodUnitName")},
                            {"attributeValue", erpDocText(sku, "attributeValue")},
                            {"skuCode", erpDocField(sku, "skuCode")},
                            {"sellPrice", erpDocField(price, "sellPrice")},
                            {"wholesalePrice", erpDocField(price, "sellPrice")},
                            {"retailPrice", erpDocField(price, "retailPrice")},
                            {"buyPrice", erpDocField(price, "buyPrice")},
                            {"levePriceData", ErpDocJson::array()}});
        }
        return {
            {"spuData", std::move(spu)}, {"skuData", std::move(skus)}, {"stockData", ErpDocJson::array()}};
    }

    // The kept documents linked to `doc` by their lines' relations, either way and on through the chain.
    std::vector<const ErpDoc*> related(const ErpDoc& doc) const {
        std::vector<const ErpDoc*> found{&doc};
        for (std::size_t next = 0; next < found.size(); ++next) {
            const ErpDoc& at = *found[next];
            const auto add = [&found](const ErpDoc* other) {
                if (other && std::find(found.begin(), found.end(), other) == found.end())
                    found.push_back(other);
            };
            for (const auto& line : linesOf(at)) {
                const auto relation = erpDocField(line, "relation");
                add(find(erpDocText(relation, "model"),
                         erpDocInteger(erpDocField(relation, "form")).value_or(0)));
            }
            for (const auto place : indexed().madeFrom({at.kind, at.id})) add(&docs[place]);
        }
        found.erase(found.begin());
        return found;
    }
    static ErpDocJson relationRow(const ErpDoc& doc) {
        const auto* kind = erpDocKindNamed(doc.kind);
        const auto form = headOf(doc);
        ErpDocJson row = {{"voided", 0}, {"type", kind->billType}, {"name", kind->billName}, {"id", doc.id}};
        for (const char* key :
             {"time", "timeStr", "number", "total", "actual", "foreignCurrencyId", "foreignCurrencyCode",
              "peopleId", "data", "examine", "nucleus", "customerId"})
            row[key] = erpDocField(form, key);
        return row;
    }

    ErpDocJson buildFrom(const ErpDoc& source, const std::string& type) const;
    void keepWhatIsLeft(const ErpDoc& source, ErpDocJson& built, const char* kind) const;
    ErpDocActed act(const ErpDocKind& kind, const std::string& operation, const ErpDocJson& body);
    void amendStatistics(const std::string& path, ErpDocJson& info) const;
    core_module::Decimal keptInvoicesBalance(const ErpDocJson& customerRow) const;
    void bookCustomer(ErpDocJson& customer) const;
    void bookReceivables(ErpDocJson& rows) const;
    void amendTotals(const ErpDocKind& kind, const ErpListTotals& totals, const httplib::Request& req,
                     httplib::Response& res, const SeedPage& seedPage) const;
};

// The document the program opens to make one of `type` from `source`: its head and lines, each
// line related to the source's, without id, number or status.
ErpDocJson ErpDocumentStore::Impl::buildFrom(const ErpDoc& source, const std::string& type) const {
    const auto* kind = erpDocKindNamed(source.kind);
    const auto form = headOf(source);
    const auto relation = [&](const ErpDocJson& line) {
        return ErpDocJson{{"form", source.id},
                          {"id", erpDocField(line, "id")},
                          {"info", erpDocField(line, "id")},
                          {"model", source.kind},
                          {"type", kind ? kind->relationType : ""},
                          {"number", erpDocField(form, "number")},
                          {"state", true}};
    };
    if (type == "FN_RECEIPT_ORDER") {
        ErpDocJson head = ErpDocJson::object();
        head["customerType"] = 1;
        for (const char* key : {"customerId", "customerData", "foreignCurrencyId", "foreignCurrencyCode",
                                "foreignCurrencySymbol", "localCurrencyCode", "exchangeRate", "magnifyNum",
                                "exchangeDate", "peopleId", "peopleData"})
            if (form.contains(key)) head[key] = form[key];
        // what is left to receive: the invoice's amount less what approved receipts paid
        const std::string balance = erpDocCents(erpDocDue(form) - paidToward(source));
        head["total"] = balance;
        head["orderStatus"] = 0;
        head["nucleus"] = 0;
        head["data"] = "";
        ErpDocJson line = {{"money", balance},
                           {"settle", balance},
                           {"peopleId", erpDocField(form, "peopleId")},
                           {"relation", relation(ErpDocJson{{"id", source.id}})}};
        return {{"form", std::move(head)}, {"info", ErpDocJson::array({std::move(line)})}};
    }
    ErpDocJson built = source.body;
    auto& head = built["form"];
    head["id"] = nullptr;
    head["number"] = nullptr;
    head["examine"] = false;
    head["orderStatus"] =
        type == "SO_SALE_OUTBOUND_ORDER" ? ErpDocJson(kErpDocApproved) : ErpDocJson(kErpDocPending);
    head["nucleus"] = 0;
    for (auto& line : built["info"]) line["relation"] = relation(line);
    if (type == "SO_SALE_OUTBOUND_ORDER") keepWhatIsLeft(source, built, "saleOutboundOrder");
    if (type == "FN_SALE_ORDER_INVOICE") keepWhatIsLeft(source, built, "fnSaleOrderInvoice");
    for (auto& line : built["info"]) {
        line["id"] = nullptr;
        for (const char* progress : {"outWarehouseNums", "remainNums"}) line.erase(progress);
    }
    for (const char* progress : {"ment", "invoice"}) head.erase(progress);
    return built;
}

// A document built from `source` takes only what the kept documents of `kind` have not taken yet:
// each line's quantity less theirs (a line with nothing left is dropped), its amounts and tax in
// proportion; when a line changed, the head's amounts are the sums of the lines.
void ErpDocumentStore::Impl::keepWhatIsLeft(const ErpDoc& source, ErpDocJson& built, const char* kind) const {
    if (!built.contains("info") || !built["info"].is_array()) return;
    ErpDocJson lines = ErpDocJson::array();
    bool changed = false;
    for (auto& line : built["info"]) {
        if (!line.is_object()) continue;
        const double wanted = erpDocAmount(erpDocField(line, "nums"));
        const double left = wanted - quantityTaken(source, erpDocField(line, "id"), kind, false);
        if (left + 1e-9 >= wanted) {
            lines.push_back(std::move(line));
            continue;
        }
        changed = true;
        if (left <= 1e-9) continue;
        scaleLine(line, left / wanted);
        line["nums"] = erpDocQuantity(left);
        lines.push_back(std::move(line));
    }
    built["info"] = std::move(lines);
    if (!changed) return;
    double total = 0, tax = 0, withTax = 0;
    for (const auto& line : built["info"]) {
        total += erpDocAmount(erpDocField(line, "total"));
        tax += erpDocAmount(erpDocField(line, "goodTaxAmount"));
        withTax += erpDocAmount(erpDocField(line, "priceTaxIncluded"));
    }
    auto& head = built["form"];
    head["total"] = erpDocMoney(total);
    head["taxAmount"] = erpDocMoney(tax);
    head["actual"] = erpDocMoney(withTax - erpDocAmount(erpDocField(head, "discount")));
}

// Moves the status of the body's kept documents, or tells why it does not.
ErpDocActed ErpDocumentStore::Impl::act(const ErpDocKind& kind, const std::string& operation,
                                        const ErpDocJson& body) {
    std::vector<int64_t> ids = erpDocIds(erpDocField(body, "id"));
    if (const auto one = erpDocInteger(erpDocField(body, "id"))) ids.push_back(*one);
    if (kind.flat)  // the customer actions name theirs in "idList"
        for (const auto id : erpDocIds(erpDocField(body, "idList"))) ids.push_back(id);
    if (const auto formId = erpDocInteger(erpDocField(erpDocField(body, "form"), "id")))
        ids.push_back(*formId);
    std::vector<ErpDoc*> targets;
    for (const int64_t id : ids)
        if (auto* doc = find(kind.name, id)) targets.push_back(doc);
    if (targets.empty()) return {ErpDocActed::NotKept};
    if (body.contains("info") && !erpDocWellFormedLines(body["info"]))
        return {ErpDocActed::Malformed, "The document is not well formed"};
    const bool yes = erpDocInteger(erpDocField(body, "changeStatus")).value_or(0) == 1;
    const bool transfer = kind.name == std::string("transfersOrder");
    const bool delivery = kind.name == std::string("saleOutboundOrder");
    if (transfer && (operation == "outWarehouse" || operation == "received")) {
        // a transfer ships once approved and is received once shipped, as the seed's transfers are
        const int64_t from = operation == "received" ? kErpTransferShipped : kErpTransferApproved;
        for (const auto* doc : targets)
            if (erpDocInteger(erpDocField(headOf(*doc), "examine")) != from)
                return {ErpDocActed::Refused, operation == "received" ? "The transfer order is not in transit"
                                                                      : "The transfer order is not approved"};
    }
    if (operation == "destroy") {
        const auto followed = followedAround({targets.begin(), targets.end()});
        std::erase_if(docs, [&](const ErpDoc& doc) {
            return doc.kind == kind.name && std::find(ids.begin(), ids.end(), doc.id) != ids.end();
        });
        reindex();
        offsetAround(followed);
        return {ErpDocActed::Moved};
    }
    for (auto* doc : targets) {
        auto& form = doc->body["form"];
        if (operation == "examine" && transfer) {
            form["examine"] = yes ? 1 : 0;
        } else if (operation == "examine" && delivery) {
            form["examine"] = yes;  // shipped, or the shipment revoked
        } else if (operation == "examine") {
            form["orderStatus"] = yes ? kErpDocApproved : kErpDocPending;
            form["examine"] = yes;
        } else if (operation == "submit") {
            form[transfer ? "examine" : "orderStatus"] =
                transfer ? erpDocInteger(erpDocField(body, "changeStatus")).value_or(0) : kErpDocPending;
        } else if (operation == "reject") {
            form["orderStatus"] = kErpDocRejected;
        } else if (operation == "invalid") {
            form["orderStatus"] = kErpDocVoided;
        } else if (operation == "closeOrder") {
            form["orderStatus"] = kErpDocClosed;
        } else if (operation == "outWarehouse" || operation == "received") {
            // the shipped or received counts come as the document's lines
            if (body.contains("info") && body["info"].is_array())
                doc->body["info"] = mergedLines(*doc, body["info"]);
            indexAt(placeOf(*doc));
            form["examine"] = operation == "received" ? kErpTransferReceived : kErpTransferShipped;
            // each line keeps what it shipped and what it received; the head tells when they differ
            if (operation == "received")
                form["isReceivedException"] = receivedShort(doc->body["info"]) ? 1 : 0;
        } else {
            return {ErpDocActed::NotKept};
        }
    }
    offsetAround(followedAround({targets.begin(), targets.end()}));
    return {ErpDocActed::Moved};
}

// The home cards' sales-order figures and the sales list's statistics, with the kept orders' counts.
void ErpDocumentStore::Impl::amendStatistics(const std::string& path, ErpDocJson& info) const {
    if (!info.is_object()) return;
    const auto add = [&info](const char* key, double more) {
        info[key] = erpDocAmount(erpDocField(info, key)) + more;
    };
    const auto& tally = orderTally;
    const double amount = erpDocAmount(ErpDocJson(erpDocCents(tally.amount)));
    const auto pending = tally.pending, unshipped = tally.unshipped, unbilled = tally.unbilled,
               unpaid = tally.unpaid;
    if (path == "/api/datacenter/sales/getAppSalesOrderStat") {
        add("pendingReviewOrderCnt", pending);
        add("notShippedOrderCnt", unshipped);
        add("notBilledOrderCnt", unbilled);
        add("unpaidOrderCnt", unpaid);
    } else if (path == "/api/datacenter/sales/getAppSalesOverview") {
        add("orderAmt", amount);
    }
}

ErpDocumentStore::ErpDocumentStore() : d(std::make_unique<Impl>()) {}
ErpDocumentStore::~ErpDocumentStore() = default;

void ErpDocumentStore::load(const std::filesystem::path& seedDir) {
    std::lock_guard lock(d->mutex);
    d->indexSeed(seedDir / "seed_customers.json", d->customers, "id");
    for (const char* file : {"crm_app_goods_page.json", "goods_orders_page_1.json",
                             "goods_orders_page_2.json", "goods_orders_page_3.json"})
        d->indexSeed(seedDir / file, d->goods, "goodsId");
    d->indexSeed(seedDir / "salesman_person_elect.json", d->people, "id");
    d->indexSeed(seedDir / "warehouse_elect.json", d->warehouses, "id");
    d->indexTaxes(seedDir);
    d->indexSkus(seedDir);
    d->indexSeedStock(seedDir);
    d->indexSeedIds(seedDir);
}

void ErpDocumentStore::setChanged(std::function<void()> changed) {
    d->changed = std::move(changed);
}

void ErpDocumentStore::setClock(const DevClock* clock) {
    std::lock_guard lock(d->mutex);
    d->clock = clock;
}

bool ErpDocumentStore::carriesNumber(const std::string& number) const {
    std::lock_guard lock(d->mutex);
    return d->carries(number);
}

std::uint64_t ErpDocumentStore::numbersLetGo() const {
    std::lock_guard lock(d->mutex);
    return d->indexed().numbersLetGo();
}

void ErpDocumentStore::setOtherStockSource(std::function<Json()> source) {
    d->otherStockSource = std::move(source);
}

void ErpDocumentStore::setGoodsSource(std::function<Json(int64_t)> source) {
    d->goodsSource = std::move(source);
}

bool ErpDocumentStore::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.method == "POST" && req.path == "/api/business/customerCreditLimit/check") {
        // a customer made this run has no limit set and nothing owed: no check stops it
        const auto body = ErpDocJson::parse(req.body, nullptr, false);
        const auto customer = erpDocInteger(erpDocField(body, "customerId"));
        std::lock_guard lock(d->mutex);
        if (!customer || !d->find("customer", *customer)) return false;
        erpDocAnswer(res, nullptr);
        return true;
    }
    if (req.method == "POST" && req.path == "/api/datacenter/sales/getSalesAndInvoiceStat") {
        const auto body = ErpDocJson::parse(req.body, nullptr, false);
        const auto ids = erpDocIds(erpDocField(body, "customerIds"));
        std::lock_guard lock(d->mutex);
        if (ids.empty() ||
            !std::all_of(ids.begin(), ids.end(), [&](int64_t id) { return d->find("customer", id); }))
            return false;
        erpDocAnswer(res, d->customerFigures(ids));
        return true;
    }
    auto [kind, operation] = erpDocRoute(req.path);
    if (req.path == "/api/business/billRelation/relationList") kind = erpDocKindNamed("saleOrder");
    if (!kind) return false;
    if (kind->statusKey && erpDocIsAction(operation) && (req.method == "POST" || req.method == "DELETE")) {
        // an action the server cannot take, or on no document it has, changes nothing
        const auto body = ErpDocJson::parse(req.body.empty() ? "null" : req.body, nullptr, false);
        const auto ids = erpDocActionIds(body);
        std::lock_guard lock(d->mutex);
        if (!ids) {
            erpDocRefuse(res, "The request does not name a document");
            return true;
        }
        if (!d->namesADocument(*kind, *ids)) {
            erpDocRefuse(res, "The document does not exist");
            return true;
        }
    }
    // no receipt pays an invoice more than it owes, neither as it is saved nor as it is approved
    if (kind->name == std::string("receiptOrder") && req.method == "POST" &&
        (operation == "save" || operation == "examine")) {
        const auto body = ErpDocJson::parse(req.body.empty() ? "null" : req.body, nullptr, false);
        std::lock_guard lock(d->mutex);
        if (const auto over = d->receiptOverPayment(operation, body)) {
            erpDocRefuse(res, *over);
            return true;
        }
    }
    // receipts are answered by their own stand-in; the store only follows them (and tells their relations)
    if (kind->name == std::string("receiptOrder") && operation != "relationList") return false;
    // a kept transfer ships no more than its source warehouse holds
    if (kind->name == std::string("transfersOrder") && operation == "outWarehouse" && req.method == "POST") {
        const auto body = ErpDocJson::parse(req.body.empty() ? "null" : req.body, nullptr, false);
        const auto id = erpDocInteger(erpDocField(erpDocField(body, "form"), "id"));
        const auto sent = erpDocField(body, "info");
        const auto other = Impl::otherMovesOf(d->otherStockSource ? d->otherStockSource() : ErpDocJson());
        // the seed's stock of the lines' SKUs in the source, asked before the store is locked
        std::vector<std::pair<int64_t, Impl::StockPlace>> places;  // the goods and its SKU's place
        {
            std::lock_guard lock(d->mutex);
            const auto* transfer = id ? d->find(kind->name, *id) : nullptr;
            if (transfer && sent.is_array() && erpDocWellFormedLines(sent)) {
                const auto form = Impl::headOf(*transfer);
                for (const auto& line : Impl::mergedLines(*transfer, sent)) {
                    auto warehouse = erpDocInteger(erpDocField(line, "outWarehouseId"));
                    if (!warehouse) warehouse = erpDocInteger(erpDocField(form, "outWarehouseId"));
                    const auto sku = erpDocInteger(erpDocField(line, "goodSpecificsInfoId"));
                    const auto goodsId = erpDocInteger(erpDocField(line, "goodsId")).value_or(0);
                    if (sku && warehouse) places.push_back({goodsId, {*sku, *warehouse}});
                }
            }
        }
        std::map<Impl::StockPlace, double> seedHeld;
        for (const auto& [goodsId, place] : places)
            seedHeld[place] = d->seedStock ? d->seedStock(goodsId, place.first, place.second) : 0.0;
        std::lock_guard lock(d->mutex);
        const auto* transfer = id ? d->find(kind->name, *id) : nullptr;
        if (transfer && sent.is_array() && erpDocWellFormedLines(sent) &&
            erpDocInteger(erpDocField(Impl::headOf(*transfer), "examine")) == kErpTransferApproved)
            if (const auto shortOf = d->shortOfStock(*transfer, sent, other, seedHeld)) {
                erpDocFail(res, *shortOf);
                return true;
            }
    }
    bool changed = false;
    {
        std::lock_guard lock(d->mutex);
        if (req.method == "GET" && operation == "crmAppScanBarcode") {
            auto scanned = d->scannedGoods(req.get_param_value("barcode"));
            if (scanned.is_null()) return false;
            erpDocAnswer(res, std::move(scanned));
            return true;
        }
        if (req.method == "GET" && (operation == "crmAppGoodsInfo" || operation == "crmAppGoodsInfoV2")) {
            const auto id = erpDocInteger(ErpDocJson(req.get_param_value("goodsId")));
            const auto* doc = id ? d->find("goods", *id) : nullptr;
            if (!doc) return false;
            erpDocAnswer(res, Impl::goodsInfoOf(*doc));
            return true;
        }
        const bool billRelations = req.path == "/api/business/billRelation/relationList";
        if (req.method == "GET" && (billRelations || operation == "relationList")) {
            const auto* source = kind;
            if (billRelations)
                for (const auto& each : erpDocKinds())
                    if (req.get_param_value("type") == each.billType) source = &each;
            const auto id = erpDocInteger(ErpDocJson(req.get_param_value(billRelations ? "keyId" : "id")));
            const auto* doc = id && source ? d->find(source->name, *id) : nullptr;
            if (!doc) return false;
            ErpDocJson rows = ErpDocJson::array();
            for (const auto* other : d->related(*doc)) rows.push_back(Impl::relationRow(*other));
            erpDocAnswer(res, std::move(rows));
            return true;
        }
        if (req.method == "GET" && operation == "info") {
            const auto id = erpDocInteger(ErpDocJson(req.get_param_value("id")));
            const auto* doc = id ? d->find(kind->name, *id) : nullptr;
            if (!doc) return false;
            auto detail = doc->body;
            if (kind->flat) d->bookCustomer(detail);  // the balance its list row books
            erpDocAnswer(res, std::move(detail));
            return true;
        }
        if (req.method != "POST") return false;
        const auto body = ErpDocJson::parse(req.body.empty() ? "null" : req.body, nullptr, false);
        if (std::find(kind->saves.begin(), kind->saves.end(), operation) != kind->saves.end()) {
            if (!erpDocWellFormed(body, *kind)) {
                erpDocRefuse(res, "The document is not well formed");
                return true;
            }
            if (kind->flat && !erpDocNamed(body)) {
                erpDocRefuse(res, "The customer name is required");
                return true;
            }
            // an edit may move what its lines were made from: both its former and its new sources
            const auto sentId =
                erpDocInteger(erpDocField(kind->flat ? body : erpDocField(body, "form"), "id"));
            const auto* former = sentId ? d->find(kind->name, *sentId) : nullptr;
            auto followed = former ? d->followedAround({former}) : std::vector<DocumentKey>{};
            const auto id = d->save(body, *kind);
            if (!id) return false;  // a document another stand-in keeps
            for (auto& key : d->followedAround({d->find(kind->name, *id)}))
                followed.push_back(std::move(key));
            d->offsetAround(followed);
            erpDocAnswer(res, kind->saveAnswersTrue ? ErpDocJson(true) : ErpDocJson(*id));
            changed = true;
        } else if (operation == "build") {
            const auto ids = erpDocIds(erpDocField(body, "id"));
            const auto* source = ids.empty() ? nullptr : d->find(kind->name, ids.front());
            if (!source) return false;
            erpDocAnswer(res, d->buildFrom(*source, erpDocText(body, "type")));
            return true;
        } else if (!erpDocIsAction(operation)) {
            return false;  // another request on the kind's path: the other stand-ins' or the seed's
        } else if (const auto acted = d->act(*kind, operation, body); acted.outcome == ErpDocActed::Moved) {
            erpDocAnswer(res, true);
            changed = true;
        } else if (acted.outcome == ErpDocActed::Malformed) {
            erpDocRefuse(res, acted.message);
        } else if (acted.outcome == ErpDocActed::Refused) {
            erpDocFail(res, acted.message);
        } else {
            return false;
        }
    }
    if (changed && d->changed) d->changed();
    return true;
}

void ErpDocumentStore::keepAnswered(const httplib::Request& req, const httplib::Response& res) {
    const bool goods = req.path == "/api/base/goods/save";
    const bool receipt = req.path.rfind("/api/business/receiptOrder/", 0) == 0;
    if ((!goods && !receipt) || res.status >= 300) return;
    const auto answer = ErpDocJson::parse(res.body, nullptr, false);
    auto body = ErpDocJson::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
    if (erpDocText(answer, "code") != "1" || !body.is_object()) return;
    const std::string kind = goods ? "goods" : "receiptOrder";
    const auto operation = req.path.substr(req.path.rfind('/') + 1);
    {
        std::lock_guard lock(d->mutex);
        if (operation == "save") {
            std::vector<DocumentKey> followed;
            const auto id = erpDocInteger(erpDocField(answer, "info"));
            if (!id) return;
            if (goods && d->goodsSource) {
                const auto record = d->goodsSource(*id);
                if (record.is_object()) body = record;
            }
            if (auto* kept = d->find(kind, *id)) {
                followed = d->followedAround({kept});
                kept->body = body;
                d->indexAt(d->placeOf(*kept));
            } else {
                d->docs.push_back({kind, *id, body});
                d->indexAt(d->docs.size() - 1);
                d->created[kind].push_back(*id);
            }
            auto& form = d->find(kind, *id)->body["form"];
            if (receipt && (!form.contains("orderStatus") || form["orderStatus"].is_null()))
                form["orderStatus"] = 0;
            for (auto& key : d->followedAround({d->find(kind, *id)})) followed.push_back(std::move(key));
            d->offsetAround(followed);
        } else if (receipt) {
            // the receipt stand-in's actions: "type" 1 approves, else revokes (the act follows them)
            ErpDocJson moved = body;
            if (operation == "examine")
                moved["changeStatus"] = erpDocInteger(erpDocField(body, "type")).value_or(0);
            if (d->act(*erpDocKindNamed(kind), operation, moved).outcome != ErpDocActed::Moved) return;
        }
    }
    if (d->changed) d->changed();
}

void ErpDocumentStore::amendAnswer(const httplib::Request& req, httplib::Response& res,
                                   const SeedPage& seedPage) const {
    amendListed(req, res, seedPage);
    amendStock(req, res);
    amendCustomerDetail(req, res);
}

// A seed customer's detail books its balance as its list row does.
void ErpDocumentStore::amendCustomerDetail(const httplib::Request& req, httplib::Response& res) const {
    if (res.status >= 300 || req.method != "GET" || req.path != "/api/base/customer/info") return;
    auto answer = ErpDocJson::parse(res.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("info") || !answer["info"].is_object()) return;
    {
        std::lock_guard lock(d->mutex);
        d->bookCustomer(answer["info"]);
    }
    res.set_content(answer.dump(-1, ' ', false, ErpDocJson::error_handler_t::replace), kErpDocJsonType);
}

// The stock answers, each made from the seed's stock (seed_stock.json) with the day's moves: a SKU's
// stock in a warehouse ("getGoodsStock"), a goods' in each warehouse ("crmAppGoodsWarehouse"), the
// goods pages' rows (in the warehouse the page asks for, else in all of them) and the goods reads'
// "stockData" (each SKU in each warehouse).
void ErpDocumentStore::amendStock(const httplib::Request& req, httplib::Response& res) const {
    if (res.status >= 300) return;
    const bool perSku = req.method == "POST" && req.path == "/api/inventory/goodStock/getGoodsStock";
    const bool perWarehouse = req.method == "GET" && req.path == "/api/base/goods/crmAppGoodsWarehouse";
    const bool goodsPage = req.method == "POST" && req.path == "/api/base/goods/crmAppGoodsPage";
    const bool goodsRead = req.method == "GET" && req.path.rfind("/api/base/goods/crmAppGoodsInfo", 0) == 0;
    if (!perSku && !perWarehouse && !goodsPage && !goodsRead) return;
    auto answer = ErpDocJson::parse(res.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("info")) return;
    const auto other = Impl::otherMovesOf(d->otherStockSource ? d->otherStockSource() : ErpDocJson());
    auto& info = answer["info"];
    const auto quantity = [](double value) { return ErpDocJson(erpDocQuantity(value)); };
    const auto body = perSku || goodsPage ? ErpDocJson::parse(req.body, nullptr, false) : ErpDocJson();
    std::lock_guard lock(d->mutex);
    const auto warehouseNamed = [&](int64_t id) { return d->named(d->warehouses, nullptr, id, "id"); };
    if (perSku) {
        if (!info.is_array()) info = ErpDocJson::array();
        const auto rowOf = [&info](int64_t sku, int64_t warehouse) {
            return std::find_if(info.begin(), info.end(), [&](const ErpDocJson& each) {
                return erpDocInteger(erpDocField(each, "goodSpecificsInfoId")) == sku &&
                       erpDocInteger(erpDocField(each, "warehouseId")) == warehouse;
            });
        };
        for (const auto& asked : erpDocField(body, "req")) {
            const auto sku = erpDocInteger(erpDocField(asked, "goodSpecificsInfoId"));
            const auto warehouse = erpDocInteger(erpDocField(asked, "warehouseId"));
            if (!sku || !warehouse || rowOf(*sku, *warehouse) != info.end()) continue;
            const auto goodsId = d->goodsOfSku(*sku);
            if (d->stockHeld(other, goodsId, *sku, *warehouse) == 0) continue;
            info.push_back({{"warehouseId", *warehouse},
                            {"warehouseName", erpDocField(warehouseNamed(*warehouse), "name")},
                            {"goodSpecificsInfoId", *sku},
                            {"multiUnitInfoId", erpDocField(asked, "multiUnitInfoId")},
                            {"goodsId", goodsId}});
        }
        // every row the seed's stock of its SKU there with the moves, what is reserved on top
        for (auto& row : info) {
            const auto sku = erpDocInteger(erpDocField(row, "goodSpecificsInfoId"));
            const auto warehouse = erpDocInteger(erpDocField(row, "warehouseId"));
            if (!sku || !warehouse) continue;
            const double available = d->stockHeld(other, d->goodsOfSku(*sku), *sku, *warehouse);
            row["availableStockCount"] = quantity(available);
            row["nums"] = quantity(available + erpDocAmount(erpDocField(row, "reservedStockCount")));
        }
    } else if (perWarehouse) {
        const auto goodsId = erpDocInteger(ErpDocJson(req.get_param_value("goodsId")));
        if (!goodsId || !info.is_array()) return;
        auto warehouses = d->warehousesHolding(other, *goodsId);
        for (auto& row : info) {
            const auto id = erpDocInteger(erpDocField(row, "id"));
            if (!id) continue;
            const bool holds = warehouses.erase(*id) > 0;
            // a warehouse of no figure that holds nothing keeps none
            if (holds || !erpDocField(row, "stock").is_null())
                row["stock"] = quantity(d->stockHeld(other, *goodsId, 0, *id));
        }
        for (const auto id : warehouses)
            info.push_back({{"id", id},
                            {"name", erpDocField(warehouseNamed(id), "name")},
                            {"stock", quantity(d->stockHeld(other, *goodsId, 0, id))}});
    } else if (goodsPage) {
        if (!info.is_object() || !info.contains("data") || !info["data"].is_array()) return;
        // a page asked for one warehouse (the transfer and stock pickers') holds that one's stock, a
        // page of every warehouse the stock in all of them; "totalStock" always all of them
        const auto warehouse =
            std::max<int64_t>(erpDocInteger(erpDocField(body, "warehouseId")).value_or(0), 0);
        for (auto& row : info["data"]) {
            const auto goodsId = erpDocInteger(erpDocField(row, "goodsId"));
            if (!goodsId) continue;
            row["stock"] = quantity(d->stockHeld(other, *goodsId, 0, warehouse));
            row["totalStock"] = quantity(d->stockHeld(other, *goodsId, 0, 0));
        }
    } else {
        if (!info.is_object() || !info.contains("stockData") || !info["stockData"].is_array()) return;
        // the goods asked for (the seed answers some with another goods' record), else the read's own
        auto goodsId = erpDocInteger(ErpDocJson(req.get_param_value("goodsId")));
        if (!goodsId) goodsId = erpDocInteger(erpDocField(erpDocField(info, "spuData"), "goodsId"));
        if (!goodsId) goodsId = erpDocInteger(erpDocField(erpDocField(info, "form"), "id"));
        if (!goodsId) return;
        // each SKU in each warehouse it is held in, named as the seed's entry of that warehouse names it
        std::map<int64_t, ErpDocJson> seen;
        for (const auto& entry : info["stockData"])
            if (const auto id = erpDocInteger(erpDocField(entry, "warehouseId"))) seen.emplace(*id, entry);
        // in the seed's order of its entries, then the other places held
        auto held = d->skuPlacesOf(other, *goodsId, erpDocField(info, "skuData"));
        std::vector<Impl::StockPlace> places;
        for (const auto& entry : info["stockData"]) {
            const auto sku = erpDocInteger(erpDocField(entry, "skuId"));
            const auto warehouse = erpDocInteger(erpDocField(entry, "warehouseId"));
            if (sku && warehouse && held.erase({*sku, *warehouse})) places.push_back({*sku, *warehouse});
        }
        places.insert(places.end(), held.begin(), held.end());
        ErpDocJson rows = ErpDocJson::array();
        for (const auto& [sku, warehouse] : places) {
            const auto known = seen.find(warehouse);
            const auto named = known != seen.end() ? known->second : warehouseNamed(warehouse);
            rows.push_back(
                {{"skuId", sku},
                 {"stock", quantity(d->stockHeld(other, *goodsId, sku, warehouse))},
                 {"warehouseId", warehouse},
                 {"warehouseName", erpDocField(named, known != seen.end() ? "warehouseName" : "name")},
                 {"warehouseType", erpDocField(named, "warehouseType")}});
        }
        info["stockData"] = std::move(rows);
    }
    res.set_content(answer.dump(-1, ' ', false, ErpDocJson::error_handler_t::replace), kErpDocJsonType);
}

void ErpDocumentStore::amendListed(const httplib::Request& req, httplib::Response& res,
                                   const SeedPage& seedPage) const {
    if (req.method != "POST") return;
    const auto [kind, operation] = erpDocRoute(req.path);
    // a list's summary is the server's own, whatever a seed route holds
    if (const auto* totals = erpListTotalsOf(kind, operation)) {
        d->amendTotals(*kind, *totals, req, res, seedPage);
        return;
    }
    const bool listed =
        kind && std::find(kind->lists.begin(), kind->lists.end(), operation) != kind->lists.end();
    auto body = ErpDocJson::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
    std::string refusal;
    const auto filter =
        listed ? ListFilter::read(body, erpListFilterKeys(kind->name), refusal) : std::nullopt;
    if (listed && !filter) {
        erpDocRefuse(res, refusal);
        return;
    }
    if (res.status >= 300) return;  // -1: not set yet, a 200
    const bool statistics = req.path == "/api/datacenter/sales/getAppSalesOrderStat" ||
                            req.path == "/api/datacenter/sales/getAppSalesOverview";
    const bool built = kind && operation == "build";
    if (!listed && !statistics && !built) return;
    auto answer = ErpDocJson::parse(res.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("info")) return;
    auto& info = answer["info"];
    if (built) {
        // a document built from another is a new one, whatever the seed's answer was made from:
        // saved as it is, it is kept under an id and number of its own
        auto* form =
            info.is_object() && info.contains("form") && info["form"].is_object() ? &info["form"] : nullptr;
        if (!form || (erpDocField(*form, "id").is_null() && erpDocText(*form, "number").empty())) return;
        (*form)["id"] = nullptr;
        (*form)["number"] = nullptr;
        res.set_content(answer.dump(-1, ' ', false, ErpDocJson::error_handler_t::replace), kErpDocJsonType);
        return;
    }
    if (statistics) {
        std::lock_guard lock(d->mutex);
        d->amendStatistics(req.path, info);
        res.set_content(answer.dump(-1, ' ', false, ErpDocJson::error_handler_t::replace), kErpDocJsonType);
        return;
    }
    if (!info.is_object() || !info.contains("data") || !info["data"].is_array()) return;
    ErpDocJson rows = ErpDocJson::array();
    std::size_t count = 0;
    bool keptCustomerOnly = false;
    {
        std::lock_guard lock(d->mutex);
        // the kept documents come first, then the seed's rows
        const auto [places, keptCount] = d->listedPage(*kind, *filter, filter->whole("page").value_or(1),
                                                       filter->whole("size").value_or(0));
        count = keptCount;
        keptCustomerOnly = d->namesKeptCustomersOnly(*kind, *filter);
        for (const auto place : places) rows.push_back(d->listRowOf(d->docs[place]));
    }
    const bool customers = kind->name == std::string("customer");
    // the seed's route answered the body alone (it reads no customers: their rows are picked here)
    if (count == 0 && !keptCustomerOnly && !Impl::seedRowsPicked(*kind, *filter)) {
        if (!customers) return;
        d->bookReceivables(info["data"]);
        res.set_content(answer.dump(-1, ' ', false, ErpDocJson::error_handler_t::replace), kErpDocJsonType);
        return;
    }
    // Beside kept documents the seed's rows are the same whatever the filters: its rows pass the
    // filters the kept ones pass, and a customer made in this run has none of the seed's
    // documents. Where rows are dropped, the seed counts the rows it keeps.
    const bool searched = count > 0 && !Impl::keywordOf(*filter).empty();
    const auto* listKind = kind;  // a binding is not captured
    const auto keptOf = [&](const ErpDocJson& page, bool& dropped) {
        ErpDocJson kept = ErpDocJson::array();
        for (const auto& row : erpDocField(page, "data"))
            if (d->seedRowKept(*listKind, row, *filter, searched)) kept.push_back(row);
        dropped = dropped || kept.size() != erpDocField(page, "data").size();
        return kept;
    };
    bool dropped = false;
    ErpDocJson seedRows = keptCustomerOnly ? ErpDocJson::array() : keptOf(info, dropped);
    int64_t seedTotal = erpDocInteger(erpDocField(info, "total")).value_or(0);
    const int64_t size = filter->whole("size").value_or(0);
    const int64_t page = std::max<int64_t>(1, filter->whole("page").value_or(1));
    if (!keptCustomerOnly && size > 0 && seedPage) {
        // the page asked of the list of both: the seed's rows from where the kept ones end
        const int64_t start = page - 1 > std::numeric_limits<int64_t>::max() / size
                                  ? std::numeric_limits<int64_t>::max()
                                  : (page - 1) * size;
        const auto room = std::size_t(size) - std::min<std::size_t>(std::size_t(size), rows.size());
        const auto from = std::size_t(std::max<int64_t>(0, start - int64_t(count)));
        ErpDocJson sequence = ErpDocJson::array();
        std::vector<std::string> seen;
        std::size_t seedRead = 0;
        dropped = false;
        for (int64_t seedAt = 1; seedAt <= 200; ++seedAt) {
            if (!dropped && sequence.size() >= from + room) break;  // a count of kept rows needs them all
            const ErpDocJson asked = seedAt == page ? info
                                                    : seedPage(
                                                          [&] {
                                                              auto other = body;
                                                              other["page"] = seedAt;
                                                              return other;
                                                          }(),
                                                          req.path);
            const auto data = erpDocField(asked, "data");
            if (!data.is_array() || data.empty()) break;
            const auto text = data.dump();
            if (std::find(seen.begin(), seen.end(), text) != seen.end()) break;  // a route of every page
            seen.push_back(text);
            // the seed's count is its first page's (a page past its last may answer another route)
            if (seedAt == 1) seedTotal = erpDocInteger(erpDocField(asked, "total")).value_or(seedTotal);
            seedRead += data.size();
            for (auto& row : keptOf(asked, dropped)) sequence.push_back(std::move(row));
            if (int64_t(seedRead) >= seedTotal) break;
        }
        seedRows = ErpDocJson::array();
        for (std::size_t at = from; at < sequence.size() && seedRows.size() < room; ++at)
            seedRows.push_back(sequence[at]);
        if (dropped) seedTotal = int64_t(sequence.size());
    } else if (dropped) {
        seedTotal = int64_t(seedRows.size());
    }
    info["total"] = (keptCustomerOnly ? 0 : seedTotal) + int64_t(count);
    for (auto& row : seedRows) rows.push_back(std::move(row));
    if (customers) d->bookReceivables(rows);
    info["data"] = std::move(rows);
    res.set_content(answer.dump(-1, ' ', false, ErpDocJson::error_handler_t::replace), kErpDocJsonType);
}

// The value under `key` in place, null when there is none (a summary reads every row: no copies).
const ErpDocJson& erpListAt(const ErpDocJson& row, const char* key) {
    static const ErpDocJson none;
    if (!row.is_object()) return none;
    const auto it = row.find(key);
    return it == row.end() ? none : *it;
}

core_module::Decimal erpListDecimal(const ErpDocJson& value) {
    if (value.is_string()) return core_module::parseDecimalOrZero(value.get_ref<const std::string&>());
    if (value.is_number_integer()) return core_module::fixedDecimal(value.get<int64_t>(), 0);
    return erpDocDecimal(value);
}

// A row's figure in the company currency: its own local figure, else the figure at its rate.
core_module::Decimal erpListFigure(const ErpDocJson& row, const ErpListSum& sum) {
    const auto& local = erpListAt(row, sum.localKey);
    if (!local.is_null()) return erpListDecimal(local);
    const auto figure = erpListDecimal(erpListAt(row, sum.key));
    const auto& rate = erpListAt(row, "exchangeRate");
    if (rate.is_null() || std::string_view(sum.localKey) == sum.key) return figure;
    const int64_t units = erpDocInteger(erpListAt(row, "magnifyNum")).value_or(1);
    const auto perUnits = erpListDecimal(rate);
    if (units <= 1 && core_module::compare(perUnits, core_module::fixedDecimal(1, 0)) == 0) return figure;
    return core_module::roundedQuotient(figure * perUnits,
                                        core_module::fixedDecimal(units > 0 ? units : 1, 0), 2);
}

// What a customer's kept invoices still owe, from their running sums (voided ones owe nothing; an
// approved receipt lowers its invoice's balance).
core_module::Decimal ErpDocumentStore::Impl::keptInvoicesBalance(const ErpDocJson& customerRow) const {
    const auto id = erpDocInteger(erpDocField(customerRow, "id"));
    if (!id) return {};
    const auto kept = customerSums.find({"fnSaleOrderInvoice", *id});
    return kept != customerSums.end() && !kept->second.empty() ? kept->second.front()
                                                               : core_module::Decimal{};
}

// A customer (a list row or its detail) with its balance as booked: the opening receivable it
// gives, the day's invoices' balances added.
void ErpDocumentStore::Impl::bookCustomer(ErpDocJson& customer) const {
    if (!customer.is_object()) return;
    const auto owed = keptInvoicesBalance(customer);
    if (core_module::compare(owed, core_module::Decimal{}) == 0) return;
    customer["balance"] = erpDocCents(erpListDecimal(erpListAt(customer, "balance")) + owed);
}

void ErpDocumentStore::Impl::bookReceivables(ErpDocJson& rows) const {
    std::lock_guard lock(mutex);
    for (auto& row : rows) bookCustomer(row);
}

// A document's figures in its list's summary taken back and counted again as it now stands.
void ErpDocumentStore::Impl::retotal(const ErpDoc& doc) const {
    const auto* totals = erpListTotalsOfKind(doc.kind);
    if (!totals) return;
    const auto& head = headOf(doc);
    std::vector<core_module::Decimal> share(totals->sums.size());
    if (!totals->voidedOwesNothing || erpDocInteger(erpDocField(head, "orderStatus")) != kErpDocVoided)
        for (std::size_t at = 0; at < share.size(); ++at) share[at] = erpListFigure(head, totals->sums[at]);
    const auto move = [](std::vector<core_module::Decimal>& sums,
                         const std::vector<core_module::Decimal>& figures, int sign) {
        sums.resize(std::max(sums.size(), figures.size()));
        for (std::size_t at = 0; at < figures.size(); ++at)
            sums[at] = sign > 0 ? sums[at] + figures[at] : sums[at] - figures[at];
    };
    auto& former = listShares[{doc.kind, doc.id}];
    move(listSums[doc.kind], former.figures, -1);
    if (former.customer) move(customerSums[{doc.kind, *former.customer}], former.figures, -1);
    former.customer = erpDocInteger(erpDocField(head, "customerId"));
    former.figures = std::move(share);
    move(listSums[doc.kind], former.figures, 1);
    if (former.customer) move(customerSums[{doc.kind, *former.customer}], former.figures, 1);
}

// A list's summary from every row the list keeps under the same body, as the list keeps them: the
// kept documents its filters keep, and the seed's rows of every page of its list (beside kept
// documents only those passing the filters, as on the list's pages).
void ErpDocumentStore::Impl::amendTotals(const ErpDocKind& kind, const ErpListTotals& totals,
                                         const httplib::Request& req, httplib::Response& res,
                                         const SeedPage& seedPage) const {
    const auto body = ErpDocJson::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
    std::string refusal;
    const auto filter = ListFilter::read(body, erpListFilterKeys(kind.name), refusal);
    if (!filter) {
        erpDocRefuse(res, refusal);
        return;
    }
    std::vector<core_module::Decimal> sums(totals.sums.size());
    int64_t rows = 0;
    const bool receivables = kind.name == std::string("customer");
    const auto add = [&](const ErpDocJson& row) {
        ++rows;
        if (totals.voidedOwesNothing && erpDocInteger(erpDocField(row, "orderStatus")) == kErpDocVoided)
            return;
        for (std::size_t at = 0; at < sums.size(); ++at)
            sums[at] = sums[at] + erpListFigure(row, totals.sums[at]);
        if (receivables && !sums.empty()) sums.front() = sums.front() + keptInvoicesBalance(row);
    };
    std::size_t keptCount = 0;
    bool keptCustomerOnly = false;
    {
        std::lock_guard lock(mutex);
        const auto addSums = [&](const std::vector<core_module::Decimal>* kept) {
            for (std::size_t at = 0; kept && at < sums.size() && at < kept->size(); ++at)
                sums[at] = sums[at] + (*kept)[at];
        };
        auto customers = customersOf(kind, *filter);
        std::sort(customers.begin(), customers.end());
        customers.erase(std::unique(customers.begin(), customers.end()), customers.end());
        if (filtersNothing(kind, *filter) && !receivables) {
            keptCount = indexed().placesOf(kind.name).size();
            const auto kept = listSums.find(kind.name);
            addSums(kept != listSums.end() ? &kept->second : nullptr);
            rows += int64_t(keptCount);
        } else if (!customers.empty() && filtersNothing(kind, *filter, true) && !receivables) {
            // only customers: their sums
            for (const auto customer : customers) {
                keptCount += indexed().forCustomer(kind.name, customer).size();
                const auto kept = customerSums.find({kind.name, customer});
                addSums(kept != customerSums.end() ? &kept->second : nullptr);
            }
            rows += int64_t(keptCount);
        } else {
            const auto [places, count] = listedPage(kind, *filter, 1, 0);  // every one
            if (receivables) {
                for (const auto place : places) add(headOf(docs[place]));
            } else {
                // each one's figures as they were summed when it was kept
                DocumentKey key{kind.name, 0};
                for (const auto place : places) {
                    key.id = docs[place].id;
                    const auto share = listShares.find(key);
                    if (share != listShares.end()) addSums(&share->second.figures);
                }
                rows += int64_t(count);
            }
            keptCount = count;
        }
        keptCustomerOnly = namesKeptCustomersOnly(kind, *filter);
    }
    if (!keptCustomerOnly && seedPage) {
        const std::string listPath = std::string(kind.prefix) + totals.list;
        const bool filtered = keptCount > 0 || seedRowsPicked(kind, *filter),
                   searched = keptCount > 0 && !keywordOf(*filter).empty();
        std::vector<std::string> seen;
        int64_t seedTotal = 0, seedRead = 0;
        for (int64_t seedAt = 1; seedAt <= 200; ++seedAt) {
            // the page first, as the lists send it (the seed's routes know a page by its key and comma)
            ErpDocJson asked = {{"page", seedAt}, {"size", erpDocField(body, "size")}};
            if (asked["size"].is_null()) asked["size"] = 20;
            for (const auto& [key, value] : body.items())
                if (key != "page" && key != "size") asked[key] = value;
            const ErpDocJson page = seedPage(asked, listPath);
            const auto data = erpDocField(page, "data");
            if (!data.is_array() || data.empty()) break;
            const auto text = data.dump();
            if (std::find(seen.begin(), seen.end(), text) != seen.end()) break;  // a route of every page
            seen.push_back(text);
            if (seedAt == 1) seedTotal = erpDocInteger(erpDocField(page, "total")).value_or(0);
            seedRead += int64_t(data.size());
            for (const auto& row : data)
                if (!filtered || seedRowKept(kind, row, *filter, searched)) add(row);
            if (seedRead >= seedTotal) break;
        }
    }
    ErpDocJson info = ErpDocJson::object();
    if (totals.countKey) info[totals.countKey] = rows;
    for (std::size_t at = 0; at < sums.size(); ++at) {
        const auto cents = erpDocCents(sums[at]);
        info[totals.sums[at].answerKey] = totals.asNumbers ? ErpDocJson::parse(cents) : ErpDocJson(cents);
    }
    if (totals.bare && !sums.empty()) info = ErpDocJson(erpDocCents(sums.front()));
    ErpDocJson answer = ErpDocJson::object();
    answer["code"] = "1";
    answer["message"] = "success";
    answer["info"] = std::move(info);
    res.status = 200;
    res.set_content(answer.dump(-1, ' ', false, ErpDocJson::error_handler_t::replace), kErpDocJsonType);
}

ErpDocumentStore::Json ErpDocumentStore::nameOf(const std::string& what, int64_t id) const {
    std::lock_guard lock(d->mutex);
    if (what == "customer") return d->named(d->customers, "customer", id, "id");
    if (what == "goods") return d->named(d->goods, "goods", id, "goodsId");
    if (what == "person") return d->named(d->people, nullptr, id, "id");
    if (what == "warehouse") return d->named(d->warehouses, nullptr, id, "id");
    if (what == "sku") return d->skuNamed(id);
    return Json();
}

ErpDocumentStore::Json ErpDocumentStore::kept(const std::string& kind, int64_t id) const {
    std::lock_guard lock(d->mutex);
    const auto* doc = d->find(kind, id);
    return doc ? doc->body : Json();
}

std::vector<int64_t> ErpDocumentStore::createdIds(const std::string& kind) const {
    std::lock_guard lock(d->mutex);
    const auto it = d->created.find(kind);
    return it == d->created.end() ? std::vector<int64_t>{} : it->second;
}

ErpDocumentStore::Json ErpDocumentStore::state() const {
    std::lock_guard lock(d->mutex);
    Json documents = Json::array();
    for (const auto& doc : d->docs)
        documents.push_back({{"kind", doc.kind}, {"id", doc.id}, {"body", doc.body}});
    Json next = Json::object();
    for (const auto& [kind, id] : d->nextIds) next[kind] = id;
    Json created = Json::object();
    for (const auto& [kind, ids] : d->created) created[kind] = ids;
    return {
        {"documents", std::move(documents)}, {"nextIds", std::move(next)}, {"created", std::move(created)}};
}

void ErpDocumentStore::restore(const Json& state) {
    if (!state.is_object()) return;
    std::lock_guard lock(d->mutex);
    d->docs.clear();
    for (const auto& doc : erpDocField(state, "documents"))
        if (doc.is_object() && erpDocKindNamed(erpDocText(doc, "kind")))
            d->docs.push_back({erpDocText(doc, "kind"), erpDocInteger(erpDocField(doc, "id")).value_or(0),
                               erpDocField(doc, "body")});
    const auto nextIds = erpDocField(state, "nextIds");
    const auto created = erpDocField(state, "created");
    for (const auto& [kind, id] : nextIds.items())
        if (const auto next = erpDocInteger(id)) d->nextIds[kind] = *next;
    d->created.clear();
    for (const auto& [kind, ids] : created.items()) d->created[kind] = erpDocIds(ids);
    d->reindex();
    d->offsetInvoices();  // a state written before the figures were kept has none
}

}  // namespace devserver
