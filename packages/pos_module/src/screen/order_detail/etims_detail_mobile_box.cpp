/*
 * Builds a card whose body is chosen once, in the constructor, from the push status. Each private
 * builder returns a widget for the card and most of them also store the text or button they show
 * in a member, which is what the getters report. A getter whose builder did not run for the status
 * therefore gives an empty or null value. The builders read the status, record and failure message
 * from params_, so that must be set before any of them runs. Nothing here rebuilds the card, so
 * another status needs another box.
 */
#include "pos_module/src/screen/order_detail/etims_detail_mobile_box.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/etims_status_chip.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;

// These values are matched against the incoming status and are also the numbers body() reports for
// the first three bodies.
constexpr int64_t kEtimsMobileNotPushed = 1;
constexpr int64_t kEtimsMobilePushed = 2;
constexpr int64_t kEtimsMobileFailed = 3;
// Not a case of the switch: status 4 reaches this body through the default branch, like an unset
// or unknown status.
constexpr int kEtimsMobilePending = 4;
// Both colours are written as 0xAARRGGBB. QColor::name() leaves the alpha out, so this one enters
// a style sheet as "#fe5e37".
constexpr QRgb kEtimsMobileFailedInk = 0xFFFE5E37u;
constexpr QRgb kEtimsMobileSpinner = 0xFFF79009u;

// An unset value is shown as the missing mark in either mode. An empty string becomes the mark
// only with emptyIsMissing; without it the empty text is kept and the place stays blank.
QString etimsMobileValue(const std::optional<std::string>& value, bool emptyIsMissing) {
    if (!value || (emptyIsMissing && value->empty()))
        return QString::fromLatin1(data_module::etims_box::kMissing);
    return QString::fromStdString(*value);
}

// Installs a QVBoxLayout on the panel, which the callers depend on when they static_cast layout()
// back to that type. A different layout here would make those casts invalid.
QFrame* etimsMobilePanel(const QString& name, const QString& style, int padding) {
    auto* panel = new QFrame;
    panel->setObjectName(name);
    // The id selector keeps the background and border off the child widgets. Both placeholders are
    // filled in one arg call, so the style must arrive with its own colours already inserted.
    panel->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(name, style));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(padding, padding, padding, padding);
    return panel;
}

}  // namespace

EtimsDetailMobileBox::EtimsDetailMobileBox(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("EtimsDetailMobileBox"));
    const auto s = core_module::S::current();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(params_.margin);
    auto* card = etimsMobilePanel(QStringLiteral("etimsMobileCard"),
                                  QStringLiteral("background: white; border-radius: 8px;"), 16);
    card->setMaximumWidth(kWidth);
    outer->addWidget(card);
    // The cast holds because etimsMobilePanel gave the card this layout.
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->setSpacing(16);
    column->addWidget(new core_module::TextView(s.etims_details(), R::style().titleSmall.bold()));

    // a box given no status waits for the answer, as a pending push does
    const int64_t status = params_.status.value_or(0);
    // Each branch sets body_ and adds its widgets from top to bottom. Unset status falls back to
    // 0, which no case names, so it takes the pending branch.
    switch (status) {
        case kEtimsMobileNotPushed:
            body_ = 1;
            column->addWidget(statusPanel(s.order_has_not_been_pushed_to_etims_yet(),
                                          new CellIcon(QStringLiteral("images/note.svg"), {20, 20}), false,
                                          true));
            // The callback is copied here, so params_ keeps its own; the builder then moves that
            // copy into the button.
            column->addWidget(pushButton(params_.onPush));
            break;
        case kEtimsMobilePushed:
            body_ = 2;
            column->addWidget(statusPanel(
                s.order_has_been_successfully_pushed_to_etims(),
                new CellIcon(QStringLiteral("images/ic_check_circle.svg"), {20, 20}), false, false));
            column->addWidget(invoiceBadge(true), 0, Qt::AlignLeft);
            column->addWidget(detailsPanel(false));
            break;
        case kEtimsMobileFailed:
            body_ = 3;
            // No separate sign is passed for a failure; this is the one body that asks the status
            // chip for its icon instead.
            column->addWidget(statusPanel(s.push_to_etims_failed(), nullptr, true, false));
            column->addWidget(failureBox());
            column->addWidget(pushButton(params_.onPush));
            break;
        default: {
            body_ = kEtimsMobilePending;
            auto* spinner = new core_module::LoadingIndicator(QColor::fromRgba(kEtimsMobileSpinner));
            spinner->setFixedSize(20, 20);
            column->addWidget(statusPanel(s.etims_pending_long_message(), spinner, false, false));
            column->addWidget(invoiceBadge(false), 0, Qt::AlignLeft);
            // Pending shows the same four rows as pushed, but with empty internal data and receipt
            // signature shown as missing too.
            column->addWidget(detailsPanel(true));
            break;
        }
    }
}

