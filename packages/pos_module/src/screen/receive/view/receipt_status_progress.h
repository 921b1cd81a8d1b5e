#pragma once

#include "data_module/src/entity/receipt_status.h"

#include <QWidget>

#include <vector>

namespace pos_module {

// The steps an order went through, in one row: a chip per reached step, joined by lines that take
// equal shares of the free width. A rejected order has its own path.
class ReceiptStatusProgress : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptStatusProgress(data_module::ReceiptStatus status, QWidget* parent = nullptr);

    // The chips shown, in order, and the connectors drawn as lines.
    const std::vector<QWidget*>& chips() const { return chips_; }
    int drawnConnectors() const;

private:
    std::vector<QWidget*> chips_;
    std::vector<QWidget*> connectors_;
};

}  // namespace pos_module
