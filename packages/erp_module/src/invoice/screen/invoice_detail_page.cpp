#include "erp_module/src/invoice/screen/invoice_detail_page.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/labels.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/invoice/api/erp_invoice_api.h"
#include "erp_module/src/invoice/bloc/invoice_detail_bloc.h"
#include "erp_module/src/invoice/screen/invoice_detail_view.h"
#include "erp_module/src/invoice/screen/invoice_edit_route.h"
#include "erp_module/src/pdf/document_print_data.h"
#include "erp_module/src/receipt/receive_payment_edit_route.h"
#include "erp_module/src/route/erp_route_args.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/widget/relation_list_view.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/sales_document/widget/sale_order_invalid_tip_dialog.h"
#include "erp_module/src/ui/pavu_message_dialog.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr const char* kInvoicePrintModule = "sale_order_invoice";
constexpr int kInvoiceBarButtonHeight = 46;

struct InvoiceDetailActionLook {
    const char* icon;
    bool destructive;
};

InvoiceDetailActionLook invoiceDetailLookOf(InvoiceDetailAction action) {
    switch (action) {
        case InvoiceDetailAction::share:
            return {"images/ic_share.svg", false};
        case InvoiceDetailAction::print:
            return {"images/printer.svg", false};
        case InvoiceDetailAction::revokeApproval:
            return {"images/arrow_arc_left.svg", false};
        case InvoiceDetailAction::voidInvoice:
            return {"images/prohibit.svg", false};
        case InvoiceDetailAction::destroy:
            return {"images/trash.svg", true};
        default:
            break;
    }
    return {"", false};
}

void invoiceDetailAddIf(std::vector<InvoiceDetailAction>& list, const InvoiceDetailPermission& has,
                        const char* code, InvoiceDetailAction action) {
    if (has(QString::fromLatin1(code))) list.push_back(action);
}

std::optional<int64_t> invoiceDetailField(const InvoiceDetailState& state,
                                          std::optional<int64_t> InvoiceInfoFormEntity::*field) {
    if (state.loading || !state.data || !state.data->form) return std::nullopt;
    return (*state.data->form).*field;
}

}  // namespace

InvoiceDetailOffer invoiceDetailOffer(std::optional<int64_t> orderStatus,
                                      std::optional<int64_t> etimsPushStatus, bool showEtims,
                                      const InvoiceDetailPermission& has) {
    InvoiceDetailOffer offer;
    if (!orderStatus) return offer;
    switch (*orderStatus) {
        case kInvoicePendingApproval:
            offer.edit = has(QStringLiteral("sellInv_edit"));
            offer.menu = {InvoiceDetailAction::share};
            invoiceDetailAddIf(offer.menu, has, "sellInv_print", InvoiceDetailAction::print);
            invoiceDetailAddIf(offer.menu, has, "sellInv_void", InvoiceDetailAction::voidInvoice);
            invoiceDetailAddIf(offer.menu, has, "sellInv_destroy", InvoiceDetailAction::destroy);
            invoiceDetailAddIf(offer.bar, has, "sellInv_examine", InvoiceDetailAction::approve);
            break;
        case kInvoiceApproved: {
            offer.menu = {InvoiceDetailAction::share};
            invoiceDetailAddIf(offer.menu, has, "sellInv_print", InvoiceDetailAction::print);
            invoiceDetailAddIf(offer.menu, has, "sellInv_reverse", InvoiceDetailAction::revokeApproval);
            invoiceDetailAddIf(offer.menu, has, "sellInv_void", InvoiceDetailAction::voidInvoice);
            const bool pushable =
                etimsPushStatus == kInvoiceEtimsNotPushed || etimsPushStatus == kInvoiceEtimsFailed;
            if (pushable && showEtims) offer.bar.push_back(InvoiceDetailAction::pushEtims);
            invoiceDetailAddIf(offer.bar, has, "imy_add", InvoiceDetailAction::receivePayment);
            break;
        }
        case kInvoiceVoided:
            offer.menu = {InvoiceDetailAction::share};
            invoiceDetailAddIf(offer.menu, has, "sellInv_print", InvoiceDetailAction::print);
            invoiceDetailAddIf(offer.menu, has, "sellInv_destroy", InvoiceDetailAction::destroy);
            break;
        default:
            return offer;
    }
    offer.menuShown = true;
    return offer;
}

