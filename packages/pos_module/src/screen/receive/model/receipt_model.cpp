/*
 * Turns a transfer order and its carrier into display texts, and moves status data through table
 * cells as text. ReceiptModel::toJson packs the status code and two quantities into the "status"
 * cell as a JSON string, and fromCellText unpacks it again, so key names and number format must
 * change on both sides together. The "operation" cell holds the bare code that offersReceive
 * reads. Missing values are replaced on the way in, which spares the display code most absence
 * checks.
 */
#include "pos_module/src/screen/receive/model/receipt_model.h"

#include "data_module/src/entity/carrier_entity.h"
#include "data_module/src/entity/receipt_order_entity.h"
#include "data_module/src/helper/try_parse_int.h"
#include "zq_json_kit/src/json_depth.h"

#include <nlohmann/json.hpp>

namespace pos_module {

namespace {

using core_module::QuantityElement;

// An empty string is treated like a missing one, so both show the substitute.
std::string textOr(const std::optional<std::string>& text, const std::string& absent = "--") {
    return text && !text->empty() ? *text : absent;
}

std::optional<std::string> nameOf(const zq_json_kit::JsonValue& field) {
    // Just a JSON string counts as a name; null, numbers and objects are taken as no name.
    const auto& value = field.json();
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

// "Out - In" when at least one name is there; an absent side shows as "--".
std::string fromToText(const data_module::ReceiptOrderEntity& order) {
    const auto out = nameOf(order.outWarehouseName);
    const auto in = nameOf(order.inWarehouseName);
    if ((!out || out->empty()) && (!in || in->empty())) return "--";
    // An out name "Main" with no in name gives "Main - --".
    return out.value_or("--") + " - " + in.value_or("--");
}

QuantityElement presentOrZero(const QuantityElement& quantity) {
    return quantity.isNull ? QuantityElement() : quantity;
}

nlohmann::ordered_json statusCode(const std::optional<data_module::ReceiptStatus>& status) {
    return status ? nlohmann::ordered_json(data_module::code(*status)) : nlohmann::ordered_json();
}

}  // namespace

ReceiptModel ReceiptModel::fromEntity(const data_module::ReceiptOrderEntity* order,
                                      const data_module::CarrierEntity* carrier) {
    ReceiptModel model;
    // The two pointers are checked apart, so an order without a carrier keeps the "--" defaults of
    // the carrier texts, and the other way round.
    if (order) {
        model.id = order->id.value_or(0);
        model.date = textOr(order->timeStr);
        model.receivedDate = textOr(order->receivedTimeStr);
        model.transferNo = textOr(order->number);
        model.fromTo = fromToText(*order);
        model.status = order->status();
        model.requestedQty = presentOrZero(order->totalSkuCount);
        model.shippedQty = presentOrZero(order->outSkuTotalCount);
        model.receivedQty = presentOrZero(order->receivedSkuTotalCount);
        model.requestedDate = model.date;
        model.createBy = order->userData ? textOr(order->userData->name) : "--";
        model.receivedBy = textOr(order->receivedName);
        // An absent remark becomes empty text, not the "--" of the other fields.
        model.remark = textOr(order->data, "");
    }
    if (carrier) {
        model.carrierId = carrier->id;
        model.carrierName = textOr(carrier->carrierName);
        model.driverName = textOr(carrier->driverName);
        model.driverPhone = textOr(carrier->driverPhone);
        model.licensePlate = textOr(carrier->licensePlate);
    }
    return model;
}

nlohmann::ordered_json ReceiptModel::toJson() const {
    const nlohmann::ordered_json statusMap = {{"code", statusCode(status)},
                                              {"shippedQty", shippedQty.toJson()},
                                              {"receivedQty", receivedQty.toJson()}};
    return {{"date", date},
            {"transferNo", transferNo},
            {"fromTo", fromTo},
            {"status", statusMap.dump()},
            {"requestedQty", requestedQty.toJson()},
            {"shippedQty", shippedQty.toJson()},
            {"receivedQty", receivedQty.toJson()},
            {"requestedDate", requestedDate},
            {"createBy", createBy},
            {"operation", statusCode(status)}};
}

bool ReceiptModel::hasDiscrepancy() const {
    // An empty status never equals completed, and a received count above the shipped one is not
    // flagged.
    return status == data_module::ReceiptStatus::completed && receivedQty < shippedQty;
}

ReceiptStatusCell ReceiptStatusCell::fromCellText(const std::string& text) {
    const auto map = zq_json_kit::parseJsonText(text);
    if (!map.is_object()) return {};
    const auto& codeValue = map.value("code", nlohmann::ordered_json());
    // The code may arrive as text or as a number: "4" is read as it is and 4 is dumped to "4", so
    // both parse alike.
    const auto codeNumber =
        data_module::tryParseInt(codeValue.is_string() ? codeValue.get<std::string>() : codeValue.dump());
    ReceiptStatusCell cell;
    cell.status = data_module::receiptStatusFromExamine(codeNumber);
    const auto shipped = QuantityElement::from(map.value("shippedQty", std::string()));
    const auto received = QuantityElement::from(map.value("receivedQty", std::string()));
    // Same rule as ReceiptModel::hasDiscrepancy, worked out from the cell alone: completed with 10
    // shipped and 8 received is marked, while 10 and 10 is not.
    cell.discrepancy = cell.status == data_module::ReceiptStatus::completed && received < shipped;
    return cell;
}

bool offersReceive(const nlohmann::ordered_json& operationCode, bool mayReceive) {
    const auto codeNumber = data_module::tryParseInt(
        operationCode.is_string() ? operationCode.get<std::string>() : operationCode.dump());
    return mayReceive && codeNumber == data_module::code(data_module::ReceiptStatus::inTransit);
}

}  // namespace pos_module
