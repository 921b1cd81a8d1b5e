#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/entity/receipt_status.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct ReceiptInfoInfo;
}

namespace pos_module {

// One product line of a transfer being received. Quantities keep their decimals (2.5 kg ships
// as 2.5 and is received as 2.5); serial counts are whole.
class ReceiptGoodsInfo {
public:
    int64_t id = 0;
    int64_t goodsId = 0;
    std::string goodsName = "--";
    std::string skuCode = "--";
    std::string specText = "--";
    std::string unitName = "--";
    core_module::QuantityElement requestedCount;
    core_module::QuantityElement shippedCount;
    core_module::QuantityElement receivedCount;
    bool isSerial = false;
    bool isMultiUnit = false;
    bool isBaseUnit = true;
    int64_t unitFactor = 1;
    std::vector<std::string> requestedSerials;
    std::vector<std::string> shippedSerials;
    std::vector<std::string> receivedSerials;

    static ReceiptGoodsInfo fromLine(const data_module::ReceiptInfoInfo& line,
                                     std::optional<data_module::ReceiptStatus> orderStatus);

    ReceiptGoodsInfo copyWith(core_module::QuantityElement received,
                              std::optional<std::vector<std::string>> serials = std::nullopt) const;

    // Received differs from shipped: by serial count for serial goods, exactly otherwise.
    bool isInconsistent() const;

    bool operator==(const ReceiptGoodsInfo&) const = default;
};

// The names of the inconsistent lines joined with ",", for the Warning dialog.
std::string inconsistentGoodsNames(const std::vector<ReceiptGoodsInfo>& goods);

// What entering serial numbers on one line did to the list.
struct SerialEntryResult {
    std::vector<ReceiptGoodsInfo> goods;
    int successCount = 0;
    int failureCount = 0;
};

// Clears the line's received serials, then receives each number on the first line that shipped
// it; numbers shipped nowhere count as failures. An unknown line id changes nothing.
SerialEntryResult applySerialEntry(const std::vector<ReceiptGoodsInfo>& goods, int64_t lineId,
                                   const std::vector<std::string>& serials);

struct ReceivedGoodsVo {
    int64_t id = 0;
    core_module::QuantityElement receiptNums;
    std::vector<std::string> serial;
};

// The body of a receipt.
struct ReceivedVo {
    int64_t transferOrderId = 0;
    std::vector<ReceivedGoodsVo> info;
    std::string remark;
    std::optional<int64_t> carrierId;

    static ReceivedVo of(int64_t transferOrderId, const std::vector<ReceiptGoodsInfo>& goods,
                         std::string remark, std::optional<int64_t> carrierId);

    // "form" {"id", "carrierId" ("" without carrier), "data"}, then "info" per line.
    nlohmann::ordered_json toJson() const;
};

// A quantity as a JSON number: a whole number stays an integer, else its decimals.
nlohmann::ordered_json quantityAsJsonNumber(const core_module::QuantityElement& quantity);

// The serial input text: one number a line, trimmed, empties and exact repeats dropped.
std::vector<std::string> parseSerials(const std::string& text);
// The count the dialog shows: non-empty trimmed lines, repeats counted.
int countSerialLines(const std::string& text);

// The status steps of an order, in order, each with whether the order reached it.
struct ReceiptStatusStep {
    data_module::ReceiptStatus status;
    bool reached = false;
};
std::vector<ReceiptStatusStep> receiptStatusSteps(data_module::ReceiptStatus status);

}  // namespace pos_module
