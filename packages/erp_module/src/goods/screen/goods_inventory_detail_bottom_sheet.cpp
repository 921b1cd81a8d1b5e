/*
 * Builds a scrollable column of stock rows, or an empty-state view when there are none, and
 * records the texts of each row for rowTexts(). show() is the way in: it gives the navigator a
 * builder that owns the data and constructs the sheet inside a titled box.
 */
#include "erp_module/src/goods/screen/goods_inventory_detail_bottom_sheet.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/goods_stock_data.h"
#include "erp_module/src/goods/screen/goods_detail_texts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

namespace {

QWidget* goodsInventorySheetTag(const QString& text) {
    auto* tag = new core_module::TextView(text, core_module::R::style().labelSmall.withColor(Qt::white));
    tag->setObjectName(QStringLiteral("goodsInventoryStoreTag"));
    tag->setAttribute(Qt::WA_StyledBackground);
    tag->setStyleSheet(
        QStringLiteral("#goodsInventoryStoreTag { background: %1; border-radius: 4px; padding: 1px 4px; }")
            .arg(core_module::R::color().formTipYellow.name()));
    return tag;
}

}  // namespace

GoodsInventoryDetailBottomSheet::GoodsInventoryDetailBottomSheet(const std::vector<GoodsStockData>& rows,
                                                                 const QString& unitName, QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    const auto& colors = core_module::R::color();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 8, 16, 16);
    // Returning here leaves rowTexts_ empty, and no scroll area is created.
    if (rows.empty()) {
        outer->addWidget(new core_module::ListEmptyView({.text = s.empty_data(), .gap = 24}));
        return;
    }
    auto* list = new QWidget;
    auto* column = core_module::columnLayout(list, {}, 8);
    for (const auto& stock : rows) {
        // texts grows in display order and the labels read from it through front() and back(), so
        // what is shown, recorded and announced stays the same. A plain warehouse "Main" with 12
        // in "Bag" gives "Main 12 Bag" as the accessible name. Keep each append directly before
        // the label that uses back().
        QStringList texts{goodsWarehouseNameText(stock.warehouseName)};
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("goodsInventoryRow"));
        row->setAttribute(Qt::WA_StyledBackground);
        // The id selector limits the background to the row itself; a bare rule would cascade to
        // the labels inside.
        row->setStyleSheet(QStringLiteral("#goodsInventoryRow { background: %1; border-radius: 8px; }")
                               .arg(colors.formGray.name()));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 10, 12, 10);
        line->setSpacing(6);
        line->addWidget(new core_module::TextView(texts.front(), core_module::R::style().bodyMedium.bold()));
        // Only type 1 gets the tag, so a row has three texts with it and two without.
        if (stock.warehouseType == 1) {
            texts << s.store_t();
            line->addWidget(goodsInventorySheetTag(texts.back()));
        }
        line->addStretch(1);
        texts << stock.stock.toString() + QLatin1Char(' ') + unitName;
        line->addWidget(new core_module::TextView(texts.back(), core_module::R::style().bodyMedium));
        row->setAccessibleName(texts.join(QLatin1Char(' ')));
        column->addWidget(row);
        rowTexts_.push_back(texts);
    }
    // Takes up spare height so that a short list stays at the top instead of spreading out.
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    // Lets the list follow the viewport width, which the stretch inside each row needs to push the
    // stock to the far edge.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    outer->addWidget(scroll);
}

void GoodsInventoryDetailBottomSheet::show(std::vector<GoodsStockData> rows, QString unitName) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Without a registered navigator the call does nothing.
    if (!navigator) return;
    // The builder holds its own rows and unit name, so it doesn't depend on the caller's data when
    // it runs.
    auto shown = navigator->showModalBottomSheet(
        [rows = std::move(rows), unitName = std::move(unitName)] {
            return new core_module::BottomSheetBox(new GoodsInventoryDetailBottomSheet(rows, unitName),
                                                   erp_module::ErpTexts().inventory_details());
        },
        QColor(Qt::transparent), std::nullopt, true, true, true);
    (void)shown;
}

}  // namespace erp_module
