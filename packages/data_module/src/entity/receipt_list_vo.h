#pragma once

#include "data_module/generated/json/json_value.h"
#include "data_module/src/entity/receipt_status.h"

#include <QDate>

#include <cstdint>
#include <optional>
#include <string>

namespace data_module {

// A page of the store's goods-receiving documents.
struct ReceiptListVo {
    std::optional<std::string> number;
    int64_t page = 1;
    int64_t size = 20;
    std::optional<ReceiptStatus> status;  // none: every status
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;

    // The dates as the start of the first day and the end of the last, "yyyy-MM-dd HH:mm:ss";
    // the number always as a list of one, [null] without one.
    json::Json toJson() const;

    bool operator==(const ReceiptListVo&) const = default;
};

}  // namespace data_module
