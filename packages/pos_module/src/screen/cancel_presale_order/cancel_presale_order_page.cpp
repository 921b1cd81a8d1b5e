/*
 * Asks for confirmation before a pre-sale order is cancelled, and hands the loaded order detail
 * back to the caller on Confirm or nothing on any other close. show() opens the page as a dialog
 * and waits. The page loads the detail by order id, and after each change of state render()
 * replaces its single content widget with either a loading or retry shell or the loaded layout.
 * status_ and orderDetail_ decide which one appears, so both must be set before render() runs. A
 * load counter ties each answer to the load that asked for it.
 */
#include "pos_module/src/screen/cancel_presale_order/cancel_presale_order_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/ui/dialog/order_cancel_info.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"
#include "zq_http_kit/src/api_service.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

constexpr int kPresaleCancelMobileWidth = 337;

// A registered repository wins. Without one, a new instance is built over the registered
// ApiService, so that service is looked up only on this fallback path.
std::shared_ptr<OrderRepository> presaleCancelRepository() {
    if (auto registered = core_module::DI::tryGet<OrderRepository>()) return registered;
    return std::make_shared<OrderRepository>(core_module::DI::get<zq_http_kit::ApiService>());
}

}  // namespace

// ---- the loaded layout

QString CancelPresaleOrderLayout::orderNoText(const data_module::OrderDetailEntity& detail) {
    // A missing form, a missing number and a number of blanks all show as "--". Trimming serves
    // the test only: " A12 " is returned with its spaces.
    if (!detail.form || !detail.form->number) return QStringLiteral("--");
    const QString number = QString::fromStdString(*detail.form->number);
    return number.trimmed().isEmpty() ? QStringLiteral("--") : number;
}

std::optional<QString> CancelPresaleOrderLayout::customerText(const data_module::OrderDetailEntity& detail) {
    // None makes the layout leave out the customer row. A name that is present but empty still
    // comes back as an empty text, so its row is shown.
    if (!detail.form || !detail.form->customerName) return std::nullopt;
    return QString::fromStdString(*detail.form->customerName);
}

QString CancelPresaleOrderLayout::depositPaymentTimeText(const data_module::OrderDetailEntity& detail) {
    // The first settlement with payment stage 0 decides. With stages 1, 0, 0 the second entry is
    // used and the third is never looked at.
    if (detail.settlementList)
        for (const auto& settlement : *detail.settlementList)
            if (settlement.paymentStage == 0) {
                // This leaves the loop, not just the entry: a deposit settlement without a time
                // gives "--" even if a later one has a time.
                if (!settlement.timeSecStr) break;
                return QString::fromStdString(*settlement.timeSecStr);
            }
    return QStringLiteral("--");
}

