#pragma once

#include "erp_module/src/other_stock/bloc/other_stock_list_item_view_model.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

namespace erp_module {

// One document of the other stock list: the business type tag, party and amount, number and
// date, approval status and quantity. Tapped as a whole.
class OtherStockListCard : public QWidget {
    Q_OBJECT
public:
    OtherStockListCard(OtherStockListItemViewModel item, std::function<void(int64_t)> onTap,
                       QWidget* parent = nullptr);

    const OtherStockListItemViewModel& item() const { return item_; }
    QString tagText() const { return tagText_; }
    QColor tagBackground() const { return tagBackground_; }
    QColor tagColor() const { return tagColor_; }
    QString partyText() const { return partyText_; }
    QString statusText() const { return statusText_; }
    QColor statusColor() const { return statusColor_; }
    QString quantityLine() const { return quantityLine_; }
    QWidget* tapTarget() const { return tapTarget_; }

    void tap();

private:
    OtherStockListItemViewModel item_;
    std::function<void(int64_t)> onTap_;
    QString tagText_;
    QColor tagBackground_;
    QColor tagColor_;
    QString partyText_;
    QString statusText_;
    QColor statusColor_;
    QString quantityLine_;
    QWidget* tapTarget_ = nullptr;
};

}  // namespace erp_module
