#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace erp_module {

// A status tag of an invoice: its text and colour.
struct InvoiceStatusTag {
    QString text;
    QColor color;
    bool operator==(const InvoiceStatusTag&) const = default;
};

// 5 pending approval, 10 approved, anything else voided.
InvoiceStatusTag invoiceApprovalTag(std::optional<int64_t> orderStatus);
// 0 unpaid, 1 partially paid, anything else paid.
InvoiceStatusTag invoicePaymentTag(std::optional<int64_t> nucleus);

// The approval tag, a thin divider and the payment tag, 8 apart.
class InvoiceStatusTagsRow : public QWidget {
    Q_OBJECT
public:
    InvoiceStatusTagsRow(std::optional<int64_t> orderStatus, std::optional<int64_t> nucleus,
                         QWidget* parent = nullptr);

    const InvoiceStatusTag& approval() const { return approval_; }
    const InvoiceStatusTag& payment() const { return payment_; }

private:
    InvoiceStatusTag approval_;
    InvoiceStatusTag payment_;
};

}  // namespace erp_module
