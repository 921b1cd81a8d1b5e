/*
 * Stacks a title bar over a frameless scroll area in the page's own layout, without margins or
 * gaps, and returns that layout so the caller can append rows below.
 */
#include "core_module/src/ui/app_bar/app_bar_scroll_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace core_module {

QVBoxLayout* appBarScrollPage(QWidget* page, PavuAppBar::Params bar, QWidget* content) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new PavuAppBar(std::move(bar)));
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    return outer;
}

}  // namespace core_module
