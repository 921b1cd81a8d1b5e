#pragma once

#include "erp_module/src/entity/receive_payment_detail_entity.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace erp_module {

class ReceivePaymentStatusTagsRow;

// The number with the amount, the payee with the time, the status tags. A customer payee's name
// ends in an arrow and opens the customer; a store's does nothing.
class ReceivePaymentDetailHeader : public QWidget {
    Q_OBJECT
public:
    ReceivePaymentDetailHeader(const ReceivePaymentDetailForm& form, std::function<void()> onCustomerTap,
                               QWidget* parent = nullptr);

    QString numberText() const { return number_; }
    QString amountText() const { return amount_; }
    QString payeeText() const { return payee_; }
    QString timeText() const { return time_; }
    // Null for a payee other than a customer.
    QWidget* customerTarget() const { return customer_; }
    ReceivePaymentStatusTagsRow* tags() const { return tags_; }

private:
    QString number_;
    QString amount_;
    QString payee_;
    QString time_;
    QWidget* customer_ = nullptr;
    ReceivePaymentStatusTagsRow* tags_ = nullptr;
};

// The texts of one payment block.
struct ReceivePaymentBlockTexts {
    QString account;
    QString amount;
    QString reference;
    QString notes;
    bool operator==(const ReceivePaymentBlockTexts&) const = default;
};

// "Details": the payment blocks with their total, the local sum and rate of a foreign receipt in
// a multi-currency company, the salesperson, notes and attachments.
class ReceivePaymentDetailDetailsTab : public QWidget {
    Q_OBJECT
public:
    explicit ReceivePaymentDetailDetailsTab(const ReceivePaymentDetailEntity& data,
                                            QWidget* parent = nullptr);

    const std::vector<ReceivePaymentBlockTexts>& blocks() const { return blocks_; }
    // The label and value of each line below the blocks, in order ("Total(USD)" ... "Notes").
    const std::vector<std::pair<QString, QString>>& rows() const { return rows_; }

    // Whether the company shows the receipt's local sum and rate: several currencies and a
    // receipt in another one.
    static bool showsLocalCurrency(const ReceivePaymentDetailForm& form);
    // The exact sum of the lines' local amounts, a missing one counting 0.
    static std::string localSumOf(const ReceivePaymentDetailEntity& data);
    // The rate of one unit: "exchangeRate" is the rate of "magnifyNum" units (1 when absent or 0).
    static std::string unitRateOf(const ReceivePaymentDetailForm& form);

private:
    std::vector<ReceivePaymentBlockTexts> blocks_;
    std::vector<std::pair<QString, QString>> rows_;
};

}  // namespace erp_module
