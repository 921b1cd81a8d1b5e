/*
 * Builds the dialog that asks for a void reason and turns what it was closed with into an answer.
 * Cancel and the header's close pop false, confirm pops the typed text, and both paths go through
 * closeWith, which lets just the first one through. show() awaits the result from the navigator,
 * and answerOf reads it by its type.
 */
#include "erp_module/src/sales_document/widget/sale_order_invalid_tip_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kInvalidTipReasonLines = 5;
// fromRgba reads the value as 0xAARRGGBB, so the leading FF makes these colours opaque.
const QColor kInvalidTipWarning = QColor::fromRgba(0xFFF79009u);
const QColor kInvalidTipWarningCard = QColor::fromRgba(0xFFFFFAEBu);
const QColor kInvalidTipStar = QColor::fromRgba(0xFFF04438u);

QWidget* invalidTipWarningCard(const QString& text) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("invalidTipWarning"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The rule is bound to the object name, so it does not spread to the image and text inside;
    // renaming the card without changing the selector would lose the background.
    card->setStyleSheet(QStringLiteral("#invalidTipWarning { background: %1; border-radius: 8px; }")
                            .arg(kInvalidTipWarningCard.name()));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/warning_normal.svg"), {18, 18},
                                               kInvalidTipWarning),
                   0, Qt::AlignVCenter);
    auto* message =
        new core_module::TextView(text, core_module::R::style().bodyMedium.withColor(kInvalidTipWarning));
    message->setObjectName(QStringLiteral("invalidTipWarningText"));
    row->addWidget(message, 1);
    return card;
}

// Returns a layout without a parent widget; the label and star get theirs once the caller's layout
// is installed on one. The trailing stretch keeps the star right beside the text.
QLayout* invalidTipLabel(const QString& text) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(new core_module::TextView(text, core_module::R::style().bodyMedium));
    row->addWidget(
        new core_module::AssetImage(QStringLiteral("images/ic_red_star.png"), {8, 8}, kInvalidTipStar), 0,
        Qt::AlignTop);
    row->addStretch(1);
    return row;
}

}  // namespace

SaleOrderInvalidTipDialog::SaleOrderInvalidTipDialog(QWidget* parent) : QWidget(parent) {
    const erp_module::ErpTexts s;
    core_module::styleWhiteCard(*this, QStringLiteral("SaleOrderInvalidTipDialog"), 8);
    setFixedWidth(kWidth);
    auto* column = core_module::columnLayout(this, {}, 0);
    header_ = new core_module::CommonDialogHeader(s.tip(), {.onClose = [this] { cancel(); }});
    column->addWidget(header_);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    body->addWidget(invalidTipWarningCard(s.this_action_cannot_be_undone()));
    body->addLayout(invalidTipLabel(s.void_reason()));
    reason_ = new QPlainTextEdit;
    reason_->setObjectName(QStringLiteral("invalidTipReason"));
    reason_->setPlaceholderText(s.enter_the_reason());
    reason_->setAccessibleName(s.void_reason());
    // Tab moves the focus on instead of typing a tab character into the reason.
    reason_->setTabChangesFocus(true);
    reason_->setStyleSheet(QStringLiteral("#invalidTipReason { border: 1px solid %1; border-radius: 6px; }")
                               .arg(core_module::R::color().moduleGray.name()));
    // The height follows the field's font as it is now: a line spacing of 20 gives 20 * 5 + 16 =
    // 116. A later font change does not resize the field.
    const QFontMetrics metrics(reason_->font());
    reason_->setFixedHeight(metrics.lineSpacing() * kInvalidTipReasonLines + 16);
    body->addWidget(reason_);

    auto* cancelText = new core_module::TextView(s.cancel_t(), core_module::R::style().bodyMedium);
    cancelText->setAlignment(Qt::AlignCenter);
    cancel_ = new core_module::TWOutlineButton(cancelText,
                                               {.onTap = [this] { cancel(); }, .height = 38, .width = 140});
    cancel_->setAccessibleName(s.cancel_t());
    auto* confirmText =
        new core_module::TextView(s.confirm_void(), core_module::R::style().bodyMedium.withColor(Qt::white));
    confirmText->setAlignment(Qt::AlignCenter);
    // not throttled: every tap on an empty reason says so again
    confirm_ = new core_module::TWElevatedButton(
        confirmText, {.onTap = [this] { confirm(); }, .height = 38, .width = 140, .throttle = false});
    confirm_->setAccessibleName(s.confirm_void());
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(confirm_);
    buttons->addStretch(1);
    body->addLayout(buttons);
    // body had no parent widget until now; joining the dialog's column makes the card, the field
    // and the buttons children of the dialog.
    column->addLayout(body);
}

QWidget* SaleOrderInvalidTipDialog::closeButton() const {
    // The cast holds because the constructor stores a CommonDialogHeader in header_; putting
    // another widget type there would break it.
    return static_cast<core_module::CommonDialogHeader*>(header_)->closeButton();
}

void SaleOrderInvalidTipDialog::cancel() {
    // A valid value separates a cancel from a dismissal: answerOf maps false to Left, while an
    // invalid variant would come out as no answer.
    closeWith(QVariant(false));  // any result that is no text
}

void SaleOrderInvalidTipDialog::confirm() {
    // Checked before the text, so a tap that arrives after closing shows no toast.
    if (closed_) return;
    const QString reason = reason_->toPlainText();
    // Only a text of length 0 is refused; blanks count as a reason and are passed on untrimmed.
    if (reason.isEmpty()) {
        core_module::showToast(erp_module::ErpTexts::current().enter_the_reason());
        return;
    }
    closeWith(QVariant(reason));
}

void SaleOrderInvalidTipDialog::closeWith(QVariant result) {
    if (closed_) return;
    // Set before the pop, so a second tap or callback while the dialog is closing asks for no
    // second pop.
    closed_ = true;
    core_module::RouteHost::pop(this, std::move(result));
}

std::optional<SaleOrderInvalidAnswer> SaleOrderInvalidTipDialog::answerOf(
    const std::optional<QVariant>& result) {
    // A missing result and an invalid variant both mean that nothing was answered.
    if (!result || !result->isValid()) return std::nullopt;
    // The stored type decides, not whether the value could convert to text: "wrong price" gives
    // Right with that text, while false gives Left although a bool converts to a string.
    if (result->typeId() == QMetaType::QString)
        return SaleOrderInvalidAnswer(core_module::Right(result->toString()));
    return SaleOrderInvalidAnswer(core_module::Left(Unit{}));
}

QCoro::Task<std::optional<SaleOrderInvalidAnswer>> SaleOrderInvalidTipDialog::show() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Without a navigator the caller gets the same empty result as after a dismissal and cannot
    // tell the two apart.
    if (!navigator) co_return std::nullopt;
    auto showing = navigator->showDialog([] { return new SaleOrderInvalidTipDialog; });
    const auto result = co_await std::move(showing);
    co_return answerOf(result);
}

}  // namespace erp_module
