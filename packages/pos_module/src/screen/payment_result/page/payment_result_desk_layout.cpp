/*
 * Shows the result of a payment on the desktop: a fixed panel with the amount and the buttons on
 * the left, the receipt preview with its download and share buttons on the right. Both
 * constructors go through start, which builds the panel, then subscribes to the cubit's states and
 * to the tab and print events. States flow through render into the panel rows and the receipt
 * area, which stays empty until a template arrives. The print button, Ctrl+P and the print event
 * all end in printReceipt. Subscriptions and the closing of an owned cubit are put in the dispose
 * bag.
 */
#include "pos_module/src/screen/payment_result/page/payment_result_desk_layout.h"

#include "core_base/src/base/app_events.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"
#include "pos_module/src/screen/payment_result/view/etims_status_box.h"
#include "pos_module/src/screen/payment_result/view/payment_points_card.h"
#include "pos_module/src/screen/payment_result/view/payment_result_header.h"
#include "pos_module/src/screen/payment_result/view/receipt_pdf_preview.h"
#include "pos_module/src/screen/pos_dashboard_bus_events.h"
#include "pos_module/src/ui/bloc_state_rendering.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/dialog/temp_common_desk_dialog.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// Does nothing when no logger is registered.
void deskResultLog(const QString& message) {
    if (auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>()) logger->info(message);
}

// The icon and the label are child widgets in a layout, so the button has no text of its own; the
// accessible name supplies it. The stretches on both sides keep the pair centred.
QPushButton* deskResultButton(const QString& icon, const QString& label, int height, int iconSide,
                              QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("PaymentResultDeskButton"));
    button->setAccessibleName(label);
    button->setFixedHeight(height);
    button->setCursor(Qt::PointingHandCursor);
    auto* row = core_module::rowLayout(button, {12, 0, 12, 0}, 8);
    row->addStretch();
    row->addWidget(new CellIcon(icon, QSizeF(iconSide, iconSide)));
    row->addWidget(new core_module::TextView(label, core_module::R::style().titleSmall));
    row->addStretch();
    return button;
}

// Yields nothing when the order has no form or the form no number, so callers can pass the result
// on without testing the order.
std::optional<QString> deskFormNumber(const data_module::OrdersVo& order) {
    if (order.form && order.form->number) return QString::fromStdString(*order.form->number);
    return std::nullopt;
}

}  // namespace

// This layout creates the cubit itself, so it also cancels its timer and closes it on disposal.
PaymentResultDeskLayout::PaymentResultDeskLayout(std::shared_ptr<PaymentDataSource> source,
                                                 PaymentResultLayoutOptions options, QWidget* parent)
    : core_module::BasePageState(parent), options_(std::move(options)) {
    start(PaymentResultCubit::create(std::move(source), options_.cubit), true);
}

// The cubit belongs to the caller here and stays open when this layout goes away.
PaymentResultDeskLayout::PaymentResultDeskLayout(std::shared_ptr<PaymentResultCubit> cubit,
                                                 PaymentResultLayoutOptions options, QWidget* parent)
    : core_module::BasePageState(parent), options_(std::move(options)) {
    start(std::move(cubit), false);
}

// The order matters: buildPanel reads cubit_ and creates rows_, and render uses rows_, so the
// state subscription has to come after both.
void PaymentResultDeskLayout::start(std::shared_ptr<PaymentResultCubit> cubit, bool ownsCubit) {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
        try {
            // When there is no tab to read, keptTabIndex_ stays unset and onTabChanged never
            // navigates back.
            keptTabIndex_ = navigator->currentTabIndex();
        } catch (const core_module::NoTabRouterError& error) {
            // opened outside the dashboard (a sale paid earlier): shown without following the tabs
            deskResultLog(QString::fromUtf8(error.what()));
        }
    } else {
        deskResultLog(QString::fromUtf8(core_module::NoTabRouterError().what()));
    }
    cubit_ = std::move(cubit);
    buildPanel();
    disposeBag().add(renderBlocStates(this, *cubit_, &PaymentResultDeskLayout::render));
    // The listeners check this guarded pointer, which turns null when the widget is destroyed, so
    // a late event does not reach a dead layout.
    QPointer<PaymentResultDeskLayout> self(this);
    disposeBag().add(core_module::EventHub::on<core_module::AppTabDidChangedEvent>().listen(
        [self](const core_module::AppTabDidChangedEvent& event) {
            if (self) self->onTabChanged(event);
        }));
    disposeBag().add(
        core_module::EventHub::on<PrintReceiptEvent>().listen([self](const PrintReceiptEvent& event) {
            if (self) self->onPrintEvent(event);
        }));
    // The callback holds its own shared pointer, so the cubit still exists when it runs, even if
    // cubit_ was the last other reference.
    if (ownsCubit)
        disposeBag().add([cubit = cubit_] {
            cubit->cancelTimer();
            cubit->close();
        });
    initState();
}