QString invoiceDetailActionText(InvoiceDetailAction action) {
    const core_module::S s;
    switch (action) {
        case InvoiceDetailAction::share:
            return s.share();
        case InvoiceDetailAction::print:
            return s.print_t();
        case InvoiceDetailAction::revokeApproval:
            return s.revoke_approval();
        case InvoiceDetailAction::voidInvoice:
            return s.void_t();
        case InvoiceDetailAction::destroy:
            return s.delete_();
        case InvoiceDetailAction::approve:
            return s.approve();
        case InvoiceDetailAction::pushEtims:
            return s.push_to_etims();
        case InvoiceDetailAction::receivePayment:
            break;
    }
    return s.gen_payment();
}

std::optional<InvoiceReversalTip> invoiceReversalTip(std::optional<int64_t> etimsPushStatus) {
    const core_module::S s;
    if (etimsPushStatus == kInvoiceEtimsSubmitting)
        return InvoiceReversalTip{
            s.invoice_reverse_tip_push_title(),
            s.invoice_reverse_tip_push_desc(),
            {s.invoice_reverse_tip_push_action1(), s.invoice_reverse_tip_push_action2()}};
    if (etimsPushStatus == kInvoiceEtimsCompleted)
        return InvoiceReversalTip{
            s.invoice_reverse_tip_complete_title(),
            s.invoice_reverse_tip_complete_desc(),
            {s.invoice_reverse_tip_complete_action1(), s.invoice_reverse_tip_complete_action2()}};
    return std::nullopt;
}

InvoiceDetailPage::InvoiceDetailPage(int64_t id, Params params, QWidget* parent)
    : QWidget(parent), id_(id), params_(std::move(params)), bloc_(std::make_unique<InvoiceDetailBloc>(id)) {
    setObjectName(QStringLiteral("InvoiceDetailPage"));
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    appBar_ = new core_module::PavuAppBar({.title = core_module::S::current().invoice_t()});
    column_->addWidget(appBar_);
    stack_ = new QStackedWidget;
    loading_ = saleDetailCentred(new core_module::LoadingIndicator);
    stack_->addWidget(loading_);
    column_->addWidget(stack_, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));

    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const InvoiceDetailState& state) { render(state); });
}

// The bloc goes with the page, and with it the refresh subscription.
InvoiceDetailPage::~InvoiceDetailPage() {
    states_.cancel();
    bloc_->close();
}

QWidget* InvoiceDetailPage::body() const {
    return stack_->currentWidget();
}

bool InvoiceDetailPage::has(const QString& code) const {
    return params_.permission ? params_.permission(code) : saleDetailUserHas(code);
}

bool InvoiceDetailPage::showsState(const InvoiceDetailState& state) const {
    return shown_ && *shown_ == state;
}

void InvoiceDetailPage::render(const InvoiceDetailState& state) {
    shown_ = std::make_shared<const InvoiceDetailState>(state);
    renderAppBar(state);
    if (state.loading) {
        stack_->setCurrentWidget(loading_);
        if (bottomBar_) {
            column_->removeWidget(bottomBar_);
            bottomBar_->hide();
            bottomBar_->deleteLater();
            bottomBar_ = nullptr;
        }
        return;
    }
    renderContent(state);
    renderBottomBar(state);
}

