/*
 * Lets serial numbers be edited in a dialog, listed in another, and shown on a small card that can
 * float as a popup. In the editing dialog the text field is the source of truth: a change recounts
 * its lines, and confirming parses the text afresh instead of trusting the count. The parsed list
 * travels as a QStringList inside a QVariant through the navigator's pop, and the awaiting open()
 * turns it back into standard strings. Closing by the header pops no value, so a cancel stays
 * distinct from a confirmed empty list.
 */
#include "pos_module/src/screen/receive/view/receipt_serial_views.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/component/toast.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/screen/receive/model/receipt_goods_info.h"
#include "pos_module/src/ui/dialog/order_serial_dialog.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;

constexpr int kReceiptSerialInputWidth = 520;
constexpr int kReceiptSerialInputLines = 12;

// The header's close and a successful confirm both leave through here, told apart by whether a
// value is passed. Without a registered navigator nothing is popped.
void receiptSerialClose(std::optional<QVariant> result) {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->pop(std::move(result), true);
}

// Serves both directions of the dialog: filling the text field and packing the result, which
// open() unpacks with toStringList().
QStringList receiptSerialTexts(const std::vector<std::string>& serials) {
    QStringList texts;
    for (const auto& serial : serials) texts << QString::fromStdString(serial);
    return texts;
}

}  // namespace

ReceiptInputSerialNumberPage::ReceiptInputSerialNumberPage(const std::vector<std::string>& serials,
                                                           const QString& goodsName, std::optional<int> max,
                                                           QWidget* parent)
    : QWidget(parent), max_(max) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("ReceiptInputSerialNumberPage"));
    auto* box = new QWidget;
    core_module::styleWhiteCard(*box, QStringLiteral("receiptSerialInputBox"), 8);
    box->setFixedWidth(kReceiptSerialInputWidth);
    auto* surface = new QVBoxLayout(this);
    // Equal stretches above and below keep the fixed-width card in the vertical middle of the
    // page.
    surface->addStretch(1);
    surface->addWidget(box, 0, Qt::AlignHCenter);
    surface->addStretch(1);

    auto* column = core_module::columnLayout(box, {0, 0, 0, 16}, 12);
    auto* header = new core_module::CommonDialogHeader(s.serial_number(),
                                                       {.onClose = [] { receiptSerialClose(std::nullopt); }});
    header->nameCloseByTitle();
    column->addWidget(header);

    auto* body = core_module::columnLayout(nullptr, {16, 0, 16, 0}, 12);
    auto* totals = new QHBoxLayout;
    auto* goods = new core_module::TextView(goodsName, R::style().bodyMedium);
    goods->setMaxLines(1);
    totals->addWidget(goods, 1);
    totals->addWidget(
        new core_module::TextView(s.total_qty() + QStringLiteral(":"), R::style().bodyMedium.bold()));
    // Created empty, because the number depends on the text field made further down; updateCount()
    // fills it at the end of the constructor.
    countText_ = new core_module::TextView(QString(), R::style().bodyMedium.withColor(R::color().text3));
    countText_->setObjectName(QStringLiteral("receiptSerialCount"));
    totals->addWidget(countText_);
    body->addLayout(totals);

    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("receiptSerialText"));
    text_->setAccessibleName(s.please_enter_the_serial_number_one_line());
    text_->setPlaceholderText(s.please_enter_the_serial_number_one_line());
    text_->setFont(R::style().bodyMedium.font());
    text_->setStyleSheet(QStringLiteral(
        "#receiptSerialText { background: white; border: 1px solid #D0D5DD; border-radius: 4px; }"));
    // Measured with the field's own font, so the font must be set before this line. With a line
    // spacing of 20 the height is 20 * 12 + 12 = 252 pixels.
    text_->setFixedHeight(text_->fontMetrics().lineSpacing() * kReceiptSerialInputLines + 12);
    // Filled before the signal is connected, so this first text triggers no recount; the explicit
    // call at the end of the constructor does it instead.
    text_->setPlainText(receiptSerialTexts(serials).join(QLatin1Char('\n')));
    connect(text_, &QPlainTextEdit::textChanged, this, [this] { updateCount(); });
    body->addWidget(text_);

    auto* clearRow = new QHBoxLayout;
    clearRow->addStretch(1);
    auto* clear = new zu_devora_zar::SingleGestureDetector;
    clear->setInterval(std::chrono::milliseconds(150));
    clear->setAccessibleName(s.clear_all());
    clear->setCursor(Qt::PointingHandCursor);
    clear->setChild(new core_module::TextView(
        s.clear_all(), R::style().bodyMedium.withColor(R::colorThemeExtension().colors->theme)));
    // Emptying the field emits textChanged, so the count follows without a call here.
    clear->setOnTap([this] { text_->clear(); });
    clearAll_ = clear;
    clearRow->addWidget(clear);
    body->addLayout(clearRow);
    column->addLayout(body);

    auto* confirm = new core_module::TWElevatedButton(
        new core_module::TextView(s.confirm_t(), R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = [this] { onConfirm(); }, .height = 40, .width = 160});
    confirm->setAccessibleName(s.confirm_t());
    confirm_ = confirm;
    column->addWidget(confirm, 0, Qt::AlignHCenter);
    // Needs both text_ and countText_, so it can't move above their creation.
    updateCount();
    text_->setFocus();
}

