#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace pos_module {

// The parts the phone pages that take one payment line's amount share.

// The method's name with the currency symbol over a large centred field named `name`, which takes
// digits and one point within `digits` decimals and has the focus once the page shows.
QLineEdit* addPaymentAmountEntry(QVBoxLayout* column, const QString& methodName, const QString& name,
                                 int digits);

// The page's frame: "Check out" over `content`, which scrolls, and "Confirm" in the white bar
// `barName` at the foot; answers the button.
QWidget* paymentAmountPageFrame(QWidget* page, QWidget* content, const QString& barName,
                                std::function<void()> onConfirm);

}  // namespace pos_module
