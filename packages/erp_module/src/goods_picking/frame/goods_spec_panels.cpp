#include "erp_module/src/goods_picking/frame/goods_spec_panels.h"

#include "erp_module/src/goods_picking/bloc/goods_specification_bloc.h"

#include <QVBoxLayout>

#include <utility>

namespace erp_module {

GoodsSpecPanels addGoodsSpecPanels(QVBoxLayout* column, GoodsSpecPanelsParams params) {
    GoodsSpecPanels panels;
    panels.info = new GoodsSpecInfoSection;
    column->addWidget(panels.info);
    panels.single = new GoodsSingleSpecSection(std::move(params.single));
    column->addWidget(panels.single);
    panels.multiBox = new QWidget;
    auto* multi = new QVBoxLayout(panels.multiBox);
    multi->setContentsMargins(0, 0, 0, 0);
    panels.unitView = new GoodsSpecUnitItemView(std::move(params.onSelectUnit));
    multi->addWidget(params.unitBox(panels.unitView));
    panels.color = new GoodsColorSpecSection(std::move(params.color));
    multi->addWidget(panels.color);
    column->addWidget(panels.multiBox);
    return panels;
}

void showGoodsSpecPanels(const GoodsSpecificationDataSource& data, const GoodsSpecPanels& panels) {
    panels.info->update(data.infoData);
    if (const auto* single = std::get_if<GoodsSingleSpecificationPanel>(&data.panel)) {
        panels.single->show();
        panels.multiBox->hide();
        panels.single->update(single->line, data.unit, data.units);
    } else {
        const auto& multi = std::get<GoodsMulSpecificationPanel>(data.panel);
        panels.single->hide();
        panels.multiBox->show();
        panels.unitView->update(data.units, data.unit.goodUnitId);
        panels.color->update(multi.quantity, multi.attributeName, multi.lines);
    }
}

}  // namespace erp_module
