/*
 * Shows the dialog for one online payment and turns its end into a single result for the opener.
 * showOnlinePaymentDialog puts the page on the navigator; the page creates the bloc, redraws
 * itself on each state and passes the cashier's decision back as an event. A successful state
 * closes the dialog by itself, while the failed and to-be-confirmed states wait for a button.
 * Every way out runs through finish, whose flag finished_ lets one answer through, and the result
 * travels as a QVariant that the opener unpacks again.
 */
#include "pos_module/src/screen/online_payment/page/online_payment_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/online_payment/view/smiley_eyes_picture.h"
#include "pos_module/src/ui/dialog/trade_no_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

const QColor kOnlinePaymentText = QColor::fromRgba(0xFF1D2939u);

core_module::TextView* onlinePaymentLine(int size) {
    auto* line = new core_module::TextView(
        QString(), core_module::R::style().bodyLarge.withSize(size).bold().withColor(kOnlinePaymentText));
    line->setAlignment(Qt::AlignCenter);
    return line;
}

QWidget* onlinePaymentButtonText(const QString& text, const QColor& color) {
    return new core_module::TextView(text, core_module::R::style().bodyMedium.withColor(color));
}

// Closes the dialog through the application's navigator when there is one.
void onlinePaymentPop(QWidget* from, std::optional<QVariant> result) {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
        navigator->pop(std::move(result), true);
        return;
    }
    core_module::RouteHost::pop(from, std::move(result));
}

}  // namespace

OnLinePaymentPage::OnLinePaymentPage(data_module::PayOnlineVo payOnlineVo, OnlinePaymentBloc::Params params,
                                     QWidget* parent)
    : BasePageState(parent) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("OnLinePaymentPage"));
    // the dialog layer gives its content the whole window: the box is centred on it
    box_ = new QWidget;
    core_module::styleWhiteCard(*box_, QStringLiteral("onlinePaymentBox"), 8);
    box_->setFixedWidth(kWidth);
    auto* surface = new QVBoxLayout(this);
    surface->setContentsMargins(0, 0, 0, 0);
    // Equal stretches above and below keep the box at its own height in the middle of the window.
    surface->addStretch(1);
    surface->addWidget(box_, 0, Qt::AlignHCenter);
    surface->addStretch(1);
    // Read here because payOnlineVo is moved into the bloc further down.
    const QString channel = QString::fromStdString(payOnlineVo.payTypeChannelValue);
    auto* column = core_module::columnLayout(box_, {}, 0);
    // No close button: the dialog has to end with an answer, as with the Escape key and taps
    // beside the box.
    header_ = new core_module::CommonDialogHeader(channel, {.showClose = false});
    column->addWidget(header_);

    auto* body = core_module::columnLayout(nullptr, {24, 24, 24, 32}, 12);
    // the payment animation's place: the spinner fills the same 100 x 100
    spinner_ = new core_module::LoadingIndicator;
    spinner_->setFixedSize(kPictureSize, kPictureSize);
    spinner_->setAccessibleName(s.pending_t());
    body->addWidget(spinner_, 0, Qt::AlignHCenter);
    smiley_ = new SmileyEyesPicture({kPictureSize, kPictureSize});
    smiley_->setAccessibleName(s.payment_failed());
    body->addWidget(smiley_, 0, Qt::AlignHCenter);
    firstLine_ = onlinePaymentLine(18);
    firstLine_->setObjectName(QStringLiteral("firstLine"));
    body->addWidget(firstLine_);
    secondLine_ = onlinePaymentLine(16);
    secondLine_->setObjectName(QStringLiteral("secondLine"));
    body->addWidget(secondLine_);

    // All three buttons share one row, and render shows either the unpaid and paid pair or okay
    // alone. Hidden widgets take no room in the layout, so the stretches centre whichever are
    // visible: the pair takes 140 + 16 + 140 = 296 wide, okay 140.
    buttons_ = new QWidget;
    auto* row = core_module::rowLayout(buttons_, {0, 12, 0, 0}, 16);
    row->addStretch(1);
    auto* unpaid =
        new core_module::TWOutlineButton(onlinePaymentButtonText(s.unpaid(), kOnlinePaymentText),
                                         {.onTap = [this] { onManualUnPaid(); }, .height = 40, .width = 140});
    unpaid->setAccessibleName(s.unpaid());
    unpaid_ = unpaid;
    auto* paid =
        new core_module::TWElevatedButton(onlinePaymentButtonText(s.paid(), Qt::white),
                                          {.onTap =
                                               [this] {
                                                   auto asking = onManualPaid();
                                                   (void)asking;  // runs on while the number is typed
                                               },
                                           .height = 40,
                                           .width = 140});
    paid->setAccessibleName(s.paid());
    paid_ = paid;
    auto* okay = new core_module::TWElevatedButton(
        onlinePaymentButtonText(s.okay(), Qt::white),
        {.onTap = [this] { onPaymentFailed(); }, .height = 40, .width = 140});
    okay->setAccessibleName(s.okay());
    okay_ = okay;
    row->addWidget(unpaid_);
    row->addWidget(paid_);
    row->addWidget(okay_);
    row->addStretch(1);
    body->addWidget(buttons_);
    column->addLayout(body);

    // Created after all widgets exist, because render writes to the labels and buttons without
    // checking them.
    bloc_ = OnlinePaymentBloc::create(std::move(payOnlineVo), std::move(params));
    disposeBag().add(bloc_->stream().listen([this](const OnlinePaymentState& state) { render(state); }));
    // The copy of the shared pointer keeps the bloc valid until the page's disposal closes it. A
    // request still under way then finds the bloc closed when it resumes and emits nothing more.
    disposeBag().add([bloc = bloc_] { bloc->close(); });
    // Draws the current state directly, so the view has its texts and the right buttons without
    // waiting for the stream.
    render(bloc_->state());
    initState();
}

