#include "erp_module/src/receipt/screen/receive_payment_detail_page.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/labels.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/pdf/document_print_data.h"
#include "erp_module/src/receipt/bloc/receive_payment_detail_bloc.h"
#include "erp_module/src/receipt/receive_payment_edit_route.h"
#include "erp_module/src/receipt/widget/receive_payment_detail_views.h"
#include "erp_module/src/route/erp_route_args.h"
#include "erp_module/src/sales_document/widget/relation_list_view.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/sales_document/widget/sale_order_invalid_tip_dialog.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr const char* kReceiptPrintModule = "receipt_order";
constexpr int kReceiptBarButtonHeight = 46;

struct ReceiptDetailActionLook {
    const char* icon;
    bool destructive;
};

ReceiptDetailActionLook receiptDetailLookOf(ReceivePaymentDetailAction action) {
    switch (action) {
        case ReceivePaymentDetailAction::share:
            return {"images/ic_share.svg", false};
        case ReceivePaymentDetailAction::print:
            return {"images/printer.svg", false};
        case ReceivePaymentDetailAction::voidReceipt:
            return {"images/prohibit.svg", false};
        case ReceivePaymentDetailAction::destroy:
            return {"images/trash.svg", true};
        case ReceivePaymentDetailAction::revokeApproval:
            return {"images/arrow_arc_left.svg", false};
        default:
            break;
    }
    return {"", false};
}

void receiptDetailAddIf(std::vector<ReceivePaymentDetailAction>& list,
                        const ReceivePaymentDetailPermission& has, const char* code,
                        ReceivePaymentDetailAction action) {
    if (has(QString::fromLatin1(code))) list.push_back(action);
}

}  // namespace

ReceivePaymentDetailOffer receivePaymentDetailOffer(std::optional<int64_t> orderStatus,
                                                    const ReceivePaymentDetailPermission& has) {
    using A = ReceivePaymentDetailAction;
    ReceivePaymentDetailOffer offer;
    if (!orderStatus) return offer;
    switch (*orderStatus) {
        case kReceiptDraft:
        case kReceiptPendingApproval:
        case kReceiptRejected:
            offer.edit = has(QStringLiteral("imy_edit"));
            offer.menu = {A::share};
            receiptDetailAddIf(offer.menu, has, "imy_print", A::print);
            receiptDetailAddIf(offer.menu, has, "imy_void", A::voidReceipt);
            receiptDetailAddIf(offer.menu, has, "imy_destroy", A::destroy);
            offer.menuShown = true;
            if (*orderStatus == kReceiptPendingApproval) {
                // the strip stays even without either right
                offer.barShown = true;
                receiptDetailAddIf(offer.bar, has, "imy_rejected", A::reject);
                receiptDetailAddIf(offer.bar, has, "imy_examine", A::approve);
            } else {
                receiptDetailAddIf(offer.bar, has, "imy_submitApproval", A::submit);
                offer.barShown = !offer.bar.empty();
            }
            break;
        case kReceiptApproved:
            offer.menu = {A::share};
            receiptDetailAddIf(offer.menu, has, "imy_print", A::print);
            receiptDetailAddIf(offer.menu, has, "imy_void", A::voidReceipt);
            receiptDetailAddIf(offer.menu, has, "imy_reverse", A::revokeApproval);
            offer.menuShown = true;
            break;
        default:
            break;
    }
    return offer;
}

QString receivePaymentDetailActionText(ReceivePaymentDetailAction action) {
    const core_module::S s;
    switch (action) {
        case ReceivePaymentDetailAction::share:
            return s.share();
        case ReceivePaymentDetailAction::print:
            return s.print_t();
        case ReceivePaymentDetailAction::voidReceipt:
            return s.void_t();
        case ReceivePaymentDetailAction::destroy:
            return s.delete_();
        case ReceivePaymentDetailAction::revokeApproval:
            return s.revoke_approval();
        case ReceivePaymentDetailAction::submit:
            return s.submit_t();
        case ReceivePaymentDetailAction::reject:
            return s.reject();
        case ReceivePaymentDetailAction::approve:
            break;
    }
    return s.approve();
}

core_module::Either<std::runtime_error, zq_json_kit::Json> receivePaymentPrintData(
    const std::optional<ReceivePaymentDetailEntity>& data) {
    auto map = documentPrintData(data);
    if (map.isLeft()) return core_module::Left<std::runtime_error>{std::runtime_error(map.left().what())};
    return core_module::Right<zq_json_kit::Json>{
        PrintPdfHelper::withPartyData(std::move(map.right()), std::nullopt, std::nullopt)};
}

