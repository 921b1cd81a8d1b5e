#pragma once

#include "pos_module/src/screen/cashier/mobile/cart_list_mobile_actions.h"

#include <QWidget>

namespace core_module {
class PageRouteInfo;
}

namespace pos_module {

class CartListMobileLayout;

// The page of "PosCartListRoute": the cart of the narrow layout, opened above the goods list.
class CartListPage : public QWidget {
    Q_OBJECT
public:
    explicit CartListPage(CartListMobileActions::Dialogs dialogs = {}, QWidget* parent = nullptr);

    CartListMobileLayout* mobileLayout() const { return layout_; }

private:
    CartListMobileLayout* layout_;
};

QWidget* buildPosCartListRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
