#pragma once

#include "erp_module/src/entity/transfer_stock_record_entity.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace core_module {
class PageRouteInfo;
}

namespace erp_module {

// One transfer order of the list: its number (with the warning mark of a receiving exception), the
// quantity, the status in its colour, the time and both warehouses. A tap opens its detail.
class TransferStockListItemCard : public QWidget {
    Q_OBJECT
public:
    explicit TransferStockListItemCard(const TransferStockRecordEntity& record, QWidget* parent = nullptr);

    QString numberText() const { return numberText_; }
    QString quantityText() const { return quantityText_; }
    QString statusText() const { return statusText_; }
    // None for the default text colour.
    std::optional<QColor> statusColor() const { return statusColor_; }
    QString timeText() const { return timeText_; }
    QString sourceText() const { return sourceText_; }
    QString destinationText() const { return destinationText_; }
    bool showsWarning() const { return showsWarning_; }
    QWidget* tapTarget() const { return tapTarget_; }

    void tap();

private:
    int64_t id_ = 0;
    QString numberText_;
    QString quantityText_;
    QString statusText_;
    std::optional<QColor> statusColor_;
    QString timeText_;
    QString sourceText_;
    QString destinationText_;
    bool showsWarning_ = false;
    QWidget* tapTarget_ = nullptr;
};

}  // namespace erp_module
