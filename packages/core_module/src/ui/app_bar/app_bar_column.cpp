/*
 * Builds a page's column headed by a title bar; the scrolling variant starts from that column and
 * adds a frameless scroll area around the content.
 */
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/common/box_layouts.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace core_module {

QVBoxLayout* appBarColumn(QWidget* holder, PavuAppBar::Params bar) {
    auto* column = columnLayout(holder, {}, 0);
    column->addWidget(new PavuAppBar(std::move(bar)));
    return column;
}

QVBoxLayout* appBarScrollPage(QWidget* page, PavuAppBar::Params bar, QWidget* content) {
    auto* column = appBarColumn(page, std::move(bar));
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // The bar has a fixed height, so the stretch of 1 hands the remaining height to the scroll
    // area.
    column->addWidget(scroll, 1);
    return column;
}

}  // namespace core_module
