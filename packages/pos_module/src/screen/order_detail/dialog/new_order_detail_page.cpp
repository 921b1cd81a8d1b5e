#include "pos_module/src/screen/order_detail/dialog/new_order_detail_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/screen/order_detail/dialog/order_detail_desk_layout.h"

#include <QVBoxLayout>

namespace pos_module {

NewOrderDetailPage::NewOrderDetailPage(OrderDetailSource source, PosOrderDetailActions actions,
                                       std::shared_ptr<OrderRepository> repository, QWidget* parent)
    : BasePageState(parent),
      source_(source),
      bloc_(std::make_unique<PosOrderDetailBloc>(source, std::move(actions), std::move(repository))) {
    setObjectName(QStringLiteral("NewOrderDetailPage"));
    disposeBag().add([bloc = bloc_.get()] { bloc->close(); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // one layout for every width: a narrow one was never asked of this dialog
    layout_ = new OrderDetailDeskLayout(*bloc_);
    column->addWidget(layout_);
    initState();
}

NewOrderDetailPage::~NewOrderDetailPage() {
    delete layout_;  // stops listening before the bloc goes
    layout_ = nullptr;
    dispose();  // closes the bloc while it is still there
}

void NewOrderDetailPage::open(OrderDetailSource source) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto shown = navigator->showDialog([source] { return new NewOrderDetailPage(source); });
    (void)shown;  // callers never wait for the dialog
}

}  // namespace pos_module
