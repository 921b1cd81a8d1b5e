/*
 * Builds the panels of a goods sheet and fills them from loaded data. addGoodsSpecPanels() creates
 * the single-specification section and the multi-specification box together, and
 * showGoodsSpecPanels() then shows one and hides the other by what `data.panel` holds. Switching
 * goods therefore needs no rebuilding.
 */
#include "erp_module/src/goods_picking/frame/goods_spec_panels.h"

#include "core_module/src/ui/common/asset_image.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_bloc.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QVBoxLayout>

#include <utility>

namespace erp_module {

// Moves the callbacks out of `params`. Both alternatives are left unhidden here, so the choice
// between them waits for showGoodsSpecPanels().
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
    // `unitBox` must be set, as calling an empty std::function throws, and the widget it returns
    // should contain the units' view, which is not added to the layout separately.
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
        // Relies on the panel being one of two alternatives; std::get would throw for a third.
        const auto& multi = std::get<GoodsMulSpecificationPanel>(data.panel);
        panels.single->hide();
        panels.multiBox->show();
        panels.unitView->update(data.units, data.unit.goodUnitId);
        panels.color->update(multi.quantity, multi.attributeName, multi.lines);
    }
}

// The face is returned without a parent, so the caller must place it. refreshButton() gives null
// until this has run.
QWidget* GoodsSpecPanelsHolder::buildRefreshFace(std::function<void()> onRefresh) {
    auto* face = new QWidget;
    auto* layout = new QVBoxLayout(face);
    auto* refresh = new zu_devora_zar::SingleGestureDetector;
    refresh->setChild(new core_module::AssetImage(QStringLiteral("images/refresh.svg"), {32, 32}));
    refresh->setAccessibleName(erp_module::ErpTexts().refresh_t());
    refresh->setOnTap(std::move(onRefresh));
    refresh_ = refresh;
    layout->addWidget(refresh, 0, Qt::AlignCenter);
    return face;
}

}  // namespace erp_module
