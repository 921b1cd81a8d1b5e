#pragma once

#include "erp_module/src/entity/receive_payment_record_entity.h"

#include <QString>
#include <QWidget>

#include <cstdint>

namespace erp_module {

class ReceivePaymentStatusTagsRow;

// One receipt of the list: the payee with the total in the receipt's currency, the number and
// time, and the status tags. A tap opens the receipt's detail.
class ReceivePaymentListItemCard : public QWidget {
    Q_OBJECT
public:
    explicit ReceivePaymentListItemCard(const ReceivePaymentRecordEntity& record, QWidget* parent = nullptr);

    int64_t receiptId() const { return id_; }
    QString payeeText() const { return payeeText_; }
    QString totalText() const { return totalText_; }
    QString numberText() const { return numberText_; }
    QString timeText() const { return timeText_; }
    ReceivePaymentStatusTagsRow* tags() const { return tags_; }
    QWidget* tapTarget() const { return tapTarget_; }

    void tap();

private:
    int64_t id_ = 0;
    QString payeeText_;
    QString totalText_;
    QString numberText_;
    QString timeText_;
    ReceivePaymentStatusTagsRow* tags_ = nullptr;
    QWidget* tapTarget_ = nullptr;
};

}  // namespace erp_module