QWidget* EtimsDetailMobileBox::statusPanel(const QString& message, QWidget* sign, bool chipIcon,
                                           bool whiteChip) {
    // Every body calls this builder once, so message() has a text whatever the status is.
    message_ = message;
    auto* panel = etimsMobilePanel(QStringLiteral("etimsMobileStatus"),
                                   QStringLiteral("background: #F5F6F7; border-radius: 8px;"), 8);
    auto* column = static_cast<QVBoxLayout*>(panel->layout());
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    // The fallback to 0 matches the constructor's, so chip and body work from the same number.
    // Without whiteChip the colour is left unset for the chip to decide.
    top->addWidget(new core_module::EtimsStatusChip(
        params_.status.value_or(0), chipIcon, whiteChip ? std::optional<QColor>(Qt::white) : std::nullopt));
    top->addStretch(1);
    if (sign) top->addWidget(sign);
    // The chip and sign have no parent until this call: adding the row to the panel's layout makes
    // them children of the panel, which then deletes them.
    column->addLayout(top);
    auto* text = new core_module::TextView(message, R::style().bodyMedium.withColor(R::color().text1));
    text->setObjectName(QStringLiteral("etimsMobileMessage"));
    column->addWidget(text);
    return panel;
}

// The pushed flag changes only the look, white on the theme colour or dark on white with a border.
// The number is looked up the same way in both cases, with an empty record standing in when there
// is none.
QWidget* EtimsDetailMobileBox::invoiceBadge(bool pushed) {
    const auto s = core_module::S::current();
    const QString number = QString::fromStdString(
        data_module::etims_box::scuInvoiceNo(params_.record.value_or(data_module::EtimsInfoEntity{})));
    badge_ = s.scu_invoice_no() + QStringLiteral(": ") + number;
    const QColor theme = R::colorThemeExtension().colors->theme;
    auto* badge = etimsMobilePanel(
        QStringLiteral("etimsMobileBadge"),
        pushed ? QStringLiteral("background: %1; border-radius: 20px;").arg(theme.name())
               : QStringLiteral("background: white; border: 1px solid %1; border-radius: 20px;")
                     .arg(R::color().moduleGray.name()),
        0);
    // Replaces the zero padding passed above, since the badge needs different horizontal and
    // vertical margins and the panel helper takes a single value.
    badge->layout()->setContentsMargins(8, 4, 8, 4);
    auto style = R::style().bodyMedium.withColor(pushed ? QColor(Qt::white) : R::color().text1);
    style.fontSize = 13;
    style.fontWeight = 600;
    auto* text = new core_module::TextView(badge_, style);
    text->setMaxLines(2);
    badge->layout()->addWidget(text);
    // The visible text is held to two lines, so the tooltip carries the number in full.
    badge->setToolTip(number);
    return badge;
}