ReceivePaymentDetailPage::ReceivePaymentDetailPage(int64_t id, Params params, QWidget* parent)
    : QWidget(parent),
      id_(id),
      params_(std::move(params)),
      bloc_(std::make_unique<ReceivePaymentDetailBloc>(id)) {
    setObjectName(QStringLiteral("ReceivePaymentDetailPage"));
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    appBar_ = new core_module::PavuAppBar({.title = core_module::S::current().more_receive_payment()});
    column_->addWidget(appBar_);
    stack_ = new QStackedWidget;
    loading_ = saleDetailCentred(new core_module::LoadingIndicator);
    stack_->addWidget(loading_);
    column_->addWidget(stack_, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));

    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const ReceivePaymentDetailState& state) { render(state); });
}

ReceivePaymentDetailPage::~ReceivePaymentDetailPage() {
    states_.cancel();
    bloc_->close();
}

QWidget* ReceivePaymentDetailPage::body() const {
    return stack_->currentWidget();
}

bool ReceivePaymentDetailPage::has(const QString& code) const {
    return params_.permission ? params_.permission(code) : saleDetailUserHas(code);
}

bool ReceivePaymentDetailPage::showsState(const ReceivePaymentDetailState& state) const {
    return shown_ && *shown_ == state;
}

void ReceivePaymentDetailPage::render(const ReceivePaymentDetailState& state) {
    shown_ = std::make_shared<const ReceivePaymentDetailState>(state);
    renderAppBar(state);
    if (!state.loading) renderContent(state);
    stack_->setCurrentWidget(state.loading ? loading_ : content_);
    // the bar follows the last loaded receipt, while loading too
    renderBottomBar();
}