// Called in the destructor body because the members still exist at that point; by the time the
// base destructor runs they are gone.
PaymentResultDeskLayout::~PaymentResultDeskLayout() {
    dispose();
}

// The panel has a fixed width, and the receipt area takes the remaining width through its stretch
// factor of 1.
void PaymentResultDeskLayout::buildPanel() {
    const auto s = pos_module::PosTexts::current();
    auto* row = core_module::rowLayout(this, {}, 0);

    auto* scroll = new QScrollArea;
    // a surface that scrolls, not a stop for the keyboard: the controls in it take the focus
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFixedWidth(kPanelWidth);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PaymentResultPanel"));
    panel->setStyleSheet(QStringLiteral("#PaymentResultPanel { background: white; }"));
    panel_ = core_module::columnLayout(panel, {16, 16, 16, 16}, 12);
    panel_->addWidget(new PaymentResultHeader(cubit_->dataSource()->amount));
    print_ = deskResultButton(QStringLiteral("images/printer.svg"), s.print_receipt(), 56, 24, panel);
    back_ = deskResultButton(QStringLiteral("images/arrow_left.svg"), s.go_back(), 56, 24, panel);
    panel_->addWidget(print_);
    panel_->addWidget(back_);
    // Takes up the spare height, so the header and the buttons stay at the top of a tall window.
    panel_->addStretch();
    scroll->setWidget(panel);
    row->addWidget(scroll);

    auto* area = new QWidget;
    receiptArea_ = new QVBoxLayout(area);
    receiptArea_->setAlignment(Qt::AlignCenter);
    row->addWidget(area, 1);

    // Needs the column and both buttons to exist already, as they mark the places where the
    // state-dependent rows go.
    rows_.emplace(PaymentResultRows::Places{.column = panel_, .print = print_, .bannerAfter = back_}, cubit_);
    connect(print_, &QPushButton::clicked, this, [this] { printReceipt(); });
    connect(back_, &QPushButton::clicked, this, [this] { back(); });
}

void PaymentResultDeskLayout::render(const PaymentResultState& state) {
    // the panel's order: header, points, eTIMS, print, back, banner
    rows_->render(state);
    renderReceiptArea(state);
}

// Builds the preview once, from the first state that carries a template. Later states find
// preview_ set and return at once, so the buttons are not added or connected twice.
void PaymentResultDeskLayout::renderReceiptArea(const PaymentResultState& state) {
    if (preview_ || !state.receiptTemplate) return;
    const auto s = pos_module::PosTexts::current();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("PaymentResultReceiptCard"));
    card->setStyleSheet(QStringLiteral("#PaymentResultReceiptCard { background: white; }"));
    card->setFixedWidth(ReceiptPdfPreview::kMaxPageWidth + 16);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    preview_ = new ReceiptPdfPreview(receipt());
    auto* scroll = new QScrollArea;
    // a surface that scrolls, not a stop for the keyboard: the controls in it take the focus
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(preview_);
    scroll->setWidgetResizable(true);
    // The card, the scroll area and the preview's page limit share one width, kMaxPageWidth plus
    // 16, and scrolling is vertical.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(ReceiptPdfPreview::kMaxPageWidth + 16);
    scroll->setFrameShape(QFrame::NoFrame);
    cardColumn->addWidget(scroll);

    auto* actions = new QVBoxLayout;
    actions->setAlignment(Qt::AlignTop);
    download_ = deskResultButton(QStringLiteral("images/ic_file_pdf.svg"), s.download_pdf(), 40, 18, this);
    share_ = deskResultButton(QStringLiteral("images/ic_whatsapp.svg"), s.share(), 40, 18, this);
    download_->setFixedWidth(158);
    share_->setFixedWidth(158);
    actions->addWidget(download_);
    actions->addWidget(share_);
    // The click handlers capture the cubit weakly and not the layout. Once locked, the shared
    // pointer is passed to the coroutine, which keeps the cubit alive until the download or share
    // ends, even if this widget is gone by then.
    std::weak_ptr<PaymentResultCubit> weak = cubit_;
    connect(download_, &QPushButton::clicked, this, [weak] {
        if (auto cubit = weak.lock()) download(cubit);
    });
    connect(share_, &QPushButton::clicked, this, [weak] {
        if (auto cubit = weak.lock()) share(cubit);
    });

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(card);
    row->addLayout(actions);
    receiptArea_->addLayout(row);
}

