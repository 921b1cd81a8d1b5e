#pragma once

#include "erp_module/src/other_stock/vo/other_stock_vo.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace erp_module {

struct OtherStockRecordEntity;

// What one card of the other stock list shows, formatted once when its page arrives.
struct OtherStockListItemViewModel {
    int64_t recordId = 0;
    std::optional<QString> partyName;
    QString numberText;
    QString dateText;
    QString amountText;
    QString quantityText;
    bool isStockIn = true;
    OtherStockBusinessType businessType = OtherStockBusinessType::stockIn;
    OtherStockApprovalStatus approvalStatus = OtherStockApprovalStatus::pendingApproval;

    static OtherStockListItemViewModel of(const OtherStockRecordEntity& record,
                                          const OtherStockDocumentType& kind);
    bool operator==(const OtherStockListItemViewModel&) const = default;
};

}  // namespace erp_module
