/*
 * Builds the shared layout of a page with an app bar and a scrolling body, and the grid and card
 * that hold its module tiles. Callers fill the returned body, which scrolls, or the column around
 * it, which does not.
 */
#include "erp_module/src/more/screen/more_page_frame.h"

#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

namespace {
// Sets both the column stretches and the cell arithmetic, so the two stay in agreement.
constexpr int kMoreTilesPerRow = 4;
}  // namespace

MorePageFrame buildMorePageFrame(QWidget* page, QWidget* barAction, const QString& bodyName) {
    auto* frame = new QWidget;
    auto* action = new QWidget;
    auto* actionRow = new QHBoxLayout(action);
    actionRow->setContentsMargins(0, 0, 16, 0);
    actionRow->addWidget(barAction);
    auto* column = core_module::appBarColumn(
        frame, {.title = erp_module::ErpTexts().more(), .actions = QList<QWidget*>{action}});

    auto* body = new QWidget;
    body->setObjectName(bodyName);
    // The name doubles as a style sheet id, so it must be a valid identifier. The selector keeps
    // the transparency from spreading to child widgets.
    body->setStyleSheet(QLatin1Char('#') + bodyName + QStringLiteral(" { background: transparent; }"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 8, 0, 16);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    // The stretch of 1 gives the scroll area the spare height; widgets added to the column
    // afterwards sit below it.
    column->addWidget(scroll, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::PageBgView(frame));
    return {.column = column, .body = bodyColumn};
}

QGridLayout* moreTileGrid(QWidget* parent) {
    auto* grid = new QGridLayout(parent);
    // Without a parent the grid keeps its default margins.
    if (parent) grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(16);
    for (int column = 0; column < kMoreTilesPerRow; ++column) grid->setColumnStretch(column, 1);
    return grid;
}

void placeMoreTile(QGridLayout* grid, QWidget* tile, int index) {
    // Fills row by row: index 5 lands in row 1, column 1.
    grid->addWidget(tile, index / kMoreTilesPerRow, index % kMoreTilesPerRow);
}

QWidget* moreTileCard(QWidget* content) {
    auto* card = new core_module::PavuCard(content, {.padding = QMargins(16, 16, 16, 16)});
    // The outer widget exists to hold the 16 pixel side margins around the card.
    auto* margin = new QWidget;
    auto* row = new QVBoxLayout(margin);
    row->setContentsMargins(16, 0, 16, 0);
    row->addWidget(card);
    return margin;
}

}  // namespace erp_module
