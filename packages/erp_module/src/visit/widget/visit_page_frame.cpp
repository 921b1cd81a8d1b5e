/*
 * Puts together the common layout of the visit pages: a frame with background and app bar, and a
 * scrolling body of cards. A page calls visitPageFrame() once and adds its widgets, such as the
 * body from visitPageCards(), to the column it gets back.
 */
#include "erp_module/src/visit/widget/visit_page_frame.h"

#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/input/pavu_input_selector.h"

#include <QVBoxLayout>

namespace erp_module {

// The page must not have a layout yet, since it gets its outer one here. The returned column
// belongs to the inner content widget, not to the page itself.
QVBoxLayout* visitPageFrame(QWidget* page, const QString& title) {
    auto* content = new QWidget;
    auto* column = core_module::appBarColumn(content, {.title = title});
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));
    return column;
}

QWidget* visitPageCard(QWidget* content) {
    return new core_module::PavuCard(content, {.padding = QMargins(12, 12, 12, 12), .borderRadius = 8});
}

QWidget* visitPageCards(const QString& scrollName, const std::vector<QWidget*>& contents) {
    auto* body = new QWidget;
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(12, 12, 12, 12);
    lines->setSpacing(12);
    for (QWidget* content : contents) lines->addWidget(visitPageCard(content));
    // The stretch takes up the spare height; without it a few short cards would be spread over the
    // whole page.
    lines->addStretch(1);
    return core_module::transparentScroll(scrollName, body);
}

}  // namespace erp_module
