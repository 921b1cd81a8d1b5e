#pragma once

#include "data_module/src/domain/value_object/payment_result.h"

#include <QStringList>
#include <QWidget>

#include <optional>

namespace pos_module {

// The bar under the desktop settlement's payment lines: the change to give (green) or the
// amount still due (red); nothing for an exact payment. Where the lines pay more than is due
// through methods that give no change, `changeRefusal` (red) says so instead of a change.
class SettlementChangeRemainView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    explicit SettlementChangeRemainView(data_module::PaymentResult result,
                                        std::optional<QString> changeRefusal = std::nullopt,
                                        QWidget* parent = nullptr);

    // Null for an exact payment.
    QWidget* bar() const { return bar_; }
    QStringList texts() const;

private:
    QWidget* makeBar(const QString& label, const std::string& amount, const QColor& text,
                     const QColor& background);
    QWidget* makeRefusalBar(const QString& message);

    QWidget* bar_ = nullptr;
};

}  // namespace pos_module
