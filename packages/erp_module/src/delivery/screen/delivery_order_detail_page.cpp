#include "erp_module/src/delivery/screen/delivery_order_detail_page.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/labels.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/delivery/api/erp_delivery_api.h"
#include "erp_module/src/delivery/bloc/delivery_order_detail_bloc.h"
#include "erp_module/src/delivery/screen/delivery_creation_route.h"
#include "erp_module/src/delivery/widget/delivery_order_details_tab.h"
#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/invoice/screen/invoice_edit_route.h"
#include "erp_module/src/pdf/document_print_data.h"
#include "erp_module/src/route/erp_route_args.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/widget/relation_list_view.h"
#include "erp_module/src/sales_document/widget/sale_detail_item_view.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expense_list_bottom_sheet.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace erp_module {

namespace {

using Action = DeliveryDetailAction;

void deliveryDetailAddIf(std::vector<Action>& list, const DeliveryDetailPermission& has, const char* code,
                         Action action) {
    if (has(QString::fromLatin1(code))) list.push_back(action);
}

const char* deliveryDetailIconOf(Action action) {
    switch (action) {
        case Action::share:
            return "images/ic_share.svg";
        case Action::print:
            return "images/printer.svg";
        case Action::destroy:
            return "images/trash.svg";
        case Action::revokeShipment:
            return "images/arrow_arc_left.svg";
        default:
            break;
    }
    return "";
}

// The question before an action that cannot be taken back; none for the others.
std::optional<QString> deliveryDetailQuestionOf(Action action) {
    const core_module::S s;
    switch (action) {
        case Action::destroy:
            return s.confirm_delete();
        case Action::confirmShipment:
            return s.confirm_shipment() + QLatin1Char('?');
        case Action::revokeShipment:
            return s.revoke_shipment() + QLatin1Char('?');
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::vector<DeliveryDetailAction> deliveryDetailMenuActions(std::optional<bool> shipped,
                                                            const DeliveryDetailPermission& has) {
    std::vector<Action> list;
    if (!shipped) return list;
    list.push_back(Action::share);
    deliveryDetailAddIf(list, has, "sell_print", Action::print);
    if (*shipped)
        deliveryDetailAddIf(list, has, "sell_reverse", Action::revokeShipment);
    else
        deliveryDetailAddIf(list, has, "sell_destroy", Action::destroy);
    return list;
}

std::optional<DeliveryDetailAction> deliveryDetailBarAction(std::optional<bool> shipped,
                                                            const DeliveryDetailPermission& has) {
    if (!shipped) return std::nullopt;
    if (*shipped) return has(QStringLiteral("imy_add")) ? std::optional(Action::createInvoice) : std::nullopt;
    return has(QStringLiteral("sell_examine")) ? std::optional(Action::confirmShipment) : std::nullopt;
}

bool deliveryDetailCanEdit(std::optional<bool> shipped, const DeliveryDetailPermission& has) {
    return shipped == std::optional<bool>(false) && has(QStringLiteral("sell_edit"));
}

QString deliveryDetailActionText(DeliveryDetailAction action) {
    const core_module::S s;
    switch (action) {
        case Action::edit:
            return s.edit();
        case Action::share:
            return s.share();
        case Action::print:
            return s.print_t();
        case Action::destroy:
            return s.delete_();
        case Action::revokeShipment:
            return s.revoke_shipment();
        case Action::confirmShipment:
            return s.confirm_shipment();
        case Action::createInvoice:
            break;
    }
    return s.gen_invoice();
}

DeliveryOrderDetailPage::DeliveryOrderDetailPage(int64_t id, Params params, QWidget* parent)
    : QWidget(parent),
      id_(id),
      params_(std::move(params)),
      bloc_(std::make_unique<DeliveryOrderDetailBloc>(id)) {
    setObjectName(QStringLiteral("DeliveryOrderDetailPage"));
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    appBar_ = new core_module::PavuAppBar({.title = core_module::S::current().delivery_order_detail_title()});
    column_->addWidget(appBar_);
    stack_ = new QStackedWidget;
    loading_ = saleDetailCentred(new core_module::LoadingIndicator);
    stack_->addWidget(loading_);
    QPointer<DeliveryOrderDetailPage> self(this);
    failed_ = saleDetailCentred(new core_module::ErrorRetryWidget([self] {
        if (!self) return;
        self->bloc_->add(DeliveryOrderDetailLoadData{});
        self->bloc_->add(DeliveryOrderDetailLoadRelationList{});
    }));
    stack_->addWidget(failed_);
    column_->addWidget(stack_, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));

    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const DeliveryOrderDetailState& state) { render(state); });
}

