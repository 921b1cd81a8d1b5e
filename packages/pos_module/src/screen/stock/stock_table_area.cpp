/*
 * Stacks a table, an empty page and a loading indicator in one area and returns the handles a
 * caller needs to switch them.
 */
#include "pos_module/src/screen/stock/stock_table_area.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/empty_page.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace pos_module {

StockTableArea stockTableArea(QWidget* table) {
    auto* area = new QWidget;
    auto* stack = new QStackedLayout(area);
    // StackAll keeps all layers visible at once instead of only the current one, so this function
    // hides nothing and showing the right layers is left to the caller.
    stack->setStackingMode(QStackedLayout::StackAll);
    // the table is as tall as its rows: it starts at the top of the area
    stack->addWidget(core_module::topAligned(table));
    auto* empty = new EmptyPage(80, QStringLiteral("images/order_empty.svg"),
                                pos_module::PosTexts::current().nothing_to_see_here());
    stack->addWidget(empty);
    // The box fills the whole area and its layout centres the indicator within it.
    auto* loadingBox = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loadingBox);
    auto* loading = new core_module::LoadingIndicator;
    loadingColumn->addWidget(loading, 0, Qt::AlignCenter);
    stack->addWidget(loadingBox);
    // The table isn't returned because the caller passed it in; the area now holds it.
    return {area, empty, loading};
}

}  // namespace pos_module
