#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/entity/receipt_status.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace data_module {
struct CarrierEntity;
struct ReceiptOrderEntity;
}  // namespace data_module

namespace pos_module {

// One transfer order as the receiving list and the receiving dialogs show it; texts are never
// absent ("--" instead).
struct ReceiptModel {
    int64_t id = 0;
    std::string date = "--";
    std::string receivedDate = "--";
    std::string transferNo = "--";
    std::string fromTo = "--";
    std::optional<data_module::ReceiptStatus> status;
    core_module::QuantityElement requestedQty;
    core_module::QuantityElement shippedQty;
    core_module::QuantityElement receivedQty;
    std::string requestedDate = "--";
    std::string createBy = "--";
    std::string receivedBy;
    std::string remark;
    std::optional<int64_t> carrierId;
    std::string carrierName = "--";
    std::string driverName = "--";
    std::string driverPhone = "--";
    std::string licensePlate = "--";

    // Without an order (a failed load) the model is the empty order.
    static ReceiptModel fromEntity(const data_module::ReceiptOrderEntity* order,
                                   const data_module::CarrierEntity* carrier);

    // The row of the desktop table, keyed by column.
    nlohmann::ordered_json toJson() const;

    // Received less than shipped on a completed order.
    bool hasDiscrepancy() const;
};

// The "status" cell's text: the code and both counts the discrepancy mark needs.
struct ReceiptStatusCell {
    std::optional<data_module::ReceiptStatus> status;
    bool discrepancy = false;

    static ReceiptStatusCell fromCellText(const std::string& text);
};

// The "operation" cell offers receiving only for an order in transit and a user who may receive.
bool offersReceive(const nlohmann::ordered_json& operationCode, bool mayReceive);

}  // namespace pos_module