QWidget* OnLinePaymentPage::smiley() const {
    return smiley_;
}

// Sets every visibility on each call, so no state depends on what was shown before.
// To-be-confirmed, for example, keeps the spinner and shows unpaid and paid; failed swaps the
// spinner for the smiley and shows okay. A state that is none of the three tested ones is the
// successful one.
void OnLinePaymentPage::render(const OnlinePaymentState& state) {
    const auto s = pos_module::PosTexts::current();
    const bool waiting = std::holds_alternative<OnlinePaymentWaiting>(state);
    const bool toBeConfirm = std::holds_alternative<OnlinePaymentToBeConfirm>(state);
    const bool failed = std::holds_alternative<OnlinePaymentStatusFailed>(state);
    spinner_->setVisible(waiting || toBeConfirm);
    smiley_->setVisible(failed);
    if (waiting) {
        firstLine_->setText(s.pending_t());
        secondLine_->setText(s.please_wait_while_we_check_your_number());
    } else if (toBeConfirm) {
        firstLine_->setText(s.pending_t());
        secondLine_->setText(s.please_confirm_whether_the_customer_has_successfully());
    } else if (failed) {
        firstLine_->setText(s.payment_failed());
        secondLine_->setText(s.please_retry_the_collection());
    } else {
        firstLine_->setText(QString());
        secondLine_->setText(s.payment_successful());
    }
    // The successful state has one line of text; hiding the empty label also removes its spacing
    // from the column.
    firstLine_->setVisible(!firstLine_->text().isEmpty());
    unpaid_->setVisible(toBeConfirm);
    paid_->setVisible(toBeConfirm);
    okay_->setVisible(failed);
    // Hides the row as a whole, since its top margin of 12 would take room even with no button
    // visible.
    buttons_->setVisible(toBeConfirm || failed);
    if (const auto* paidState = std::get_if<OnlinePaymentStatusSuccessful>(&state))
        finish(OnlinePaymentSuccessful{paidState->paymentIdentifier});
}

