#include "erp_module/src/other_stock/vo/other_stock_vo.h"

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"

#include <nlohmann/json.hpp>

namespace erp_module {

bool isOtherStockIn(const OtherStockDocumentType& type) {
    return std::holds_alternative<OtherStockInDocumentType>(type);
}

std::string otherStockPathSegment(const OtherStockDocumentType& type) {
    return isOtherStockIn(type) ? "otherInboundOrder" : "otherOutboundOrder";
}

std::string otherStockNumberModule(const OtherStockDocumentType& type) {
    return isOtherStockIn(type) ? "other_inbound_order" : "other_outbound_order";
}

OtherStockFilterData::OtherStockFilterData() = default;
OtherStockFilterData::~OtherStockFilterData() = default;
OtherStockFilterData::OtherStockFilterData(const OtherStockFilterData&) = default;
OtherStockFilterData& OtherStockFilterData::operator=(const OtherStockFilterData&) = default;

OtherStockListVo::OtherStockListVo(OtherStockDocumentType type, int64_t page, OtherStockFilterData filter)
    : documentType(type), page(page), filter(std::move(filter)) {}

nlohmann::ordered_json OtherStockListVo::toJson() const {
    using nlohmann::ordered_json;
    // Customers and suppliers travel as one list under the side's key.
    ordered_json parties = ordered_json::array();
    for (const auto& customer : filter.customers)
        if (customer.id) parties.push_back(*customer.id);
    for (const auto& supplier : filter.suppliers)
        if (supplier.id) parties.push_back(*supplier.id);
    ordered_json warehouses = ordered_json::array();
    for (const auto& warehouse : filter.warehouses)
        if (warehouse.id) warehouses.push_back(*warehouse.id);

    ordered_json json = ordered_json::object();
    json["page"] = page;
    json["size"] = size;
    json["number"] = ordered_json::array();
    json["goods"] = ordered_json::array();
    json["spec"] = ordered_json::array();
    json["data"] = ordered_json::array();
    json[isOtherStockIn(documentType) ? "supplierId" : "customerId"] = std::move(parties);
    json["warehouseList"] = std::move(warehouses);
    json["startTime"] = filter.startDate ? erpDayStartText(*filter.startDate) : std::string();
    json["endTime"] = filter.endDate ? erpDayEndText(*filter.endDate) : std::string();
    if (filter.businessType) {
        const bool countRecord = *filter.businessType == OtherStockBusinessType::surplusRecord ||
                                 *filter.businessType == OtherStockBusinessType::shortageRecord;
        json["type"] = countRecord ? 1 : 0;
    } else {
        json["type"] = nullptr;
    }
    if (filter.approvalStatus)
        json["examine"] = *filter.approvalStatus == OtherStockApprovalStatus::approved;
    else
        json["examine"] = nullptr;
    json["costStatus"] = "";
    json["appKeyWord"] = filter.keyword ? ordered_json(*filter.keyword) : ordered_json(nullptr);
    return json;
}

nlohmann::ordered_json OtherStockLastCostItemVo::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["warehouseId"] = warehouseId;
    json["goodSpecificsInfoId"] = goodSpecificsInfoId;
    json["multiUnitInfoId"] = multiUnitInfoId;
    return json;
}

OtherStockLastCostVo OtherStockLastCostVo::of(bool stockIn, std::vector<OtherStockLastCostItemVo> items) {
    return OtherStockLastCostVo{.lastCosts = std::move(items), .direction = stockIn ? 1 : 0};
}

nlohmann::ordered_json OtherStockLastCostVo::toJson() const {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& item : lastCosts) items.push_back(item.toJson());
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["lastCosts"] = std::move(items);
    json["direction"] = direction;
    return json;
}

}  // namespace erp_module
