#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

struct SaleShippingAddressEntity;

// The shipping address saved with a sales document: contact, phone (a tap calls onCall with it)
// and the full address; nothing at all when the three are empty.
class DeliveryView : public QWidget {
    Q_OBJECT
public:
    DeliveryView(const SaleShippingAddressEntity& address, std::function<void(QString)> onCall,
                 QWidget* parent = nullptr);

    bool isEmpty() const { return empty_; }
    // The texts shown, top to bottom.
    QStringList texts() const { return texts_; }
    zu_devora_zar::SingleGestureDetector* phoneRow() const { return phoneRow_; }

private:
    bool empty_ = true;
    QStringList texts_;
    zu_devora_zar::SingleGestureDetector* phoneRow_ = nullptr;
};

}  // namespace erp_module
