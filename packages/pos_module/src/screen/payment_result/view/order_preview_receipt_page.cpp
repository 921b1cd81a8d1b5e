/*
 * Shows a receipt preview in a dialog, with buttons to cancel, share, download or print. show()
 * opens the page through the navigator, and the constructor puts a header above the scrolling
 * preview. The three actions keep one order: copy the parameters, close the preview, then hand the
 * copy to a free coroutine that does the work. Closing may delete the page, so nothing after it
 * may touch a member. The header adapts to the window, with fitToWidth() moving the title between
 * the button row and a line of its own.
 */
#include "pos_module/src/screen/payment_result/view/order_preview_receipt_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/pop_root_dialog.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"
#include "pos_module/src/screen/payment_result/view/receipt_pdf_preview.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/dialog/temp_common_desk_dialog.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCoro/QCoroTimer>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace pos_module {

namespace {

using core_module::R;

// The preview's pop has been drawn before the next step puts anything on the screen.
QCoro::Task<void> previewAfterFrame() {
    // Even a sleep of zero goes through the event loop, so the caller resumes in a later turn and
    // pending events get their chance first.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

// A free function taking its parameters by value: the coroutine frame owns them, so it can run on
// after the page has been deleted. A member coroutine would keep a pointer to the page instead.
QCoro::Task<void> previewShareAfterClose(OrderPreviewReceiptParams params) {
    co_await previewAfterFrame();
    co_await PosReceiptPdfHelper::shareReceipt(params.receipt.order, params.receipt.etimsInfo,
                                               params.fileName, params.receipt.receiptTemplate);
}

QCoro::Task<void> previewDownloadAfterClose(OrderPreviewReceiptParams params) {
    co_await previewAfterFrame();
    // The result of the download is awaited but dropped, so the outcome is not reported from here.
    auto written =
        PosReceiptPdfHelper::downloadPdf(params.receipt.order, params.receipt.etimsInfo, params.fileName,
                                         params.secondFileName, params.receipt.receiptTemplate);
    (void)co_await std::move(written);
}

QCoro::Task<void> previewPrintAfterClose(OrderPreviewReceiptParams params) {
    co_await previewAfterFrame();
    co_await TempCommonDeskDialog::open(params.receipt);
}

// Makes a filled button with white text or an outlined one with the normal text colour. Both take
// the same padding and height so they line up in the header.
QWidget* previewHeaderButton(const QString& text, std::function<void()> onTap, bool filled) {
    const QColor ink = filled ? QColor(Qt::white) : R::color().text1;
    auto* label = new core_module::TextView(text, R::style().bodyMedium.withColor(ink));
    // room beside a short word ("إلغاء"), as the share box has
    const QMargins padding(16, 0, 16, 0);
    QWidget* button = nullptr;
    if (filled)
        button = new core_module::TWElevatedButton(label, {.onTap = std::move(onTap),
                                                           .padding = padding,
                                                           .height = OrderPreviewReceiptPage::kButtonHeight});
    else
        button = new core_module::TWOutlineButton(label, {.onTap = std::move(onTap),
                                                          .padding = padding,
                                                          .height = OrderPreviewReceiptPage::kButtonHeight});
    button->setAccessibleName(text);
    return button;
}

QWidget* previewMenuEntry(const QString& icon, const QString& text, std::function<void()> onTap) {
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {12, 10, 12, 10}, 8);
    row->addWidget(new CellIcon(icon, QSizeF(18, 18)));
    auto* label = new core_module::TextView(text, R::style().bodyMedium);
    // One line only, with the stretch below giving the label all the width the icon leaves.
    label->setMaxLines(1);
    row->addWidget(label, 1);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(content);
    tap->setAccessibleName(text);
    tap->setOnTap(std::move(onTap));
    return tap;
}

}  // namespace

OrderPreviewReceiptPage::OrderPreviewReceiptPage(OrderPreviewReceiptParams params, QWidget* parent)
    : core_module::BasePageState(parent), params_(std::move(params)) {
    // the dialog layer gives its content the whole window: the box is centred on it
    auto* box = new QWidget;
    box_ = box;
    core_module::styleWhiteCard(*box, QStringLiteral("orderPreviewReceiptBox"), 8);
    box->setFixedWidth(kWidth);  // narrower in a narrower window (fitToWidth)
    auto* surface = new QVBoxLayout(this);
    surface->setContentsMargins(0, 40, 0, 40);
    // Aligned across but not down, so the box takes the full height between the 40 pixel margins
    // while its width stays fixed.
    surface->addWidget(box, 1, Qt::AlignHCenter);
    auto* column = core_module::columnLayout(box, {0, 0, 0, 12}, 0);
    column->addWidget(buildHeader());

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignHCenter);
    // Lets the preview follow the width of the scroll area; setWidget() below also hands its
    // ownership to the scroll area.
    scroll->setWidgetResizable(true);
    preview_ = new ReceiptPdfPreview(params_.receipt);
    scroll->setWidget(preview_);
    column->addWidget(scroll, 1);
    // Comes last, when the header and the preview already exist.
    initState();
}

OrderPreviewReceiptPage::~OrderPreviewReceiptPage() {
    // Pairs with initState() in the constructor and runs while this class's members still exist.
    dispose();
}

