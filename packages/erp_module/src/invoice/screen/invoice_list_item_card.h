#pragma once

#include "erp_module/src/entity/invoice_record_entity.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace erp_module {

class InvoiceStatusTagsRow;

// One invoice of the list: the customer with the due or overdue line, the number and date, the
// total, balance due and payment received in the invoice's currency, and the status tags. A tap
// opens the invoice's detail.
class InvoiceListItemCard : public QWidget {
    Q_OBJECT
public:
    explicit InvoiceListItemCard(const InvoiceRecordEntity& record, QWidget* parent = nullptr);

    int64_t invoiceId() const { return id_; }
    QString customerText() const { return customerText_; }
    QString dueText() const { return dueText_; }
    // Red for the overdue line, none for the due line.
    std::optional<QColor> dueColor() const { return dueColor_; }
    QString numberText() const { return numberText_; }
    QString timeText() const { return timeText_; }
    QString totalText() const { return totalText_; }
    QString balanceDueText() const { return balanceDueText_; }
    QString receivedText() const { return receivedText_; }
    InvoiceStatusTagsRow* tags() const { return tags_; }
    QWidget* tapTarget() const { return tapTarget_; }

    void tap();

private:
    int64_t id_ = 0;
    QString customerText_;
    QString dueText_;
    std::optional<QColor> dueColor_;
    QString numberText_;
    QString timeText_;
    QString totalText_;
    QString balanceDueText_;
    QString receivedText_;
    InvoiceStatusTagsRow* tags_ = nullptr;
    QWidget* tapTarget_ = nullptr;
};

}  // namespace erp_module
