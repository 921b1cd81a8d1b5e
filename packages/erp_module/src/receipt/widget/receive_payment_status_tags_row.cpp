/*
 * Turns a receipt's two status codes into coloured texts set side by side. Each code has its own
 * mapping function, and the resulting tags are kept as members, so the accessors return the same
 * tags the texts were made from.
 */
#include "erp_module/src/receipt/widget/receive_payment_status_tags_row.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"

namespace erp_module {

namespace {

QWidget* receiptTagView(const DocumentStatusTag& tag) {
    return new core_module::TextView(tag.text, core_module::R::style().bodySmall.withColor(tag.color));
}

}  // namespace

DocumentStatusTag receivePaymentApprovalTag(std::optional<int64_t> orderStatus) {
    const erp_module::ErpTexts s;
    // An absent status becomes -1, which matches no case, so it reads as voided just as 25 does.
    switch (orderStatus.value_or(-1)) {
        case 10:
            return {s.approved(), documentTagGreen()};
        case 5:
            return {s.pending_approval(), documentTagOrange()};
        case 11:
            return {s.transfer_stock_status_reject(), documentTagRed()};
        case 0:
            return {s.draft(), documentTagGrey()};
        default:
            return {s.voided(), documentTagGrey()};
    }
}

DocumentStatusTag receivePaymentOffsetTag(std::optional<int64_t> nucleus) {
    const erp_module::ErpTexts s;
    // An empty optional compares unequal to any number, so an absent state passes both tests and
    // reads as offset, in green.
    if (nucleus == 0) return {s.not_offset_status(), documentTagOrange()};
    if (nucleus == 1) return {s.partially_offset_status(), documentTagOrange()};
    return {s.offset_status(), documentTagGreen()};
}

ReceivePaymentStatusTagsRow::ReceivePaymentStatusTagsRow(std::optional<int64_t> orderStatus,
                                                         std::optional<int64_t> nucleus, QWidget* parent)
    : QWidget(parent),
      approval_(receivePaymentApprovalTag(orderStatus)),
      offset_(receivePaymentOffsetTag(nucleus)) {
    layOutDocumentStatusTags(this, receiptTagView(approval_), receiptTagView(offset_), 16);
}

}  // namespace erp_module
