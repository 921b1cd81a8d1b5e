#include "pos_module/src/screen/cashier/mobile/goods_list_page.h"

#include <QResizeEvent>
#include <QStackedLayout>

namespace pos_module {

GoodsListPage::GoodsListPage(Params params, QWidget* parent)
    : BasePageState(parent), bloc_(std::make_unique<GoodsListBloc>(std::move(params.bloc))) {
    setObjectName(QStringLiteral("GoodsListPage"));
    bloc_->attachReload();
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    wide_ = new QWidget;
    stack_->addWidget(wide_);
    mobile_ = new GoodsListMobileLayout(*bloc_, std::move(params.layout));
    stack_->addWidget(mobile_);
    stack_->setCurrentWidget(wide_);
    initState();
}

GoodsListPage::~GoodsListPage() {
    dispose();
    delete mobile_;  // its flights and subscriptions go before the bloc closes
    bloc_->close();
}

QWidget* GoodsListPage::shownLayout() const {
    return stack_->currentWidget();
}

void GoodsListPage::resizeEvent(QResizeEvent* event) {
    BasePageState::resizeEvent(event);
    QWidget* fits = event->size().width() < kNarrowWidth ? static_cast<QWidget*>(mobile_) : wide_;
    if (stack_->currentWidget() != fits) stack_->setCurrentWidget(fits);
}

QWidget* buildGoodsListRoutePage(const core_module::PageRouteInfo&) {
    return new GoodsListPage();
}

}  // namespace pos_module
