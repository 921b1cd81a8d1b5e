#pragma once

#include "erp_module/src/ui/document_page/document_status_tags.h"

#include <QWidget>

#include <cstdint>
#include <optional>

namespace erp_module {

// 0 draft, 5 pending approval, 10 approved, 11 rejected, anything else voided.
DocumentStatusTag receivePaymentApprovalTag(std::optional<int64_t> orderStatus);
// 0 not offset, 1 partially offset, anything else offset.
DocumentStatusTag receivePaymentOffsetTag(std::optional<int64_t> nucleus);

// The approval tag, a thin divider and the offset tag, 8 apart, as coloured texts.
class ReceivePaymentStatusTagsRow : public QWidget {
    Q_OBJECT
public:
    ReceivePaymentStatusTagsRow(std::optional<int64_t> orderStatus, std::optional<int64_t> nucleus,
                                QWidget* parent = nullptr);

    const DocumentStatusTag& approval() const { return approval_; }
    const DocumentStatusTag& offset() const { return offset_; }

private:
    DocumentStatusTag approval_;
    DocumentStatusTag offset_;
};

}  // namespace erp_module
