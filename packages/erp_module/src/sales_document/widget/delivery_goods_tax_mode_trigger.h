#pragma once

#include <QWidget>

#include <functional>

namespace core_module {
class CustomPopup;
}

namespace erp_module {

// The price-mode control of the delivery editor: "Tax Inclusive" or "Tax Exclusive" and an arrow;
// a tap opens the two choices, and a choice closes them and reports, also the current one.
class DeliveryGoodsTaxModeTrigger : public QWidget {
    Q_OBJECT
public:
    DeliveryGoodsTaxModeTrigger(bool taxInclusive, std::function<void(bool)> onChanged,
                                QWidget* parent = nullptr);

    core_module::CustomPopup* popup() const { return popup_; }

private:
    core_module::CustomPopup* popup_;
};

}  // namespace erp_module
