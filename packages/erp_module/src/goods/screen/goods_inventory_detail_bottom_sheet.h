#pragma once

#include <QWidget>

#include <vector>

namespace erp_module {

struct GoodsStockData;

// "Inventory Details": one grey row per stock row in order, the warehouse name (cut after 18
// characters) with the "Store" tag for a store's warehouse, and the stock with the unit.
class GoodsInventoryDetailBottomSheet : public QWidget {
    Q_OBJECT
public:
    GoodsInventoryDetailBottomSheet(const std::vector<GoodsStockData>& rows, const QString& unitName,
                                    QWidget* parent = nullptr);

    // As a modal bottom sheet through the application's navigator.
    static void show(std::vector<GoodsStockData> rows, QString unitName);

    // Each row's texts: the name, the tag when it has one, and the stock.
    std::vector<QStringList> rowTexts() const { return rowTexts_; }

private:
    std::vector<QStringList> rowTexts_;
};

}  // namespace erp_module
