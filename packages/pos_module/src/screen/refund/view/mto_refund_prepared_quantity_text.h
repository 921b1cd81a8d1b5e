#pragma once

#include <QWidget>

namespace data_module {
struct OrderDetailInfoList;
}

namespace pos_module {

// "Prepared: 2" under a made-to-order line's refund quantity, small and grey; nothing for other
// lines or without a prepared quantity.
class MtoRefundPreparedQuantityText : public QWidget {
    Q_OBJECT
public:
    MtoRefundPreparedQuantityText(const data_module::OrderDetailInfoList& line, Qt::Alignment alignment,
                                  QWidget* parent = nullptr);

    // The note, empty when nothing is shown.
    static QString textOf(const data_module::OrderDetailInfoList& line);
    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace pos_module