QWidget* EtimsDetailMobileBox::detailsPanel(bool pending) {
    const auto s = core_module::S::current();
    const auto& record = params_.record;
    // Reads one optional text of the record through a member pointer. Without a record it yields
    // an unset value, so all four rows still appear, each with the missing mark.
    const auto field = [&record](auto member) {
        return record ? (*record).*member : std::optional<std::string>{};
    };
    using data_module::EtimsInfoEntity;
    // The rows are stored first and the widgets built from them, so details() and the screen
    // cannot differ. The colon after a label is added only on screen.
    details_ = {
        {s.date_and_Time(),
         etimsMobileValue(
             field(params_.isRefund ? &EtimsInfoEntity::creditNoteDate : &EtimsInfoEntity::saleDate), false)},
        {s.internal_data(), etimsMobileValue(field(&EtimsInfoEntity::internalData), pending)},
        {s.receipt_signature(), etimsMobileValue(field(&EtimsInfoEntity::receiptSignature), pending)},
        {s.scu_id(), etimsMobileValue(field(&EtimsInfoEntity::serialNumber), false)},
    };
    auto* panel = etimsMobilePanel(QStringLiteral("etimsMobileDetails"),
                                   QStringLiteral("background: #F5F6F7; border-radius: 8px;"), 16);
    auto* column = static_cast<QVBoxLayout*>(panel->layout());
    column->setSpacing(6);
    auto labelStyle = R::style().bodyMedium.withColor(R::color().text1);
    labelStyle.fontWeight = 600;
    for (const auto& [label, value] : details_) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new core_module::TextView(label + QStringLiteral(":"), labelStyle));
        auto* shown = new core_module::TextView(value, R::style().bodyMedium.withColor(R::color().text1));
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        shown->setMaxLines(3);
        row->addWidget(shown, 1);
        column->addLayout(row);
    }
    return panel;
}

QWidget* EtimsDetailMobileBox::failureBox() {
    const auto s = core_module::S::current();
    const QColor ink = QColor::fromRgba(kEtimsMobileFailedInk);
    // The reason goes on the line below the heading. An unset message gives the missing mark,
    // while an empty one leaves that second line blank.
    failure_ = s.failure_reason() + QStringLiteral("\n") + etimsMobileValue(params_.failureMessage, false);
    auto* box = etimsMobilePanel(
        QStringLiteral("etimsMobileFailure"),
        QStringLiteral("background: #FFF4F1; border: 1px solid %1; border-radius: 8px;").arg(ink.name()), 12);
    box->layout()->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // Aligned to the top so that the icon stays beside the heading when a long reason wraps over
    // several lines.
    row->addWidget(new CellIcon(QStringLiteral("images/ic_warning2.svg"), {20, 20}, ink), 0, Qt::AlignTop);
    auto* text = new core_module::TextView(failure_, R::style().bodyMedium.withColor(ink));
    text->setObjectName(QStringLiteral("etimsMobileFailReason"));
    row->addWidget(text, 1);
    static_cast<QVBoxLayout*>(box->layout())->addLayout(row);
    return box;
}

// Overload of the public getter: this one creates the button and stores it in push_, the one
// without arguments returns it. The stretches on both sides keep icon and label centred together.
QWidget* EtimsDetailMobileBox::pushButton(std::function<void()> onPush) {
    const auto s = core_module::S::current();
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    row->addWidget(
        new CellIcon(QStringLiteral("images/ic_paper_plane_tilt.svg"), {20, 20}, QColor(Qt::white)));
    row->addWidget(new core_module::TextView(s.push_to_etims(), R::style().bodyMedium.withColor(Qt::white)));
    row->addStretch(1);
    push_ = new core_module::TWElevatedButton(content, {.onTap = std::move(onPush), .height = 36});
    // The label is a text view inside the content widget, so the button is given the same words as
    // its accessible name.
    push_->setAccessibleName(s.push_to_etims());
    return push_;
}

}  // namespace pos_module
