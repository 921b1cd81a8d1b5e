/*
 * Builds a white page with an app bar on top and empty space below, and supplies the route entry
 * whose builder creates a new page on each call.
 */
#include "pos_module/src/screen/print_receipt/pos_print_receipt_page.h"

#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QVBoxLayout>

namespace pos_module {

PosPrintReceiptPage::PosPrintReceiptPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PosPrintReceiptPage"));
    // A QWidget subclass paints no style sheet background by default, so without this attribute
    // the white set below would not show.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PosPrintReceiptPage { background: white; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new core_module::PavuAppBar(
        {.title = pos_module::PosTexts::current().print_receipt(), .backgroundColor = Qt::white}));
    column->addStretch(1);
}

core_module::RouteDeclaration posPrintReceiptRouteDeclaration() {
    core_module::RouteDeclaration route;
    route.name = QString::fromLatin1(kPosPrintReceiptRouteName);
    route.builder = [](const core_module::PageRouteInfo&) -> QWidget* { return new PosPrintReceiptPage; };
    return route;
}

}  // namespace pos_module