// Builds the whole content once from the params and has no way to refresh it; for another detail
// the page creates a new layout. Cancel and the header's close share onClose, so both end the same
// way.
CancelPresaleOrderLayout::CancelPresaleOrderLayout(Params params, QWidget* parent) : QWidget(parent) {
    const auto s = pos_module::PosTexts::current();
    const int inset = params.isMobile ? 16 : 24;
    setFixedWidth(params.isMobile ? kPresaleCancelMobileWidth : CancelPresaleOrderPage::kWidth);
    auto* column = core_module::columnLayout(this, {}, 0);
    header_ = new core_module::CommonDialogHeader(s.cancel_pre_sale_order(), {.onClose = params.onClose});
    column->addWidget(header_);

    auto* body = core_module::columnLayout(
        nullptr, {inset, params.isMobile ? 16 : 18, inset, params.isMobile ? 20 : inset}, inset);
    body->addWidget(makeOrderCancelWarning(s.this_action_refunds_the_deposit_and_cancels_the_pre_order()));

    const auto& detail = params.orderDetail;
    QVBoxLayout* rows = nullptr;
    // The call hands back the box's inner layout through rows, so it must come before the first
    // row is added.
    auto* info = makeOrderCancelInfoBox(&rows);
    rows->addWidget(makeOrderCancelInfoRow(s.order_no(), orderNoText(detail), false));
    if (const auto customer = customerText(detail))
        rows->addWidget(makeOrderCancelInfoRow(s.customer(), *customer, false));
    rows->addWidget(makeOrderCancelInfoRow(s.deposit_payment_time(), depositPaymentTimeText(detail), false));
    rows->addWidget(makeOrderCancelDivider());
    // This named copy has to outlive the formatCurrency call, because the string_view passed there
    // points into it. A missing form and a missing amount both end as none.
    const std::optional<std::string> deposit = detail.form ? detail.form->paidDepositAmount : std::nullopt;
    rows->addWidget(makeOrderCancelInfoRow(
        s.deposit_to_refund(),
        core_module::formatCurrency(deposit ? std::optional<std::string_view>(*deposit) : std::nullopt),
        true));
    body->addWidget(info);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    cancel_ = makePosDialogOutlineButton(s.cancel_t(), params.onClose);
    confirm_ = makePosDialogFilledButton(s.confirm_t(), params.onConfirm);
    // Equal stretch factors make the two buttons share the row's width evenly.
    buttons->addWidget(cancel_, 1);
    buttons->addWidget(confirm_, 1);
    body->addLayout(buttons);
    // The body was created without a parent. Adding it to the column gives it an owner and makes
    // this widget the parent of the widgets placed in it.
    column->addLayout(body);
}

// ---- the page

CancelPresaleOrderPage::CancelPresaleOrderPage(int64_t orderId, OnClose onClose, QWidget* parent)
    : core_module::BasePageState(parent),
      orderId_(orderId),
      onClose_(std::move(onClose)),
      repository_(presaleCancelRepository()) {
    // the dialog layer gives its content the whole window: the box is centred on it
    box_ = new QWidget;
    core_module::styleWhiteCard(*box_, QStringLiteral("cancelPresaleOrderBox"), 8);
    // Has to exist before the first load, because render() adds the content to it.
    boxLayout_ = new QVBoxLayout(box_);
    boxLayout_->setContentsMargins(0, 0, 0, 0);
    auto* surface = new QVBoxLayout(this);
    surface->setContentsMargins(0, 0, 0, 0);
    // The stretches above and below take up equal spare height, which keeps the box in the
    // vertical middle whatever the height of its content.
    surface->addStretch(1);
    surface->addWidget(box_, 0, Qt::AlignHCenter);
    surface->addStretch(1);
    // Comes before the load, which runs at once up to its first wait. The loading shell is
    // therefore already in place when the constructor returns.
    initState();
    (void)loadOrderDetail();
}

CancelPresaleOrderPage::~CancelPresaleOrderPage() {
    dispose();
}

QCoro::Task<std::optional<data_module::OrderDetailEntity>> CancelPresaleOrderPage::show(int64_t orderId) {
    // Shared between this coroutine and the page's close callback, so the result stays readable
    // after the dialog and its callback are gone. It starts empty, which is also the answer for a
    // dismissed dialog.
    auto confirmed = std::make_shared<std::optional<data_module::OrderDetailEntity>>();
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([orderId, confirmed] {
        return new CancelPresaleOrderPage(
            orderId, [confirmed](std::optional<data_module::OrderDetailEntity> detail) {
                *confirmed = std::move(detail);
                // The detail is stored before the pop, since the pop ends the dialog that show()
                // waits for, and show() reads the result right after.
                if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
                    navigator->pop(std::nullopt, true);
            });
    });
    (void)co_await std::move(shown);
    // a close by a tap outside leaves it empty
    co_return *confirmed;
}

void CancelPresaleOrderPage::setOrderId(int64_t orderId) {
    // The same id keeps the current content and any running load. A different id starts a new
    // load, which also outdates an answer still on its way for the old id.
    if (orderId == orderId_) return;
    orderId_ = orderId;
    (void)loadOrderDetail();
}

