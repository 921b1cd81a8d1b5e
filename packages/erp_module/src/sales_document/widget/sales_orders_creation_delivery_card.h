#pragma once

#include "erp_module/src/entity/shipping_address_entity.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace core_module {
class TextView;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

class PavuInputChipView;

// The delivery method and the shipping address of a sales order being edited. Without an
// address it offers "New Shipping Address"; with one it shows its contact and address. A tap on
// either goes to onAddress, a chip to onMethod (the chosen one too, which clears it).
class SalesOrdersCreationDeliveryCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int64_t kDelivery = 1;
    static constexpr int64_t kPickup = 2;

    SalesOrdersCreationDeliveryCard(std::function<void(int64_t method)> onMethod,
                                    std::function<void()> onAddress, QWidget* parent = nullptr);

    void render(std::optional<int64_t> method, const std::optional<ShippingAddressEntity>& address);

    PavuInputChipView* methods() const;
    // The shown address control: the new-address button or the address card.
    zu_devora_zar::SingleGestureDetector* addressTap() const;
    // What the address card shows, top to bottom; empty while the button shows.
    QStringList addressTexts() const;

private:
    QWidget* buildNewAddressButton(QWidget* parent);
    QWidget* buildAddressCard(QWidget* parent);

    std::function<void()> onAddress_;
    PavuInputChipView* methods_ = nullptr;
    zu_devora_zar::SingleGestureDetector* newAddress_ = nullptr;
    zu_devora_zar::SingleGestureDetector* addressCard_ = nullptr;
    core_module::TextView* contactName_ = nullptr;
    core_module::TextView* contactPhone_ = nullptr;
    core_module::TextView* fullAddress_ = nullptr;
    // What the card shows: drawn again only when the page's value differs (a line's key leaves it).
    struct Shown {
        std::optional<int64_t> method;
        std::optional<ShippingAddressEntity> address;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};

// Where a tap on the address leads: the customer's address list when the document has an address,
// else the editor of a new default address. None when closed without one.
QCoro::Task<std::optional<ShippingAddressEntity>> chooseShippingAddress(int64_t customerId, bool hasAddress);

}  // namespace erp_module
