#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace core_module {

// The pinned header of one date group of an order list: on the grey page background a white band
// with rounded top corners, the date at the left in black and the amount at the right in bold.
class DateGroupHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;
    static constexpr int kInset = 16;
    static constexpr qreal kRadius = 8;

    // The order history's header: the amount as currency in the active scheme's primary colour.
    static DateGroupHeader* orderDay(const QString& date, const QString& value, QWidget* parent = nullptr);
    // The refund page's header: a minus sign and the amount as currency in red.
    static DateGroupHeader* refundDay(const QString& date, const QString& value, QWidget* parent = nullptr);

    // Redraws only when the date or the value changed.
    void setGroup(const QString& date, const QString& value);

    QString date() const { return date_; }
    QString value() const { return value_; }
    QString amountText() const;
    QColor amountColor() const { return amountColor_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DateGroupHeader(QString prefix, QColor amountColor, QWidget* parent);

    QString prefix_;
    QColor amountColor_;
    QString date_;
    QString value_;
};

}  // namespace core_module
