#include "erp_module/src/sales_order/screen/sales_orders_detail_page.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/labels.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/delivery/screen/delivery_creation_route.h"
#include "erp_module/src/invoice/screen/invoice_edit_route.h"
#include "erp_module/src/route/erp_route_args.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/widget/relation_list_view.h"
#include "erp_module/src/sales_document/widget/sale_detail_item_view.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"
#include "erp_module/src/sales_document/widget/sale_order_invalid_tip_dialog.h"
#include "erp_module/src/sales_order/api/erp_sales_order_api.h"
#include "erp_module/src/sales_order/bloc/sales_detail_bloc.h"
#include "erp_module/src/sales_order/screen/sales_orders_creation_route.h"
#include "erp_module/src/sales_order/screen/sales_orders_detail_view.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCoro/QCoroTimer>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace erp_module {

namespace {

using Action = SalesDetailAction;

struct SalesDetailActionLook {
    const char* icon;
    bool destructive;
};

SalesDetailActionLook salesDetailLookOf(Action action) {
    switch (action) {
        case Action::share:
            return {"images/ic_share.svg", false};
        case Action::print:
            return {"images/printer.svg", false};
        case Action::voidOrder:
            return {"images/prohibit.svg", false};
        case Action::destroy:
            return {"images/trash.svg", true};
        case Action::revokeApproval:
            return {"images/arrow_arc_left.svg", false};
        case Action::close:
            return {"images/x_bold.svg", false};
        default:
            break;
    }
    return {"", false};
}

void salesDetailAddIf(std::vector<Action>& list, const SalesDetailPermission& has, const char* code,
                      Action action) {
    if (has(QString::fromLatin1(code))) list.push_back(action);
}

}  // namespace

std::vector<SalesDetailAction> salesDetailMenuActions(std::optional<SaleOrderStatus> status,
                                                      const SalesDetailPermission& has) {
    std::vector<Action> list;
    if (!status) return list;
    list.push_back(Action::share);
    salesDetailAddIf(list, has, "sor_print", Action::print);
    switch (*status) {
        case SaleOrderStatus::pendingApproval:
            salesDetailAddIf(list, has, "sor_void", Action::voidOrder);
            salesDetailAddIf(list, has, "sor_destroy", Action::destroy);
            break;
        case SaleOrderStatus::approved:
            salesDetailAddIf(list, has, "sor_destroy", Action::destroy);
            salesDetailAddIf(list, has, "sor_reverse", Action::revokeApproval);
            salesDetailAddIf(list, has, "sor_close", Action::close);
            salesDetailAddIf(list, has, "sor_void", Action::voidOrder);
            break;
        case SaleOrderStatus::manualClose:
        case SaleOrderStatus::closed:
            salesDetailAddIf(list, has, "sor_void", Action::voidOrder);
            break;
        case SaleOrderStatus::voided:
            break;
    }
    return list;
}

std::vector<SalesDetailAction> salesDetailBarActions(std::optional<SaleOrderStatus> status,
                                                     const SalesDetailPermission& has) {
    std::vector<Action> list;
    if (!status) return list;
    switch (*status) {
        case SaleOrderStatus::pendingApproval:
            salesDetailAddIf(list, has, "sor_examine", Action::approve);
            break;
        case SaleOrderStatus::manualClose:
            salesDetailAddIf(list, has, "sor_open", Action::open);
            break;
        case SaleOrderStatus::approved:
        case SaleOrderStatus::closed:
            salesDetailAddIf(list, has, "sell_add", Action::createDelivery);
            salesDetailAddIf(list, has, "imy_add", Action::createInvoice);
            break;
        case SaleOrderStatus::voided:
            break;
    }
    return list;
}

bool salesDetailCanEdit(std::optional<SaleOrderStatus> status, const SalesDetailPermission& has) {
    return status == SaleOrderStatus::pendingApproval && has(QStringLiteral("sor_edit"));
}

QString salesDetailActionText(SalesDetailAction action) {
    const core_module::S s;
    switch (action) {
        case Action::share:
            return s.share();
        case Action::print:
            return s.print_t();
        case Action::voidOrder:
            return s.void_t();
        case Action::destroy:
            return s.delete_();
        case Action::revokeApproval:
            return s.revoke_approval();
        case Action::close:
            return s.close_t();
        case Action::approve:
            return s.approve();
        case Action::open:
            return s.re_open();
        case Action::createDelivery:
            return s.gen_delivery();
        case Action::createInvoice:
            break;
    }
    return s.gen_invoice();
}

