#pragma once

#include "data_module/src/entity/order_detail_form_entity.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QWidget>

#include <optional>

namespace pos_module {

// A rounded pill of one text: a status of the order header.
class OrderDetailChip : public QWidget {
    Q_OBJECT
public:
    OrderDetailChip(QString text, QColor ink, QColor fill, QWidget* parent = nullptr);
    const QString& text() const { return text_; }
    QColor textColor() const { return ink_; }
    QColor fillColor() const { return fill_; }

private:
    QString text_;
    QColor ink_;
    QColor fill_;
};

// Two grey boxes side by side, labels on the left and values on the right; absent values "--".
class OrderDetailHeaderFrame : public QWidget {
    Q_OBJECT
public:
    // The value text shown beside a label; empty when the label is not shown.
    QString valueOf(const QString& label) const { return values_.value(label); }
    bool shows(const QString& label) const { return values_.contains(label); }
    // The chips in the order shown.
    QList<OrderDetailChip*> chips() const;

protected:
    explicit OrderDetailHeaderFrame(QWidget* parent = nullptr);

    struct Row {
        QString label;
        QString value;
        int maxLines = 1;
        QWidget* widget = nullptr;  // shown in place of the value text
    };
    void addBoxes(const QList<Row>& left, const QList<Row>& right);

private:
    QWidget* box(const QList<Row>& rows);

    QMap<QString, QString> values_;
};

// The header of a sale: date, number, status chips, transaction numbers, customer and notes on
// the left; receipt number, times, people and the pre-sale pickup date on the right.
class RetailOrderDetailHeader : public OrderDetailHeaderFrame {
    Q_OBJECT
public:
    explicit RetailOrderDetailHeader(const std::optional<data_module::OrderDetailEntity>& detail,
                                     QWidget* parent = nullptr);
};

// The header of a refund order: refund date, status, type, time and person on the left; the sale's
// number, times, people and notes on the right.
class RefundOrderDetailHeader : public OrderDetailHeaderFrame {
    Q_OBJECT
public:
    explicit RefundOrderDetailHeader(const std::optional<data_module::OrderDetailEntity>& detail,
                                     QWidget* parent = nullptr);

    // "Return and Refund" for "1", "Refund Only" for any other text, "--" for none or "".
    static QString refundTypeText(const std::optional<std::string>& refundType);
};

}  // namespace pos_module
