/*
 * Fills a page edge to edge with the mobile cart layout; the route builder makes it without a
 * parent and ignores the route info.
 */
#include "pos_module/src/screen/cashier/mobile/cart_list_page.h"

#include "core_module/src/router/route.h"
#include "pos_module/src/screen/cashier/mobile/cart_list_mobile_layout.h"

#include <QVBoxLayout>

namespace pos_module {

CartListPage::CartListPage(CartListMobileActions::Dialogs dialogs, QWidget* parent)
    : QWidget(parent), layout_(new CartListMobileLayout(std::move(dialogs))) {
    setObjectName(QStringLiteral("CartListPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Makes the page the layout's parent, and so its owner.
    column->addWidget(layout_);
}

QWidget* buildPosCartListRoutePage(const core_module::PageRouteInfo&) {
    return new CartListPage();
}

}  // namespace pos_module
