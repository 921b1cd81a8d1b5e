#pragma once

// The goods' own panels of a goods sheet, built and shown the same way by the sales sheet and
// the stock documents' line sheet.

#include "erp_module/src/goods_picking/widget/goods_spec_sections.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace erp_module {

struct GoodsSpecificationDataSource;

// The goods' picture and name, and either its one specification or its units over the grid of
// its specifications, as the loaded data has them.
struct GoodsSpecPanels {
    GoodsSpecInfoSection* info = nullptr;
    GoodsSingleSpecSection* single = nullptr;
    QWidget* multiBox = nullptr;  // holds the units and the grid
    GoodsSpecUnitItemView* unitView = nullptr;
    GoodsColorSpecSection* color = nullptr;
};
// What the panels report, and the box round the units (given the units' view).
struct GoodsSpecPanelsParams {
    GoodsSingleSpecSection::Params single;
    std::function<void(const GoodsUnitData&)> onSelectUnit;
    GoodsColorSpecSection::Params color;
    std::function<QWidget*(QWidget* unitView)> unitBox;
};
// Adds the panels to `column` in their order.
GoodsSpecPanels addGoodsSpecPanels(QVBoxLayout* column, GoodsSpecPanelsParams params);
void showGoodsSpecPanels(const GoodsSpecificationDataSource& data, const GoodsSpecPanels& panels);

}  // namespace erp_module