void ReceivePaymentDetailPage::renderAppBar(const ReceivePaymentDetailState& state) {
    // the rights are read again at every build
    const auto* form = state.data && state.data->form ? &*state.data->form : nullptr;
    offer_ = receivePaymentDetailOffer(form ? form->orderStatus : std::nullopt,
                                       [this](const QString& code) { return has(code); });
    QList<QWidget*> actions;
    QPointer<ReceivePaymentDetailPage> self(this);
    edit_ = nullptr;
    menu_ = nullptr;
    if (offer_.edit) {
        edit_ = new core_module::PavuActionIcon(QStringLiteral("images/ic_eidt.svg"), {.onTap = [self] {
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
    auto* bar = new core_module::PavuAppBar(
        {.title = core_module::S::current().more_receive_payment(), .actions = actions});
    delete column_->replaceWidget(appBar_, bar);
    appBar_->hide();
    appBar_->deleteLater();
    appBar_ = bar;
}

std::vector<SaleDetailMenuItem> ReceivePaymentDetailPage::menuItems() {
    std::vector<SaleDetailMenuItem> items;
    QPointer<ReceivePaymentDetailPage> self(this);
    for (const ReceivePaymentDetailAction action : offer_.menu) {
        const auto look = receiptDetailLookOf(action);
        items.push_back({.text = receivePaymentDetailActionText(action),
                         .icon = QString::fromLatin1(look.icon),
                         .destructive = look.destructive,
                         .run = [self, action] {
                             if (self) self->run(action);
                         }});
    }
    return items;
}

void ReceivePaymentDetailPage::renderContent(const ReceivePaymentDetailState& state) {
    QPointer<ReceivePaymentDetailPage> self(this);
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
        header_ = new ReceivePaymentDetailHeader(*state.data->form, [self] {
            if (self) self->openCustomer();
        });
        column->addWidget(header_);
        tabs_ = saleDetailTabs(QStringLiteral("Receive Payment tabs"), state.relationList.size());
        tabs_->setUsesScrollButtons(true);
        column->addWidget(tabs_, 0, Qt::AlignLeft);
        details_ = new ReceivePaymentDetailDetailsTab(*state.data);
        relations_ = new RelationListView(state.relationList);
        column->addWidget(saleDetailTabPages(tabs_, details_, relations_, tab), 1);
    } else {
        column->addStretch(1);
    }
    saleDetailSwapContent(stack_, content_, content);
}

void ReceivePaymentDetailPage::removeBottomBar() {
    if (!bottomBar_) return;
    column_->removeWidget(bottomBar_);
    bottomBar_->hide();
    bottomBar_->deleteLater();
    bottomBar_ = nullptr;
}

void ReceivePaymentDetailPage::renderBottomBar() {
    removeBottomBar();
    if (!offer_.barShown) return;
    QPointer<ReceivePaymentDetailPage> self(this);
    std::vector<QWidget*> buttons;
    for (const ReceivePaymentDetailAction action : offer_.bar)
        buttons.push_back(saleDetailBarButton(
            receivePaymentDetailActionText(action), action == ReceivePaymentDetailAction::reject,
            [self, action] {
                if (self) self->run(action);
            },
            kReceiptBarButtonHeight));
    bottomBar_ = saleDetailBottomBar(buttons, 8);
    column_->addWidget(bottomBar_);
}

QWidget* ReceivePaymentDetailPage::barButton(ReceivePaymentDetailAction action) const {
    if (!bottomBar_) return nullptr;
    for (auto* button : bottomBar_->findChildren<QWidget*>(QStringLiteral("salesDetailBarButton")))
        if (button->accessibleName() == receivePaymentDetailActionText(action)) return button;
    return nullptr;
}

void ReceivePaymentDetailPage::run(ReceivePaymentDetailAction action) {
    const core_module::S s;
    switch (action) {
        case ReceivePaymentDetailAction::share:
            printOrShare(true);
            return;
        case ReceivePaymentDetailAction::print:
            printOrShare(false);
            return;
        case ReceivePaymentDetailAction::voidReceipt:
            // after the current frame, as the menu that asked has gone
            QTimer::singleShot(0, this, [this] { (void)onVoid(); });
            return;
        case ReceivePaymentDetailAction::destroy:
            (void)confirmThen(s.confirm_delete(), action);
            return;
        case ReceivePaymentDetailAction::revokeApproval:
            (void)confirmThen(s.revoke_approval() + QLatin1Char('?'), action);
            return;
        case ReceivePaymentDetailAction::submit:
            bloc_->add(ReceivePaymentDetailSubmit{});
            return;
        case ReceivePaymentDetailAction::reject:
            bloc_->add(ReceivePaymentDetailReject{});
            return;
        case ReceivePaymentDetailAction::approve:
            bloc_->add(ReceivePaymentDetailApprove{});
            return;
    }
}

void ReceivePaymentDetailPage::edit() {
    ReceivePaymentEditRouteArgs args;
    args.params = ReceivePaymentEditDetailParams{id_};
    saleDetailPush(erpRoute(kReceivePaymentEditRouteName, std::move(args)));
}

void ReceivePaymentDetailPage::openCustomer() {
    const auto& data = bloc_->state().data;
    if (!data || !data->form || !data->form->customerId) return;
    saleDetailPush(customerDetailRoute(*data->form->customerId));
}

void ReceivePaymentDetailPage::printOrShare(bool share) {
    auto map = receivePaymentPrintData(bloc_->state().data);
    if (map.isLeft()) {
        core_module::showToast(QString::fromUtf8(map.left().what()));
        return;
    }
    const PrintPdfHelper helper(params_.pdf);
    if (share) {
        auto sharing = helper.share(std::move(map.right()), kReceiptPrintModule);
        (void)sharing;
    } else {
        auto printing = helper.print(std::move(map.right()), kReceiptPrintModule);
        (void)printing;
    }
}

QCoro::Task<> ReceivePaymentDetailPage::onVoid() {
    QPointer<ReceivePaymentDetailPage> self(this);
    auto asking = SaleOrderInvalidTipDialog::show();
    const auto answer = co_await std::move(asking);
    if (!self || !answer || answer->isLeft()) co_return;
    self->bloc_->add(ReceivePaymentDetailDoVoid{answer->right()});
}

QCoro::Task<> ReceivePaymentDetailPage::confirmThen(QString content, ReceivePaymentDetailAction action) {
    QPointer<ReceivePaymentDetailPage> self(this);
    const core_module::PavuConfirmDialog question{.title = core_module::S().tip(),
                                                  .content = std::move(content)};
    auto asking = question.show(window());
    const auto confirmed = co_await std::move(asking);
    if (!self || confirmed != std::optional<bool>(true)) co_return;
    if (action == ReceivePaymentDetailAction::destroy)
        self->bloc_->add(ReceivePaymentDetailDelete{});
    else
        self->bloc_->add(ReceivePaymentDetailRevokeApproval{});
}

}  // namespace erp_module