void InvoiceDetailPage::renderAppBar(const InvoiceDetailState& state) {
    // the rights are read again at every build
    offer_ = invoiceDetailOffer(invoiceDetailField(state, &InvoiceInfoFormEntity::orderStatus),
                                invoiceDetailField(state, &InvoiceInfoFormEntity::etimsPushStatus),
                                state.showEtims, [this](const QString& code) { return has(code); });
    QList<QWidget*> actions;
    QPointer<InvoiceDetailPage> self(this);
    edit_ = nullptr;
    menu_ = nullptr;
    if (offer_.edit) {
        edit_ = new core_module::PavuActionIcon(QStringLiteral("images/edit.svg"), {.onTap = [self] {
                                                    if (self) self->edit();
                                                }});
        if (auto* area = edit_->findChild<zu_devora_zar::SingleGestureDetector*>())
            area->setAccessibleName(core_module::S::current().edit());
        actions << edit_;
    }
    if (offer_.menuShown) {
        menu_ = saleDetailMoreMenu([self]() -> std::vector<SaleDetailMenuItem> {
            return self ? self->menuItems() : std::vector<SaleDetailMenuItem>{};
        });
        actions << menu_;
    }
    auto* bar =
        new core_module::PavuAppBar({.title = core_module::S::current().invoice_t(), .actions = actions});
    delete column_->replaceWidget(appBar_, bar);
    appBar_->hide();
    appBar_->deleteLater();
    appBar_ = bar;
}

std::vector<SaleDetailMenuItem> InvoiceDetailPage::menuItems() {
    std::vector<SaleDetailMenuItem> items;
    QPointer<InvoiceDetailPage> self(this);
    for (const InvoiceDetailAction action : offer_.menu) {
        const auto look = invoiceDetailLookOf(action);
        items.push_back({.text = invoiceDetailActionText(action),
                         .icon = QString::fromLatin1(look.icon),
                         .destructive = look.destructive,
                         .run = [self, action] {
                             if (self) self->run(action);
                         }});
    }
    return items;
}

void InvoiceDetailPage::renderContent(const InvoiceDetailState& state) {
    const bool showTax = saleDetailShowsTax();
    QPointer<InvoiceDetailPage> self(this);
    const int tab = tabs_ ? tabs_->currentIndex() : 0;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(0);
    header_ = nullptr;
    tabs_ = nullptr;
    details_ = nullptr;
    relations_ = nullptr;
    if (state.data && state.data->form) {
        header_ = new InvoiceDetailHeaderCard(*state.data->form, [self] {
            if (self) self->openCustomer();
        });
        column->addWidget(header_);
        tabs_ = saleDetailTabs(QStringLiteral("Invoice tabs"), state.relationList.size());
        tabs_->setUsesScrollButtons(true);
        column->addWidget(tabs_, 0, Qt::AlignLeft);
        details_ = new InvoiceDetailTabView(*state.data, {.showEtims = state.showEtims, .showTax = showTax});
        relations_ = new RelationListView(state.relationList);
        column->addWidget(saleDetailTabPages(tabs_, details_, relations_, tab), 1);
    } else {
        column->addStretch(1);
    }
    saleDetailSwapContent(stack_, content_, content);
}

void InvoiceDetailPage::renderBottomBar(const InvoiceDetailState&) {
    if (bottomBar_) {
        column_->removeWidget(bottomBar_);
        bottomBar_->hide();
        bottomBar_->deleteLater();
    }
    QPointer<InvoiceDetailPage> self(this);
    std::vector<QWidget*> buttons;
    for (const InvoiceDetailAction action : offer_.bar)
        buttons.push_back(saleDetailBarButton(
            invoiceDetailActionText(action), action == InvoiceDetailAction::pushEtims,
            [self, action] {
                if (self) self->run(action);
            },
            kInvoiceBarButtonHeight));
    // with no button the bar stays, empty
    bottomBar_ = saleDetailBottomBar(buttons, 8);
    column_->addWidget(bottomBar_);
}

QWidget* InvoiceDetailPage::barButton(InvoiceDetailAction action) const {
    if (!bottomBar_) return nullptr;
    for (auto* button : bottomBar_->findChildren<QWidget*>(QStringLiteral("salesDetailBarButton")))
        if (button->accessibleName() == invoiceDetailActionText(action)) return button;
    return nullptr;
}

