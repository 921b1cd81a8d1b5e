/*
 * Asks for a number in a box over the whole window and hands it back as the result of the popped
 * route. show() waits for that route, while the confirm button and the header's close button both
 * end in close(), which pops with the text or with nothing. Edits of the field run through
 * keepWithinLength, which holds the text at kMaxLength and refreshes the counter. Line breaks are
 * taken out only on confirm, so they count toward the limit while typing.
 */
#include "pos_module/src/screen/dialog/trade_no_dialog.h"

#include "core_module/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// Written as 0xAARRGGBB and fully opaque, so name(), which leaves the alpha out, loses nothing
// when the style sheet takes it.
const QColor kTradeNoBorder = QColor::fromRgba(0xFFD0D5DDu);
const QColor kTradeNoHint = QColor::fromRgba(0xFF98A2B3u);

// Closes the dialog `from` sits in, through the application's navigator when there is one.
void tradeNoPop(QWidget* from, std::optional<QVariant> result) {
    // `from` plays no part on this path, and the early return keeps a second route from being
    // popped below.
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
        navigator->pop(std::move(result), true);
        return;
    }
    core_module::RouteHost::pop(from, std::move(result));
}

}  // namespace

TradeNoDialog::TradeNoDialog(QWidget* parent) : BasePageState(parent) {
    const auto s = core_module::S::current();
    setObjectName(QStringLiteral("TradeNoDialog"));
    // the dialog layer gives its content the whole window: the box is centred on it
    box_ = new QWidget;
    box_->setObjectName(QStringLiteral("tradeNoBox"));
    box_->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and the radius on the box; a bare rule would also reach
    // the widgets inside it.
    box_->setStyleSheet(QStringLiteral("#tradeNoBox { background: white; border-radius: 8px; }"));
    box_->setFixedWidth(kWidth);
    auto* surface = new QVBoxLayout(this);
    surface->setContentsMargins(0, 0, 0, 0);
    surface->addStretch(1);
    surface->addWidget(box_, 0, Qt::AlignHCenter);
    surface->addStretch(1);
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    header_ =
        new core_module::CommonDialogHeader(s.transcation_no(), {.onClose = [this] { close(std::nullopt); }});
    // closeButton() reads header_, so the header has to be assigned before this line.
    if (auto* closing = closeButton()) closing->setAccessibleName(s.close_t());
    column->addWidget(header_);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 16, 24, 24);
    body->setSpacing(8);
    body->addWidget(new core_module::TextView(s.transcation_no(), core_module::R::style().bodyMedium.bold()));
    field_ = new QPlainTextEdit;
    field_->setObjectName(QStringLiteral("tradeNo"));
    field_->setAccessibleName(s.transcation_no());
    field_->setPlaceholderText(s.please_enter_the_transcation_no());
    // Comes to five line spacings plus 16, so the height follows the font: a spacing of 17 gives
    // 170 / 2 + 16 = 101 pixels.
    field_->setFixedHeight(10 * field_->fontMetrics().lineSpacing() / 2 + 16);
    field_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 6px; padding: 4px; }")
            .arg(kTradeNoBorder.name()));
    connect(field_, &QPlainTextEdit::textChanged, this, &TradeNoDialog::keepWithinLength);
    body->addWidget(field_);
    counter_ = new core_module::TextView(QStringLiteral("0/%1").arg(kMaxLength),
                                         core_module::R::style().bodyMedium.withColor(kTradeNoHint));
    counter_->setAlignment(Qt::AlignRight);
    body->addWidget(counter_);
    body->addSpacing(8);
    confirm_ = new core_module::TWElevatedButton(
        new core_module::TextView(s.confirm_t(), core_module::R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = [this] { confirm(); }, .height = 40});
    confirm_->setAccessibleName(s.confirm_t());
    body->addWidget(confirm_);
    column->addLayout(body);
    initState();
}

// header_ is declared as a plain QWidget; the unchecked cast holds because the constructor stores
// a CommonDialogHeader there and nothing replaces it.
QWidget* TradeNoDialog::closeButton() const {
    return static_cast<core_module::CommonDialogHeader*>(header_)->closeButton();
}

QCoro::Task<std::optional<QString>> TradeNoDialog::show() {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog([] { return new TradeNoDialog; }, std::nullopt, false);
    const auto result = co_await std::move(shown);
    // A route popped without a value and a value that cannot become text both answer nothing.
    if (!result || !result->canConvert<QString>()) co_return std::nullopt;
    co_return result->toString();
}

// Breaks are removed, not turned into blanks: "12\r\n34" becomes "1234", while " 12 " keeps its
// spaces.
QString TradeNoDialog::cleanedText(const QString& text) {
    QString cleaned = text;
    cleaned.remove(QLatin1Char('\n'));
    cleaned.remove(QLatin1Char('\r'));
    return cleaned;
}

void TradeNoDialog::confirm() {
    const QString number = cleanedText(field_->toPlainText());
    // Tested after cleaning, so a field holding only line breaks is refused too; the dialog then
    // stays open.
    if (number.isEmpty()) {
        core_module::ToastUtils::showMsg(core_module::S::current().please_enter_the_transcation_no());
        return;
    }
    close(number);
}

void TradeNoDialog::close(std::optional<QString> number) {
    std::optional<QVariant> result;
    if (number) result = QVariant(*number);
    tradeNoPop(this, std::move(result));
}

// Pasted text beyond the limit is cut off; the counter follows the field.
void TradeNoDialog::keepWithinLength() {
    const QString text = field_->toPlainText();
    if (text.size() > kMaxLength) {
        // setPlainText would emit textChanged and enter this method again; the blocker lasts to
        // the end of the block.
        const QSignalBlocker quiet(field_);
        field_->setPlainText(text.left(kMaxLength));
        // Setting the text puts the cursor back at the start, so it is moved behind the last kept
        // character.
        field_->moveCursor(QTextCursor::End);
    }
    // The field is read again because `text` may still be the uncut one: after a paste of 260
    // characters this shows 250/250.
    counter_->setText(QStringLiteral("%1/%2").arg(field_->toPlainText().size()).arg(kMaxLength));
}

// Taps beside the box stay here: they close nothing.
void TradeNoDialog::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace pos_module