QWidget* OrderPreviewReceiptPage::buildHeader() {
    const auto s = pos_module::PosTexts::current();
    auto* header = new QWidget;
    // The header is a column around the button row, which gives the title a place above the
    // buttons when the window is narrow.
    header_ = core_module::columnLayout(header, {20, 0, 20, 0}, 0);
    auto* buttons = new QWidget;
    buttons->setFixedHeight(kHeaderHeight);
    header_->addWidget(buttons);
    auto* row = core_module::rowLayout(buttons, {0, 0, 0, 0}, 12);
    buttonRow_ = row;
    title_ = new core_module::TextView(s.print_details(), R::style().titleMedium.bold());
    // The title starts at index 0 of the row, the place fitToWidth() checks to learn where it is.
    row->addWidget(title_);
    row->addStretch(1);
    cancel_ = previewHeaderButton(
        s.cancel_t(), [this] { closePreview(); }, false);
    row->addWidget(cancel_);
    auto* shareLabel = new core_module::TextView(s.share(), R::style().bodyMedium);
    auto* shareBox = new QWidget;
    auto* shareRow = new QHBoxLayout(shareBox);
    shareRow->setContentsMargins(16, 0, 16, 0);
    shareRow->addWidget(shareLabel);
    shareBox->setFixedHeight(kButtonHeight);
    shareBox->setObjectName(QStringLiteral("orderPreviewShare"));
    shareBox->setAttribute(Qt::WA_StyledBackground);
    shareBox->setStyleSheet(QStringLiteral("#orderPreviewShare { border: 1px solid %1; border-radius: 6px; }")
                                .arg(R::color().dividerGray.name()));
    shareMenu_ = new core_module::CustomPopup(
        shareBox, {.contentBuilder = [this](core_module::CustomPopup::Close close) -> QWidget* {
                       (void)close;
                       return buildShareMenuContent();
                   },
                   .barrierColor = QColor(Qt::transparent),
                   .contentWidth = kShareMenuWidth,
                   .alignCenter = false});
    shareMenu_->setAccessibleName(s.share());
    row->addWidget(shareMenu_);
    print_ = previewHeaderButton(
        s.print_t(), [this] { (void)printReceipt(); }, true);
    row->addWidget(print_);
    // a button is never narrower than its word
    for (QWidget* button : {cancel_, static_cast<QWidget*>(shareMenu_), print_})
        button->setMinimumWidth(button->sizeHint().width());
    return header;
}

void OrderPreviewReceiptPage::resizeEvent(QResizeEvent* event) {
    core_module::BasePageState::resizeEvent(event);
    fitToWidth();
}

// Sets the box's width, then decides whether the title fits beside the buttons. With side margins
// of 20, a title of 120, buttons of 80, 90 and 80 and a spacing of 12, wanted is 40 + 120 + 250 +
// 36 = 446. One more spacing is asked for as slack, so the title stays in the row from a box width
// of 458.
void OrderPreviewReceiptPage::fitToWidth() {
    box_->setFixedWidth(std::min(kWidth, width()));
    const QMargins margins = header_->contentsMargins();
    int wanted = margins.left() + margins.right() + title_->sizeHint().width();
    for (QWidget* button : {cancel_, static_cast<QWidget*>(shareMenu_), print_})
        wanted += buttonRow_->spacing() + button->minimumWidth();
    const bool beside = wanted + buttonRow_->spacing() <= box_->width();
    // indexOf() gives 0 while the title is in the row and -1 once it has moved out. When the place
    // is already right nothing is touched, which spares a new layout at each resize.
    if (beside == (buttonRow_->indexOf(title_) == 0)) return;
    // The row has a fixed height that gives the title room; on its own line it needs the 12 pixels
    // above it.
    header_->setContentsMargins(margins.left(), beside ? 0 : 12, margins.right(), 0);
    if (beside)
        buttonRow_->insertWidget(0, title_);
    else
        header_->insertWidget(0, title_);
}

QWidget* OrderPreviewReceiptPage::buildShareMenuContent() {
    const auto s = pos_module::PosTexts::current();
    auto* menu = new QWidget;
    menu->setObjectName(QStringLiteral("orderPreviewShareMenu"));
    auto* column = core_module::columnLayout(menu, {0, 4, 0, 4}, 0);
    column->addWidget(
        previewMenuEntry(QStringLiteral("images/ic_whatsapp.svg"), s.share(), [this] { (void)share(); }));
    column->addWidget(previewMenuEntry(QStringLiteral("images/ic_file_pdf.svg"), s.download_pdf(),
                                       [this] { (void)downloadPdf(); }));
    return menu;
}

void OrderPreviewReceiptPage::closePreview() {
    // the menu goes with the page; the pop may end this widget, nothing of it is read afterwards
    if (shareMenu_->state()->isShowing()) (void)shareMenu_->state()->hide();
    core_module::popRootDialog(this);
}

QCoro::Task<void> OrderPreviewReceiptPage::share() {
    // The copy must be made before closePreview(), as params_ may be gone afterwards. This
    // function is not a coroutine itself: it runs straight through and returns the free
    // coroutine's task.
    auto params = params_;
    closePreview();
    return previewShareAfterClose(std::move(params));
}

QCoro::Task<void> OrderPreviewReceiptPage::downloadPdf() {
    // Copied before closing for the same reason as in share().
    auto params = params_;
    closePreview();
    return previewDownloadAfterClose(std::move(params));
}

QCoro::Task<void> OrderPreviewReceiptPage::printReceipt() {
    // Here too the copy outlives the page, and the print dialog opens from it once the preview is
    // closed.
    auto params = params_;
    closePreview();
    return previewPrintAfterClose(std::move(params));
}

QCoro::Task<void> OrderPreviewReceiptPage::show(OrderPreviewReceiptParams params) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    // The lambda holds its own copy of the parameters, so the page can be built whenever the
    // navigator calls it; the new page has no parent yet.
    auto shown = navigator->showDialog([params] { return new OrderPreviewReceiptPage(params); });
    (void)co_await std::move(shown);
}

}  // namespace pos_module