QCoro::Task<> CancelPresaleOrderPage::loadOrderDetail() {
    // The widget can be deleted while the request is running. The guarded pointer then turns null,
    // and it must be tested before any member is touched after the wait.
    QPointer<CancelPresaleOrderPage> self(this);
    // Each load remembers its own number. If load 1 is waiting when load 2 starts, the counter is
    // 2, so the answer to load 1 fails the comparison and is dropped, even when it arrives last.
    const int load = ++loadCounter_;
    status_ = core_module::DataLoadingStatus::loading;
    // Dropping the old detail keeps the previous order from being confirmed while another one
    // loads.
    orderDetail_.reset();
    render();
    // The local copy keeps the repository alive for the length of the request, even if the page is
    // destroyed in between.
    const auto repository = repository_;
    auto answer = co_await repository->getOrderInfo(orderId_);
    // closed meanwhile, or a newer load started: this answer is stale
    if (!self || load != self->loadCounter_) co_return;
    // A successful answer that carries no detail takes the failure branch too, so the user gets
    // Retry rather than an empty layout.
    if (answer.isRight() && answer.right()) {
        self->orderDetail_ = std::move(*answer.right());
        self->status_ = core_module::DataLoadingStatus::success;
    } else {
        self->status_ = core_module::DataLoadingStatus::failure;
    }
    self->render();
}

QWidget* CancelPresaleOrderPage::closeButton() const {
    // render() clears both pointers before it builds one kind of content, so at most one of them
    // is set.
    if (layout_) return layout_->header()->closeButton();
    return shellHeader_ ? shellHeader_->closeButton() : nullptr;
}

// Builds the content for every state without a usable detail. It also sets shellHeader_ and, on
// failure, retry_, so render() has to clear those before calling it.
QWidget* CancelPresaleOrderPage::buildStatusShell() {
    const auto s = pos_module::PosTexts::current();
    auto* shell = new QWidget;
    // The same width as the loaded desktop layout, so the box does not jump sideways when the
    // content is swapped.
    shell->setFixedWidth(kWidth);
    auto* column = core_module::columnLayout(shell, {}, 0);
    shellHeader_ = new core_module::CommonDialogHeader(s.cancel_pre_sale_order(), {.onClose = [this] {
                                                           if (onClose_) onClose_(std::nullopt);
                                                       }});
    column->addWidget(shellHeader_);
    auto* area = new QWidget;
    area->setFixedHeight(kStatusHeight);
    auto* areaLayout = new QVBoxLayout(area);
    if (status_ == core_module::DataLoadingStatus::failure) {
        // A retry calls render(), which replaces the very widget whose button was clicked.
        auto* retry = new core_module::ErrorRetryWidget([this] { (void)loadOrderDetail(); });
        retry_ = retry->retryButton();
        areaLayout->addWidget(retry, 0, Qt::AlignCenter);
    } else {
        areaLayout->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    }
    column->addWidget(area);
    return shell;
}

void CancelPresaleOrderPage::render() {
    // Deletion is deferred because render() can run inside a click handler of the old content, as
    // with Retry. Deleting at once would destroy the button while its signal is still being
    // delivered.
    if (content_) content_->deleteLater();
    content_ = nullptr;
    // These pointers refer into the old content, so they are cleared together with it and set
    // again only by the branch that builds the new content.
    layout_ = nullptr;
    shellHeader_ = nullptr;
    retry_ = nullptr;
    if (status_ == core_module::DataLoadingStatus::success && orderDetail_) {
        // The layout gets its own copy of the detail, while Confirm answers with the page's
        // orderDetail_. The two match because each change of orderDetail_ is followed by a render.
        layout_ = new CancelPresaleOrderLayout({.onConfirm =
                                                    [this] {
                                                        if (onClose_) onClose_(orderDetail_);
                                                    },
                                                .onClose =
                                                    [this] {
                                                        if (onClose_) onClose_(std::nullopt);
                                                    },
                                                .isMobile = false,
                                                .orderDetail = *orderDetail_});
        content_ = layout_;
    } else {
        content_ = buildStatusShell();
    }
    boxLayout_->addWidget(content_);
}

}  // namespace pos_module
