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

// The panels of a goods sheet and the refresh after a failed load, as the sheets and their tests
// reach them; each sheet builds them into its own body.
class GoodsSpecPanelsHolder {
public:
    QWidget* refreshButton() const { return refresh_; }
    GoodsSpecInfoSection* infoSection() const { return panels_.info; }
    GoodsSingleSpecSection* singleSection() const { return panels_.single; }
    GoodsSpecUnitItemView* unitView() const { return panels_.unitView; }
    GoodsColorSpecSection* colorSection() const { return panels_.color; }
    GoodsSpecAttachSection* attachSection() const { return attach_; }

protected:
    // The face after a failed load: the refresh control, centred, which runs `onRefresh`.
    QWidget* buildRefreshFace(std::function<void()> onRefresh);

    QWidget* refresh_ = nullptr;
    GoodsSpecPanels panels_;
    GoodsSpecAttachSection* attach_ = nullptr;
};

}  // namespace erp_module
