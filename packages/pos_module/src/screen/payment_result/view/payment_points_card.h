#pragma once

#include <QStringList>
#include <QWidget>

namespace pos_module {

struct PaymentResultState;

// The points lines of the result page: for a sale the earned points, for a refund the earned and
// the redeemed points given back; last, always, the balance ("-" when unknown).
QStringList paymentPointsLines(const PaymentResultState& state, bool isRefund);

// The points card: the star beside the lines (desktop) or above them, centred (mobile).
class PaymentPointsCard : public QWidget {
    Q_OBJECT
public:
    PaymentPointsCard(const PaymentResultState& state, bool isRefund, bool centred,
                      QWidget* parent = nullptr);
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
};

}  // namespace pos_module
