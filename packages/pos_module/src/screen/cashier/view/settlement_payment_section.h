#pragma once

#include "pos_module/src/screen/cell/open_store_payment.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

// "Payment Options" of the mobile settlement: one card per store method, its sub-methods listed
// under it with a radio mark for the chosen online method. Online methods cannot be picked
// offline; a method with sub-methods is picked through them.
class SettlementPaymentSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::vector<OpenStorePayment> payments;
        bool connectedNetwork = true;
        std::optional<qint64> selectedOnlineId;
        std::function<void(const OpenStorePayment&)> onSelect;
    };

    explicit SettlementPaymentSection(Params params, QWidget* parent = nullptr);

    zu_devora_zar::SingleGestureDetector* methodHead(int method) const;
    std::vector<zu_devora_zar::SingleGestureDetector*> subRows(int method) const;
    bool showsNoService(int method) const;
    // The head's arrow and a sub-method's radio mark, as asset paths.
    QString arrowOf(int method) const;
    QString markOf(int method, int subRow) const;

private:
    QWidget* methodCard(const OpenStorePayment& method);
    QWidget* subRow(const OpenStorePayment& sub);
    void select(const OpenStorePayment& method) const;

    Params params_;
    std::vector<QWidget*> cards_;
};

}  // namespace pos_module