void InvoiceDetailPage::run(InvoiceDetailAction action) {
    switch (action) {
        case InvoiceDetailAction::share:
            printOrShare(true);
            return;
        case InvoiceDetailAction::print:
            printOrShare(false);
            return;
        case InvoiceDetailAction::revokeApproval:
            if (reversalAllowed()) bloc_->add(InvoiceDetailRevokeApproval{});
            return;
        case InvoiceDetailAction::voidInvoice:
            if (reversalAllowed()) askVoidReason();
            return;
        case InvoiceDetailAction::destroy:
            (void)onDelete();
            return;
        case InvoiceDetailAction::approve:
            bloc_->add(InvoiceDetailApproved{});
            return;
        case InvoiceDetailAction::pushEtims:
            bloc_->add(InvoiceDetailPushEtims{});
            return;
        case InvoiceDetailAction::receivePayment:
            (void)onGenPayment();
            return;
    }
}

bool InvoiceDetailPage::reversalAllowed() {
    const auto& data = bloc_->state().data;
    const auto status = data && data->form ? data->form->etimsPushStatus : std::nullopt;
    auto tip = invoiceReversalTip(status);
    if (!tip) return true;
    // after the current frame, as the menu that asked has gone
    QTimer::singleShot(0, this, [shown = std::move(*tip)] {
        PavuMessageDialog::show(shown.title, shown.description, shown.points);
    });
    return false;
}

void InvoiceDetailPage::askVoidReason() {
    QTimer::singleShot(0, this, [this] { (void)onVoid(); });
}

void InvoiceDetailPage::edit() {
    const auto& data = bloc_->state().data;
    if (!data || !data->form || !data->form->id) return;
    InvoiceEditRouteArgs args;
    args.editId = data->form->id;
    saleDetailPush(erpRoute(kInvoiceEditRouteName, std::move(args)));
}

void InvoiceDetailPage::openCustomer() {
    const auto& data = bloc_->state().data;
    if (!data || !data->form || !data->form->customerId) return;
    saleDetailPush(customerDetailRoute(*data->form->customerId));
}

void InvoiceDetailPage::printOrShare(bool share) {
    auto map = documentPrintData(bloc_->state().data);
    if (map.isLeft()) {
        core_module::showToast(QString::fromUtf8(map.left().what()));
        return;
    }
    const PrintPdfHelper helper(params_.pdf);
    if (share) {
        auto sharing = helper.share(std::move(map.right()), kInvoicePrintModule);
        (void)sharing;
    } else {
        auto printing = helper.print(std::move(map.right()), kInvoicePrintModule);
        (void)printing;
    }
}

QCoro::Task<> InvoiceDetailPage::onVoid() {
    QPointer<InvoiceDetailPage> self(this);
    auto asking = SaleOrderInvalidTipDialog::show();
    const auto answer = co_await std::move(asking);
    if (!self || !answer || answer->isLeft()) co_return;
    self->bloc_->add(InvoiceDetailVoid{answer->right()});
}

QCoro::Task<> InvoiceDetailPage::onDelete() {
    QPointer<InvoiceDetailPage> self(this);
    const core_module::S s;
    // one mis-tap in the menu must not delete the invoice
    const core_module::PavuConfirmDialog question{.title = s.tip(), .content = s.confirm_delete()};
    const auto confirmed = co_await question.show(window());
    if (!self || confirmed != std::optional<bool>(true)) co_return;
    self->bloc_->add(InvoiceDetailDelete{});
}

QCoro::Task<> InvoiceDetailPage::onGenPayment() {
    QPointer<InvoiceDetailPage> self(this);
    auto building = saleDetailBuild<ReceivePaymentDetailEntity>(
        [id = id_](zq_http_kit::ApiService& api) { return saleOrderInvoiceBuild(api, {id}); },
        DocumentModule::invoice);
    auto built = co_await std::move(building);
    if (!self || !built) co_return;
    ReceivePaymentEditRouteArgs args;
    args.params = ReceivePaymentEditBuildParams{std::move(*built)};
    saleDetailPush(erpRoute(kReceivePaymentEditRouteName, std::move(args)));
}

}  // namespace erp_module
