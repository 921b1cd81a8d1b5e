/*
 * Builds the values of a list card from a server record in one pass. The document kind, not the
 * record, decides the direction and with it whether the supplier or the customer is the party.
 * Absent numbers and quantities get a substitute text here, while an absent party name stays
 * unset.
 */
#include "erp_module/src/other_stock/bloc/other_stock_list_item_view_model.h"

#include "core_base/src/helper/text_direction.h"
#include "erp_module/src/entity/other_stock_record_entity.h"
#include "erp_module/src/other_stock/vo/other_stock_amount_text.h"
#include "erp_module/src/text/erp_list_card_text.h"

namespace erp_module {

namespace {

std::optional<QString> otherStockPartyName(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    return QString::fromStdString(*name);
}

}  // namespace

OtherStockListItemViewModel OtherStockListItemViewModel::of(const OtherStockRecordEntity& record,
                                                            const OtherStockDocumentType& kind) {
    const QString none = QStringLiteral("--");
    OtherStockListItemViewModel item;
    item.recordId = record.id.value_or(0);
    item.isStockIn = isOtherStockIn(kind);
    if (item.isStockIn) {
        // A stock-in record without supplier data keeps the name unset; customerData is not tried
        // instead.
        if (record.supplierData) item.partyName = otherStockPartyName(record.supplierData->name);
    } else if (record.customerData) {
        item.partyName = otherStockPartyName(record.customerData->name);
    }
    item.numberText = record.number ? QString::fromStdString(*record.number) : none;
    // time is used only when timeStr is absent, not when it is present but empty.
    item.dateText = erpListCardDate(record.timeStr ? record.timeStr : record.time);
    item.amountText = otherStockAmountText(record);
    // an unreadable quantity reads as 0
    item.quantityText = record.nums ? record.nums->toString() : QStringLiteral("0");
    item.businessType = otherStockBusinessTypeOf(kind, record.type);
    // Only a value of exactly 1 is approved; an absent one compares unequal and reads as pending.
    item.approvalStatus = record.examine == std::optional<int64_t>(1)
                              ? OtherStockApprovalStatus::approved
                              : OtherStockApprovalStatus::pendingApproval;
    return item;
}

}  // namespace erp_module