SalesOrdersDetailPage::SalesOrdersDetailPage(int64_t id, Params params, QWidget* parent)
    : QWidget(parent),
      id_(id),
      params_(std::move(params)),
      bloc_(std::make_unique<SalesDetailBloc>(id, params_.pdf)) {
    setObjectName(QStringLiteral("SalesOrdersDetailPage"));
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    appBar_ = new core_module::PavuAppBar({.title = core_module::S::current().sales_order_detail()});
    column_->addWidget(appBar_);
    stack_ = new QStackedWidget;
    loading_ = saleDetailCentred(new core_module::LoadingIndicator);
    stack_->addWidget(loading_);
    QPointer<SalesOrdersDetailPage> self(this);
    failed_ = saleDetailCentred(new core_module::ErrorRetryWidget([self] {
        if (self) self->bloc_->add(SalesDetailLoadData{self->id_});
    }));
    stack_->addWidget(failed_);
    column_->addWidget(stack_, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));

    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const SalesDetailState& state) { render(state); });
}

SalesOrdersDetailPage::~SalesOrdersDetailPage() {
    states_.cancel();
    bloc_->close();
}

QWidget* SalesOrdersDetailPage::body() const {
    return stack_->currentWidget();
}

bool SalesOrdersDetailPage::has(const QString& code) const {
    return params_.permission ? params_.permission(code) : saleDetailUserHas(code);
}

void SalesOrdersDetailPage::render(const SalesDetailState& state) {
    renderActions(state);
    switch (state.pageState) {
        case SaleDetailPageState::loading:
            if (!content_) stack_->setCurrentWidget(loading_);
            break;
        case SaleDetailPageState::error:
            stack_->setCurrentWidget(failed_);
            break;
        case SaleDetailPageState::init:
            // an order loaded without any data can only be tried again
            if (!state.data || !state.data->form) {
                stack_->setCurrentWidget(failed_);
                break;
            }
            renderContent(state);
            break;
    }
}

void SalesOrdersDetailPage::renderActions(const SalesDetailState& state) {
    if (actionsBuilt_ && state.status == shownStatus_) return;
    actionsBuilt_ = true;
    shownStatus_ = state.status;
    const auto permission = [this](const QString& code) { return has(code); };
    menuActions_ = salesDetailMenuActions(state.status, permission);
    barActions_ = salesDetailBarActions(state.status, permission);

    QList<QWidget*> actions;
    QPointer<SalesOrdersDetailPage> self(this);
    if (salesDetailCanEdit(state.status, permission)) {
        edit_ = new core_module::PavuActionIcon(QStringLiteral("images/ic_eidt.svg"), {.onTap = [self] {
                                                    if (self) self->editSalesOrders();
                                                }});
        if (auto* area = edit_->findChild<zu_devora_zar::SingleGestureDetector*>())
            area->setAccessibleName(core_module::S::current().edit());
        actions << edit_;
    } else {
        edit_ = nullptr;
    }
    if (!menuActions_.empty()) {
        menu_ = saleDetailMoreMenu([self]() -> std::vector<SaleDetailMenuItem> {
            return self ? self->menuItems() : std::vector<SaleDetailMenuItem>{};
        });
        actions << menu_;
    } else {
        menu_ = nullptr;
    }
    auto* bar = new core_module::PavuAppBar(
        {.title = core_module::S::current().sales_order_detail(), .actions = actions});
    delete column_->replaceWidget(appBar_, bar);
    appBar_->hide();
    appBar_->deleteLater();
    appBar_ = bar;
    rebuildBottomBar();
}

std::vector<SaleDetailMenuItem> SalesOrdersDetailPage::menuItems() {
    std::vector<SaleDetailMenuItem> items;
    QPointer<SalesOrdersDetailPage> self(this);
    for (const Action action : menuActions_) {
        const auto look = salesDetailLookOf(action);
        items.push_back({.text = salesDetailActionText(action),
                         .icon = QString::fromLatin1(look.icon),
                         .destructive = look.destructive,
                         .run = [self, action] {
                             if (self) self->run(action);
                         }});
    }
    return items;
}

QWidget* SalesOrdersDetailPage::barButton(SalesDetailAction action) const {
    if (!bottomBar_) return nullptr;
    for (auto* button : bottomBar_->findChildren<QWidget*>(QStringLiteral("salesDetailBarButton")))
        if (button->accessibleName() == salesDetailActionText(action)) return button;
    return nullptr;
}

void SalesOrdersDetailPage::rebuildBottomBar() {
    if (bottomBar_) {
        column_->removeWidget(bottomBar_);
        bottomBar_->hide();
        bottomBar_->deleteLater();
        bottomBar_ = nullptr;
    }
    if (barActions_.empty()) return;
    QPointer<SalesOrdersDetailPage> self(this);
    std::vector<QWidget*> buttons;
    const std::size_t count = barActions_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Action action = barActions_[i];
        // two buttons: the first outlined; one alone is filled
        const bool outlined = count > 1 && i == 0;
        buttons.push_back(saleDetailBarButton(
            salesDetailActionText(action), outlined,
            [self, action] {
                if (self) self->run(action);
            },
            40));
    }
    bottomBar_ = saleDetailBottomBar(buttons, 12);
    column_->addWidget(bottomBar_);
}

