/*
 * Ties one goods bloc to the narrow layout, which works on it by reference: the bloc is made and
 * its reload attached before the layout exists, and closed only after the layout is deleted.
 */
#include "pos_module/src/screen/cashier/mobile/goods_list_page.h"

namespace pos_module {

GoodsListPage::GoodsListPage(Params params, QWidget* parent)
    : WidthLayoutsPage(parent), bloc_(std::make_unique<GoodsListBloc>(std::move(params.bloc))) {
    setObjectName(QStringLiteral("GoodsListPage"));
    bloc_->attachReload();
    setDesk(new QWidget);
    setMobile(new GoodsListMobileLayout(*bloc_, std::move(params.layout)));
    initState();
}

GoodsListPage::~GoodsListPage() {
    dispose();
    delete mobile_;  // its flights and subscriptions go before the bloc closes
    bloc_->close();
}

QWidget* buildGoodsListRoutePage(const core_module::PageRouteInfo&) {
    return new GoodsListPage();
}

}  // namespace pos_module