// Shows 3 lines of at most 5 as "3/5", and as plain "3" without a maximum. Passing the maximum is
// not stopped here, so "6/5" can appear until onConfirm() refuses it.
void ReceiptInputSerialNumberPage::updateCount() {
    count_ = countSerialLines(text_->toPlainText().toStdString());
    QString shown = QString::number(count_);
    if (max_) shown += QStringLiteral("/") + QString::number(*max_);
    countText_->setText(shown);
}

void ReceiptInputSerialNumberPage::onConfirm() {
    const auto serials = parseSerials(text_->toPlainText().toStdString());
    // The limit is tested on the parsed list, because that list is what gets returned, not count_.
    // With a maximum of 5, five serials pass and six stop here.
    if (max_ && int(serials.size()) > *max_) {
        core_module::showToast(
            formatWithArgs(pos_module::PosTexts::current().serial_max_tips(), {QString::number(*max_)}));
        return;
    }
    receiptSerialClose(QVariant(receiptSerialTexts(serials)));
}

QCoro::Task<std::optional<std::vector<std::string>>> ReceiptInputSerialNumberPage::open(
    std::vector<std::string> serials, QString goodsName, std::optional<int> max) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return std::nullopt;
    // The arguments are copied into the builder, so it doesn't depend on anything the caller owns
    // when the navigator runs it.
    auto shown = navigator->showDialog(
        [serials, goodsName, max] { return new ReceiptInputSerialNumberPage(serials, goodsName, max); });
    const auto result = co_await std::move(shown);
    // An absent value and one that is no string list both read as closed without confirming. An
    // empty QStringList still converts, so it goes on and gives an empty vector.
    if (!result || !result->canConvert<QStringList>()) co_return std::nullopt;
    std::vector<std::string> confirmed;
    for (const auto& serial : result->toStringList()) confirmed.push_back(serial.toStdString());
    co_return confirmed;
}

void ReceiptSerialListPage::open(std::vector<std::string> serials) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto shown = navigator->showDialog([serials] {
        auto* dialog = new OrderSerialDialog(serials);
        // odd positions (the 2nd, 4th ...) on light grey
        auto* list = dialog->list();
        // palette() gives a read-only reference, so a copy is changed and set back; the other
        // colour roles keep the list's values. The alternate colour shows only because alternating
        // rows are switched on below.
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::AlternateBase, R::color().backgroundGray);
        list->setPalette(palette);
        list->setAlternatingRowColors(true);
        return dialog;
    });
    (void)shown;  // the dialog runs on by itself
}

ReceiptSerialsView::ReceiptSerialsView(const std::vector<std::string>& serials, QWidget* parent)
    : QWidget(parent) {
    const auto s = pos_module::PosTexts::current();
    core_module::styleWhiteCard(*this, QStringLiteral("ReceiptSerialsView"), 8);
    auto* column = core_module::columnLayout(this, {12, 12, 12, 12}, 8);
    column->addWidget(new core_module::TextView(s.serial_no(), R::style().bodyMedium.bold()));
    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("receiptSerialsLines"));
    lines->setAttribute(Qt::WA_StyledBackground);
    lines->setStyleSheet(QStringLiteral("#receiptSerialsLines { background: #F6F6F6; }"));
    auto* linesColumn = core_module::columnLayout(lines, {8, 4, 8, 4}, 0);
    for (const auto& serial : serials) {
        auto* line = new core_module::TextView(QString::fromStdString(serial), R::style().bodySmall);
        // The fixed height per line is what lets the scroll area's height be worked out from the
        // number of serials.
        line->setFixedHeight(kLineHeight);
        linesColumn->addWidget(line);
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("receiptSerialsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The inner widget follows the viewport's width, and with the horizontal bar off the list can
    // only be scrolled up and down.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(lines);
    // Between one and three lines of room, plus 8 pixels for the container's top and bottom
    // margins of 4. Two serials give 2 * 20 + 8 = 48, ten give 3 * 20 + 8 = 68, and none still
    // gives 28.
    const int shownLines = std::min<int>(int(serials.size()), kVisibleLines);
    scroll->setFixedHeight(std::max(shownLines, 1) * kLineHeight + 8);
    column->addWidget(scroll);
}

// The view has no parent, so deleting itself on close is what frees it; the returned pointer must
// not be used after the popup has closed.
ReceiptSerialsView* ReceiptSerialsView::popup(QWidget* anchor, const std::vector<std::string>& serials) {
    auto* view = new ReceiptSerialsView(serials);
    view->setWindowFlags(Qt::Popup);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setFixedWidth(240);
    // The point (0, height) is the anchor's lower left corner, turned into screen coordinates
    // because a popup is a window of its own.
    if (anchor) view->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    view->show();
    return view;
}

}  // namespace pos_module