// Asks for the transaction number before anything is decided. While that dialog is open,
// askingTradeNo_ holds off a second one and also blocks the unpaid button, so two opposite
// decisions cannot both be sent.
QCoro::Task<> OnLinePaymentPage::onManualPaid() {
    if (askingTradeNo_ || finished_) co_return;
    askingTradeNo_ = true;
    // The page can be destroyed while the number is being typed. The guarded pointer turns null
    // then, and it has to be tested before any member is touched.
    QPointer<OnLinePaymentPage> page(this);
    auto asking = TradeNoDialog::open();
    const auto tradeNo = co_await std::move(asking);
    if (!page) co_return;
    askingTradeNo_ = false;
    if (!tradeNo) co_return;  // closed without a number: the view stays as it was
    // Goes to the bloc before finish, because closing the dialog leads to the page's disposal,
    // which closes the bloc.
    bloc_->add(OnlinePaymentUploadStatusEvent{true});
    finish(OnlinePaymentManualPaid{tradeNo->toStdString()});
}

// Needs no transaction number, so the decision is sent and the dialog closed in one go.
void OnLinePaymentPage::onManualUnPaid() {
    if (askingTradeNo_ || finished_) return;
    bloc_->add(OnlinePaymentUploadStatusEvent{false});
    finish(OnlinePaymentManualUnPaid{});
}

// Answers the opener without an event to the bloc: the payment already ended as failed, so there
// is no decision to upload.
void OnLinePaymentPage::onPaymentFailed() {
    if (finished_) return;
    finish(OnlinePaymentFailed{});
}

// The dialog answers once: a second tap or a late state finds it finished.
void OnLinePaymentPage::finish(OnlinePaymentResult result) {
    if (finished_) return;
    // Set before the pop, so that anything the closing triggers finds the dialog already answered.
    finished_ = true;
    // The result is wrapped as the whole OnlinePaymentResult variant, not as the alternative
    // inside it; showOnlinePaymentDialog tests for exactly that type.
    onlinePaymentPop(this, QVariant::fromValue(std::move(result)));
}

// The dialog layer closes on Escape even when a tap beside it may not; this dialog ends only with
// an answer, so the layer it sits in never sees that key.
void OnLinePaymentPage::showEvent(QShowEvent* event) {
    // The parent may be set only after construction, so the filter is installed when the page is
    // shown. Comparing with the guarded widget avoids repeating this on each show, yet a new
    // parent gets its own filter.
    if (parentWidget() && escapeGuarded_ != parentWidget()) {
        escapeGuarded_ = parentWidget();
        escapeGuarded_->installEventFilter(this);
    }
    BasePageState::showEvent(event);
}

bool OnLinePaymentPage::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the key press before the watched parent handles it; all other keys
    // and events take the normal way.
    if (watched == escapeGuarded_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    return BasePageState::eventFilter(watched, event);
}

// Taps beside the box stay here: they close nothing.
void OnLinePaymentPage::mousePressEvent(QMouseEvent* event) {
    // An accepted press is not passed on to the parent widget.
    event->accept();
}

QCoro::Task<std::optional<OnlinePaymentResult>> showOnlinePaymentDialog(data_module::PayOnlineVo payOnlineVo,
                                                                        OnlinePaymentBloc::Params params) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog(
        [payOnlineVo = std::move(payOnlineVo), params = std::move(params)]() -> QWidget* {
            // Copies the captured values instead of moving them, so the builder stays usable if it
            // is called more than once.
            return new OnLinePaymentPage(payOnlineVo, params);
        },
        std::nullopt, false);
    const auto result = co_await std::move(shown);
    // An empty return means the dialog closed without an answer of its own. It says nothing about
    // the payment, so a caller must not read it as unpaid or failed.
    if (!result || !result->canConvert<OnlinePaymentResult>()) co_return std::nullopt;
    co_return result->value<OnlinePaymentResult>();
}

}  // namespace pos_module