// The bloc goes with the page: a later edit event must not reload, or recover, a page that is gone.
DeliveryOrderDetailPage::~DeliveryOrderDetailPage() {
    states_.cancel();
    bloc_->close();
}

QWidget* DeliveryOrderDetailPage::body() const {
    return stack_->currentWidget();
}

bool DeliveryOrderDetailPage::has(const QString& code) const {
    return params_.permission ? params_.permission(code) : saleDetailUserHas(code);
}

void DeliveryOrderDetailPage::render(const DeliveryOrderDetailState& state) {
    const SaleRecordEntity* form = state.form();
    renderActions(!state.loading && form ? form->examine : std::nullopt);
    if (state.loading) {
        stack_->setCurrentWidget(loading_);
        return;
    }
    if (!form) {
        stack_->setCurrentWidget(failed_);  // nothing loaded and nothing loading: only a retry helps
        return;
    }
    renderContent(state);
}

void DeliveryOrderDetailPage::renderActions(std::optional<bool> shipped) {
    if (actionsBuilt_ && shipped == shownShipped_) return;
    actionsBuilt_ = true;
    shownShipped_ = shipped;
    const auto permission = [this](const QString& code) { return has(code); };
    menuActions_ = deliveryDetailMenuActions(shipped, permission);
    barAction_ = deliveryDetailBarAction(shipped, permission);

    QList<QWidget*> actions;
    QPointer<DeliveryOrderDetailPage> self(this);
    edit_ = nullptr;
    if (deliveryDetailCanEdit(shipped, permission)) {
        edit_ = new core_module::PavuActionIcon(QStringLiteral("images/ic_eidt.svg"), {.onTap = [self] {
                                                    if (self) self->run(Action::edit);
                                                }});
        if (auto* area = edit_->findChild<zu_devora_zar::SingleGestureDetector*>())
            area->setAccessibleName(core_module::S::current().edit());
        actions << edit_;
    }
    menu_ = nullptr;
    if (!menuActions_.empty()) {
        menu_ = saleDetailMoreMenu([self]() -> std::vector<SaleDetailMenuItem> {
            return self ? self->menuItems() : std::vector<SaleDetailMenuItem>{};
        });
        actions << menu_;
    }
    auto* bar = new core_module::PavuAppBar(
        {.title = core_module::S::current().delivery_order_detail_title(), .actions = actions});
    delete column_->replaceWidget(appBar_, bar);
    appBar_->hide();
    appBar_->deleteLater();
    appBar_ = bar;
    rebuildBottomBar();
}

std::vector<SaleDetailMenuItem> DeliveryOrderDetailPage::menuItems() {
    std::vector<SaleDetailMenuItem> items;
    QPointer<DeliveryOrderDetailPage> self(this);
    for (const Action action : menuActions_)
        items.push_back({.text = deliveryDetailActionText(action),
                         .icon = QString::fromLatin1(deliveryDetailIconOf(action)),
                         .destructive = action == Action::destroy,
                         .run = [self, action] {
                             if (self) self->run(action);
                         }});
    return items;
}

void DeliveryOrderDetailPage::rebuildBottomBar() {
    if (bottomBar_) {
        column_->removeWidget(bottomBar_);
        bottomBar_->hide();
        bottomBar_->deleteLater();
        bottomBar_ = nullptr;
        bottomButton_ = nullptr;
    }
    if (!barAction_) return;
    QPointer<DeliveryOrderDetailPage> self(this);
    const Action action = *barAction_;
    bottomButton_ = saleDetailBarButton(
        deliveryDetailActionText(action), false,
        [self, action] {
            if (self) self->run(action);
        },
        40);
    bottomButton_->setObjectName(action == Action::createInvoice ? QStringLiteral("gen_invoice")
                                                                 : QStringLiteral("confirm_shipment"));
    bottomBar_ = saleDetailBottomBar({bottomButton_}, 12);
    column_->addWidget(bottomBar_);
}

