#pragma once

#include "erp_module/src/ui/document_page/document_status_tags.h"

#include <QWidget>

#include <cstdint>
#include <optional>

namespace erp_module {

// 5 pending approval, 10 approved, anything else voided.
DocumentStatusTag invoiceApprovalTag(std::optional<int64_t> orderStatus);
// 0 unpaid, 1 partially paid, anything else paid.
DocumentStatusTag invoicePaymentTag(std::optional<int64_t> nucleus);

// The approval tag, a thin divider and the payment tag, 8 apart.
class InvoiceStatusTagsRow : public QWidget {
    Q_OBJECT
public:
    InvoiceStatusTagsRow(std::optional<int64_t> orderStatus, std::optional<int64_t> nucleus,
                         QWidget* parent = nullptr);

    const DocumentStatusTag& approval() const { return approval_; }
    const DocumentStatusTag& payment() const { return payment_; }

private:
    DocumentStatusTag approval_;
    DocumentStatusTag payment_;
};

}  // namespace erp_module
