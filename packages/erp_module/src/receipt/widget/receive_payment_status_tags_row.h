#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace erp_module {

// A status tag of a payment receipt: its text and colour.
struct ReceivePaymentStatusTag {
    QString text;
    QColor color;
    bool operator==(const ReceivePaymentStatusTag&) const = default;
};

// 0 draft, 5 pending approval, 10 approved, 11 rejected, anything else voided.
ReceivePaymentStatusTag receivePaymentApprovalTag(std::optional<int64_t> orderStatus);
// 0 not offset, 1 partially offset, anything else offset.
ReceivePaymentStatusTag receivePaymentOffsetTag(std::optional<int64_t> nucleus);

// The approval tag, a thin divider and the offset tag, 8 apart, as coloured texts.
class ReceivePaymentStatusTagsRow : public QWidget {
    Q_OBJECT
public:
    ReceivePaymentStatusTagsRow(std::optional<int64_t> orderStatus, std::optional<int64_t> nucleus,
                                QWidget* parent = nullptr);

    const ReceivePaymentStatusTag& approval() const { return approval_; }
    const ReceivePaymentStatusTag& offset() const { return offset_; }

private:
    ReceivePaymentStatusTag approval_;
    ReceivePaymentStatusTag offset_;
};

}  // namespace erp_module