void SalesOrdersDetailPage::renderContent(const SalesDetailState& state) {
    const bool showTax = saleDetailShowsTax();
    QPointer<SalesOrdersDetailPage> self(this);
    const int tab = tabs_ ? tabs_->currentIndex() : 0;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget;
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(12, 12, 12, 0);
    headerColumn->addWidget(new SaleDetailItemView(SaleItemViewModel::fromSaleRecord(*state.data->form)));
    column->addWidget(header);

    tabs_ = saleDetailTabs(QStringLiteral("Sales order tabs"), state.relationList.size());
    column->addWidget(tabs_, 0, Qt::AlignLeft);
    details_ = new SalesOrdersDetailView(*state.data, state.customerCustomFields,
                                         {.showTax = showTax, .onCall = [self](QString phone) {
                                              if (self) (void)saleDetailCall(self, std::move(phone));
                                          }});
    relations_ = new RelationListView(state.relationList);
    column->addWidget(saleDetailTabPages(tabs_, details_, relations_, tab), 1);

    saleDetailSwapContent(stack_, content_, content);
}

void SalesOrdersDetailPage::run(SalesDetailAction action) {
    switch (action) {
        case Action::share:
            bloc_->add(SalesDetailShareEvent{});
            return;
        case Action::print:
            bloc_->add(SalesDetailPrintEvent{});
            return;
        case Action::voidOrder:
            (void)onVoided();
            return;
        case Action::destroy:
            (void)onDelete();
            return;
        case Action::revokeApproval:
            bloc_->add(SalesDetailReviewEvent{false});
            return;
        case Action::close:
            bloc_->add(SalesDetailSwitchEvent{false});
            return;
        case Action::approve:
            bloc_->add(SalesDetailReviewEvent{true});
            return;
        case Action::open:
            bloc_->add(SalesDetailSwitchEvent{true});
            return;
        case Action::createDelivery:
            (void)onGenDelivery();
            return;
        case Action::createInvoice:
            (void)onGenInvoice();
            return;
    }
}

void SalesOrdersDetailPage::editSalesOrders() {
    const auto& data = bloc_->state().data;
    if (!data) return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    SalesOrdersCreationRouteArgs args;
    args.param.panel = salesOrdersEditingOf(*data);
    auto pushing = navigator->push(erpRoute(kSalesOrdersCreationRouteName, std::move(args)));
    (void)pushing;
}

QCoro::Task<> SalesOrdersDetailPage::onVoided() {
    QPointer<SalesOrdersDetailPage> self(this);
    co_await QCoro::sleepFor(params_.voidDelay);
    if (!self) co_return;
    auto asking = SaleOrderInvalidTipDialog::show();
    const auto answer = co_await std::move(asking);
    if (!self || !answer || answer->isLeft()) co_return;
    self->bloc_->add(SalesDetailInvalidEvent{answer->right()});
}

QCoro::Task<> SalesOrdersDetailPage::onDelete() {
    QPointer<SalesOrdersDetailPage> self(this);
    const core_module::S s;
    // one mis-tap must not delete the order for good
    const core_module::PavuConfirmDialog question{.title = s.tip(), .content = s.confirm_delete()};
    const auto confirmed = co_await question.show(window());
    if (!self || confirmed != std::optional<bool>(true)) co_return;
    self->bloc_->add(SalesDetailDestroyEvent{});
}

QCoro::Task<> SalesOrdersDetailPage::onGenDelivery() {
    QPointer<SalesOrdersDetailPage> self(this);
    auto building = saleDetailBuild<SaleDetailInfoEntity>(
        [id = id_](zq_http_kit::ApiService& api) { return saleOrderBuildOutbound(api, id); },
        DocumentModule::salesOrder);
    auto built = co_await std::move(building);
    if (!self || !built) co_return;
    DeliveryCreationRouteArgs args;
    args.association = std::move(*built);
    if (args.association.form) {
        const auto& loaded = self->bloc_->state().data;
        args.association.form->peopleData = loaded && loaded->form ? loaded->form->peopleData : std::nullopt;
    }
    saleDetailPush(erpRoute(kDeliveryCreationRouteName, std::move(args)));
}

QCoro::Task<> SalesOrdersDetailPage::onGenInvoice() {
    QPointer<SalesOrdersDetailPage> self(this);
    auto building = saleDetailBuild<InvoiceInfoEntity>(
        [id = id_](zq_http_kit::ApiService& api) { return saleOrderBuildInvoice(api, id); },
        DocumentModule::salesOrder);
    auto built = co_await std::move(building);
    if (!self || !built) co_return;
    InvoiceEditRouteArgs args;
    args.fromOrder = std::move(*built);
    saleDetailPush(erpRoute(kInvoiceEditRouteName, std::move(args)));
}

}  // namespace erp_module