void DeliveryOrderDetailPage::renderContent(const DeliveryOrderDetailState& state) {
    const bool showTax = saleDetailShowsTax();
    QPointer<DeliveryOrderDetailPage> self(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* headerBox = new QWidget;
    auto* headerColumn = new QVBoxLayout(headerBox);
    headerColumn->setContentsMargins(12, 12, 12, 0);
    header_ = new SaleDetailItemView(SaleItemViewModel::fromSaleRecord(*state.form()));
    headerColumn->addWidget(header_);
    column->addWidget(headerBox);

    tabs_ = saleDetailTabs(QStringLiteral("Delivery order tabs"), state.relationList.size());
    column->addWidget(tabs_, 0, Qt::AlignLeft);
    details_ = new DeliveryOrderDetailsTab(state.data, state.customerCustomFields,
                                           {.showTax = showTax,
                                            .onCall =
                                                [self](QString phone) {
                                                    if (self) (void)saleDetailCall(self, std::move(phone));
                                                },
                                            .onCostTap =
                                                [self] {
                                                    if (self) self->showExpenses();
                                                }});
    relations_ = new RelationListView(state.relationList);
    column->addWidget(saleDetailTabPages(tabs_, details_, relations_, tab_), 1);
    QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { tab_ = index; });

    saleDetailSwapContent(stack_, content_, content);
}

void DeliveryOrderDetailPage::run(DeliveryDetailAction action) {
    switch (action) {
        case Action::edit:
            edit();
            return;
        case Action::share:
        case Action::print:
            sendDocument(action == Action::print);
            return;
        case Action::destroy:
        case Action::revokeShipment:
        case Action::confirmShipment:
            (void)askThenRun(action);
            return;
        case Action::createInvoice:
            (void)onGenInvoice();
            return;
    }
}

void DeliveryOrderDetailPage::edit() {
    DeliveryCreationRouteArgs args;
    args.editId = id_;
    saleDetailPush(erpRoute(kDeliveryCreationRouteName, std::move(args)));
}

void DeliveryOrderDetailPage::sendDocument(bool print) {
    const auto& data = bloc_->state().data;
    auto map = documentPrintData(data);
    if (map.isLeft()) {
        core_module::showToast(QString::fromUtf8(map.left().what()));
        return;
    }
    const auto customer = data && data->form ? data->form->customerData : std::nullopt;
    Json document = PrintPdfHelper::withPartyData(std::move(map.right()), customer, std::nullopt);
    const PrintPdfHelper helper(params_.pdf);
    // both report their own failures
    if (print)
        (void)helper.print(std::move(document), kDeliveryOrderPrintModule);
    else
        (void)helper.share(std::move(document), kDeliveryOrderPrintModule);
}

void DeliveryOrderDetailPage::showExpenses() {
    const auto& data = bloc_->state().data;
    TransferStockExpenseListBottomSheet::Params sheet;
    sheet.costs = data && data->cost ? *data->cost : std::vector<TransferStockOrderDetailCost>{};
    sheet.currencyLabel = config_module::Config::symbol().currencySymbol;
    (void)TransferStockExpenseListBottomSheet::show(std::move(sheet));
}

QCoro::Task<> DeliveryOrderDetailPage::askThenRun(DeliveryDetailAction action) {
    QPointer<DeliveryOrderDetailPage> self(this);
    const core_module::S s;
    // one mis-tap must not delete the order, take its goods out of stock or undo a shipment
    const core_module::PavuConfirmDialog question{
        .title = s.tip(), .content = deliveryDetailQuestionOf(action).value_or(QString())};
    auto asking = question.show(window());
    const auto confirmed = co_await std::move(asking);
    if (!self || confirmed != std::optional<bool>(true)) co_return;
    switch (action) {
        case Action::destroy:
            self->bloc_->add(DeliveryOrderDetailDelete{});
            break;
        case Action::revokeShipment:
            self->bloc_->add(DeliveryOrderDetailRevoke{});
            break;
        case Action::confirmShipment:
            self->bloc_->add(DeliveryOrderDetailShip{});
            break;
        default:
            break;
    }
}

QCoro::Task<> DeliveryOrderDetailPage::onGenInvoice() {
    QPointer<DeliveryOrderDetailPage> self(this);
    auto building = saleDetailBuild<InvoiceInfoEntity>(
        [id = id_](zq_http_kit::ApiService& api) { return saleOutboundOrderBuild(api, id); },
        DocumentModule::deliveryOrder);
    auto built = co_await std::move(building);
    if (!self || !built) co_return;
    InvoiceEditRouteArgs args;
    args.fromOrder = std::move(*built);
    saleDetailPush(erpRoute(kInvoiceEditRouteName, std::move(args)));
}

}  // namespace erp_module
