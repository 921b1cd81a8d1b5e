/*
 * Holds the rules that tell stock-in from stock-out and turns filters and cost queries into
 * request JSON. A business type is sent as a bare 0 or 1, so reading it back also needs the
 * document kind. OtherStockListVo::toJson() takes its ids from partyIds() and warehouseIds(), the
 * same lists isActive() tests, so the filter icon and the request agree on what counts as chosen.
 * The name helpers in the unnamed namespace serve toString() and are not translated, unlike the
 * label functions.
 */
#include "erp_module/src/other_stock/vo/other_stock_vo.h"

#include "erp_module/generated/l10n/erp_texts.h"

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"

#include <QStringList>

#include <nlohmann/json.hpp>

namespace erp_module {

// The one test of the kind that the rest of this code relies on; whatever is not stock-in is
// handled as stock-out.
bool isOtherStockIn(const OtherStockDocumentType& type) {
    return std::holds_alternative<OtherStockInDocumentType>(type);
}

// The camel-case name of the kind; otherStockNumberModule() gives the snake-case one, and the two
// are not interchangeable.
std::string otherStockPathSegment(const OtherStockDocumentType& type) {
    return isOtherStockIn(type) ? "otherInboundOrder" : "otherOutboundOrder";
}

std::string otherStockNumberModule(const OtherStockDocumentType& type) {
    return isOtherStockIn(type) ? "other_inbound_order" : "other_outbound_order";
}

// Surplus and shortage both become 1, plain stock-in and stock-out both 0. The side is lost here,
// and otherStockBusinessTypeOf() needs the kind to restore it.
int64_t otherStockBusinessTypeCode(OtherStockBusinessType type) {
    return type == OtherStockBusinessType::surplusRecord || type == OtherStockBusinessType::shortageRecord
               ? 1
               : 0;
}

// Only code 1 means a count result; a missing or unknown code falls back to the plain type. For a
// stock-out document, 1 gives shortageRecord, while 0, 5 or no code gives stockOut.
OtherStockBusinessType otherStockBusinessTypeOf(const OtherStockDocumentType& kind,
                                                std::optional<int64_t> code) {
    const bool countRecord = code == std::optional<int64_t>(1);
    if (isOtherStockIn(kind))
        return countRecord ? OtherStockBusinessType::surplusRecord : OtherStockBusinessType::stockIn;
    return countRecord ? OtherStockBusinessType::shortageRecord : OtherStockBusinessType::stockOut;
}

// The plain type comes first, then the count result, so the positions match the codes 0 and 1.
std::vector<OtherStockBusinessType> otherStockBusinessTypesOf(const OtherStockDocumentType& kind) {
    if (isOtherStockIn(kind)) return {OtherStockBusinessType::stockIn, OtherStockBusinessType::surplusRecord};
    return {OtherStockBusinessType::stockOut, OtherStockBusinessType::shortageRecord};
}

QString otherStockBusinessTypeLabel(OtherStockBusinessType type) {
    const erp_module::ErpTexts s;
    switch (type) {
        case OtherStockBusinessType::stockIn:
            return s.stock_in();
        case OtherStockBusinessType::surplusRecord:
            return s.surplus_record();
        case OtherStockBusinessType::stockOut:
            return s.stock_out();
        case OtherStockBusinessType::shortageRecord:
            return s.shortage_record();
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new type is left out.
    return {};
}

QString otherStockApprovalStatusLabel(OtherStockApprovalStatus status) {
    const erp_module::ErpTexts s;
    return status == OtherStockApprovalStatus::approved ? s.approved() : s.pending_approval();
}

namespace {

// Works for any record with an optional name. A nameless record prints as null, so two records can
// give "[Alpha, null]"; no records give "[]".
template <class Entity>
QString otherStockFilterNames(const std::vector<Entity>& records) {
    QStringList names;
    for (const auto& record : records) names << QString::fromStdString(record.name.value_or("null"));
    return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// ISO form is yyyy-MM-dd; an unset date prints as null.
QString otherStockFilterDate(const std::optional<QDate>& date) {
    return date ? date->toString(Qt::ISODate) : QStringLiteral("null");
}

QString otherStockBusinessTypeName(const std::optional<OtherStockBusinessType>& type) {
    if (!type) return QStringLiteral("null");
    switch (*type) {
        case OtherStockBusinessType::stockIn:
            return QStringLiteral("OtherStockBusinessType.stockIn");
        case OtherStockBusinessType::surplusRecord:
            return QStringLiteral("OtherStockBusinessType.surplusRecord");
        case OtherStockBusinessType::stockOut:
            return QStringLiteral("OtherStockBusinessType.stockOut");
        case OtherStockBusinessType::shortageRecord:
            return QStringLiteral("OtherStockBusinessType.shortageRecord");
    }
    return QStringLiteral("null");
}

QString otherStockApprovalName(const std::optional<OtherStockApprovalStatus>& status) {
    if (!status) return QStringLiteral("null");
    return *status == OtherStockApprovalStatus::approved
               ? QStringLiteral("OtherStockApprovalStatus.approved")
               : QStringLiteral("OtherStockApprovalStatus.pendingApproval");
}

}  // namespace

// Defaulted here, where the entity headers are included, because copying or destroying the record
// vectors needs the complete entity types.
OtherStockFilterData::OtherStockFilterData() = default;
OtherStockFilterData::~OtherStockFilterData() = default;
OtherStockFilterData::OtherStockFilterData(const OtherStockFilterData&) = default;
OtherStockFilterData& OtherStockFilterData::operator=(const OtherStockFilterData&) = default;

// One shared instance, built on first use and kept until the program ends, so the reference may be
// held.
const OtherStockFilterData& OtherStockFilterData::empty() {
    static const OtherStockFilterData none;
    return none;
}

// Customers come before suppliers, and records without an id are skipped. Customers with ids 3 and
// none plus a supplier with id 8 give [3, 8]. Duplicates are kept.
std::vector<int64_t> OtherStockFilterData::partyIds() const {
    std::vector<int64_t> ids;
    for (const auto& customer : customers)
        if (customer.id) ids.push_back(*customer.id);
    for (const auto& supplier : suppliers)
        if (supplier.id) ids.push_back(*supplier.id);
    return ids;
}

std::vector<int64_t> OtherStockFilterData::warehouseIds() const {
    std::vector<int64_t> ids;
    for (const auto& warehouse : warehouses)
        if (warehouse.id) ids.push_back(*warehouse.id);
    return ids;
}

// Asks for ids, not records: a chosen party or warehouse without an id does not reach the request,
// so it does not make the filter active either.
bool OtherStockFilterData::isActive() const {
    return !keyword.empty() || !partyIds().empty() || !warehouseIds().empty() || startDate || endDate ||
           businessType || approvalStatus;
}

// The record lists compare element by element, so the same choices in a different order count as a
// different filter.
bool OtherStockFilterData::operator==(const OtherStockFilterData& other) const {
    return keyword == other.keyword && customers == other.customers && suppliers == other.suppliers &&
           warehouses == other.warehouses && startDate == other.startDate && endDate == other.endDate &&
           businessType == other.businessType && approvalStatus == other.approvalStatus;
}

// All eight texts go into a single arg() call, which replaces the markers in one pass. Chained
// calls would let a keyword such as "%2" be taken for a marker.
QString OtherStockFilterData::toString() const {
    return QStringLiteral(
               "OtherStockFilterData(keyword: %1, customers: %2, suppliers: %3, warehouses: %4, startDate: "
               "%5, "
               "endDate: %6, businessType: %7, approvalStatus: %8)")
        .arg(QString::fromStdString(keyword), otherStockFilterNames(customers),
             otherStockFilterNames(suppliers), otherStockFilterNames(warehouses),
             otherStockFilterDate(startDate), otherStockFilterDate(endDate),
             otherStockBusinessTypeName(businessType), otherStockApprovalName(approvalStatus));
}

OtherStockListVo::OtherStockListVo(OtherStockDocumentType type, int64_t page, OtherStockFilterData filter)
    : documentType(type), page(page), filter(std::move(filter)) {}

// ordered_json writes the keys in the order they are added here. The keys that the filter does not
// cover are still sent, as empty arrays or an empty string.
nlohmann::ordered_json OtherStockListVo::toJson() const {
    using nlohmann::ordered_json;
    ordered_json json = ordered_json::object();
    json["page"] = page;
    json["size"] = size;
    json["number"] = ordered_json::array();
    json["goods"] = ordered_json::array();
    json["spec"] = ordered_json::array();
    json["data"] = ordered_json::array();
    // customers and suppliers travel as one list under the side's key
    json[isOtherStockIn(documentType) ? "supplierId" : "customerId"] = filter.partyIds();
    json["warehouseList"] = filter.warehouseIds();
    // An unset date is sent as an empty string, whereas an unset type or approval status below is
    // sent as null. A set range runs from the start text of its first day to the end text of its
    // last.
    json["startTime"] = filter.startDate ? erpDayStartText(*filter.startDate) : std::string();
    json["endTime"] = filter.endDate ? erpDayEndText(*filter.endDate) : std::string();
    // 0 is a real choice, plain stock-in or stock-out, so "no type chosen" has to be null.
    json["type"] = filter.businessType ? ordered_json(otherStockBusinessTypeCode(*filter.businessType))
                                       : ordered_json(nullptr);
    // Three outcomes: true for approved, false for pending and null for no choice. Folding null
    // into false would narrow the list to pending documents.
    if (filter.approvalStatus)
        json["examine"] = *filter.approvalStatus == OtherStockApprovalStatus::approved;
    else
        json["examine"] = nullptr;
    json["costStatus"] = "";
    json["appKeyWord"] = filter.keyword;
    return json;
}

nlohmann::ordered_json OtherStockLastCostItemVo::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["warehouseId"] = warehouseId;
    json["goodSpecificsInfoId"] = goodSpecificsInfoId;
    json["multiUnitInfoId"] = multiUnitInfoId;
    return json;
}

// Direction is 1 for stock-in and 0 for stock-out. The items are taken by value and moved, so a
// caller that is done with its list can hand it over without a copy.
OtherStockLastCostVo OtherStockLastCostVo::of(bool stockIn, std::vector<OtherStockLastCostItemVo> items) {
    return OtherStockLastCostVo{.lastCosts = std::move(items), .direction = stockIn ? 1 : 0};
}

nlohmann::ordered_json OtherStockLastCostVo::toJson() const {
    // Starts as an explicit array, so an empty list is written as [] and not as null, which a
    // default-made JSON value would give.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& item : lastCosts) items.push_back(item.toJson());
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["lastCosts"] = std::move(items);
    json["direction"] = direction;
    return json;
}

}  // namespace erp_module
