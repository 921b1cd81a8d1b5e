#pragma once

#include "data_module/src/domain/value_object/payment_result.h"

#include <QStringList>
#include <QWidget>

namespace pos_module {

// The bar under the desktop settlement's payment lines: the change to give (green) or the
// amount still due (red); nothing for an exact payment.
class SettlementChangeRemainView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    explicit SettlementChangeRemainView(data_module::PaymentResult result, QWidget* parent = nullptr);

    // Null for an exact payment.
    QWidget* bar() const { return bar_; }
    QStringList texts() const;

private:
    QWidget* makeBar(const QString& label, const std::string& amount, const QColor& text,
                     const QColor& background);

    QWidget* bar_ = nullptr;
};

}  // namespace pos_module