// Combines the cubit's current state with its order at the moment of the call, so a print uses the
// latest template and eTIMS info and not those the preview was built with.
ReceiptOutputParams PaymentResultDeskLayout::receipt() const {
    const auto& state = cubit_->state();
    return {.receiptTemplate = state.receiptTemplate,
            .order = cubit_->dataSource()->order,
            .etimsInfo = state.etimsInfo};
}

// The onboarding step is reported before the template is checked, so it counts even when there is
// nothing to print yet. After the wait no member is touched, so the layout may be closed while the
// dialog is open.
QCoro::Task<void> PaymentResultDeskLayout::printReceipt() {
    updateOnboardingPrintStep(options_);
    if (!cubit_->state().receiptTemplate) co_return;
    // Linux is a desktop: the receipt goes to the desktop printer
    auto params = receipt();
    co_await TempCommonDeskDialog::open(std::move(params));
}

// Has no effect when no navigator is registered.
void PaymentResultDeskLayout::back() {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

// The first tab change uses up the flag, whatever its index. Opened on tab 1, a change to tab 3
// pops the page; a further event is ignored, so a second page is not popped along with it.
void PaymentResultDeskLayout::onTabChanged(const core_module::AppTabDidChangedEvent& event) {
    if (tabChangeHandled_) return;
    tabChangeHandled_ = true;
    if (keptTabIndex_ && event.index != *keptTabIndex_) back();
}

// Handles Ctrl+P while the key events reach this widget. The keypad flag is masked out, but other
// modifiers must match exactly: Ctrl+Shift+P goes on to the base class.
bool PaymentResultDeskLayout::event(QEvent* event) {
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (!key) return core_module::BasePageState::event(event);
    const auto& press = *static_cast<QKeyEvent*>(event);
    if (press.key() != Qt::Key_P || (press.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return core_module::BasePageState::event(event);
    // Accepting the ShortcutOverride makes Qt deliver the stroke as an ordinary key press instead
    // of triggering a shortcut elsewhere.
    event->accept();
    // One stroke can arrive twice, as an override and as a press; printing on the press alone
    // opens one dialog. A held key sends auto-repeats, which are accepted but print nothing.
    if (event->type() == QEvent::KeyPress && !press.isAutoRepeat()) {
        deskResultLog(QStringLiteral("payment result ctrl + p print receipt"));
        printReceipt();
    }
    return true;
}

// The event names the tab it is meant for, and names other than the cashier tab's are ignored
// here.
void PaymentResultDeskLayout::onPrintEvent(const PrintReceiptEvent& event) {
    if (event.name != QLatin1String(kCashierTab)) return;
    deskResultLog(QStringLiteral("payment result ctrl + p print receipt"));
    printReceipt();
}

// Passes a return number when the source is a refund that has one; for other sources it stays
// unset. The state is copied before the wait, so a later state does not change what is being
// written.
QCoro::Task<void> PaymentResultDeskLayout::download(std::shared_ptr<PaymentResultCubit> cubit) {
    const auto& source = *cubit->dataSource();
    std::optional<QString> returnNumber;
    if (auto* refund = dynamic_cast<const PaymentRefundSource*>(&source); refund && refund->returnNumber)
        returnNumber = QString::fromStdString(*refund->returnNumber);
    auto state = cubit->state();
    co_await PosReceiptPdfHelper::downloadPdf(source.order, state.etimsInfo, deskFormNumber(source.order),
                                              returnNumber, state.receiptTemplate);
}

// Works like download, from a copy of the state, but passes no return number.
QCoro::Task<void> PaymentResultDeskLayout::share(std::shared_ptr<PaymentResultCubit> cubit) {
    auto state = cubit->state();
    co_await PosReceiptPdfHelper::shareReceipt(cubit->dataSource()->order, state.etimsInfo,
                                               deskFormNumber(cubit->dataSource()->order),
                                               state.receiptTemplate);
}

}  // namespace pos_module
