/*
 * Builds and paints the card for one eTIMS push status. The constructor does all the choosing: its
 * switch sets the colours, title and texts and adds the child widgets from top to bottom, through
 * the add helpers where it can. Those helpers read ink_ and title_, so both must be set before a
 * title is added. What the switch leaves in the members is also what the accessors report and what
 * paintEvent() draws from, so a new status has to fill them as well as the layout.
 */
#include "pos_module/src/screen/payment_result/view/etims_status_box.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/payment_result/view/etims_progress_spinner.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/text_or_dashes.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// The cast holds because the constructor gives the box its column before any helper runs; a call
// without that layout, or with another kind, would break it.
QVBoxLayout* etimsBoxColumn(QWidget* box) {
    return static_cast<QVBoxLayout*>(box->layout());
}

}  // namespace

QString EtimsStatusBox::verifiedNumbers(const std::optional<data_module::EtimsInfoEntity>& etimsInfo) {
    // No info at all gives "--/--"; info with serial "A1" and no invoice number gives "A1/--".
    if (!etimsInfo) return QStringLiteral("--/--");
    return textOrDashes(etimsInfo->serialNumber) + QLatin1Char('/') + textOrDashes(etimsInfo->invoiceNumber);
}

EtimsStatusBox::EtimsStatusBox(int64_t status, std::optional<std::string> failReason,
                               std::optional<data_module::EtimsInfoEntity> etimsInfo,
                               std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent), status_(status) {
    const auto s = pos_module::PosTexts::current();
    // Pushing and offline get narrow sides for their longer lines: the offline sentence may be 334
    // wide, which needs 350 with sides of 8 but would need 386 with sides of 26.
    const int horizontal = status == 1 || status == 5 ? 8 : 26;
    auto* column = core_module::columnLayout(this, {horizontal, 16, horizontal, 16}, 6);
    column->setAlignment(Qt::AlignHCenter);
    const auto centred = Qt::AlignHCenter;
    switch (status) {
        // Does by hand what addHead() does elsewhere, because a spinner stands in the icon's
        // place; iconName() therefore stays empty. The ink is set first since both the spinner and
        // the title take it. This is also the one status that sets a border.
        case 1: {
            ink_ = QColor::fromRgba(0xFF006DFFu);
            card_ = QColor::fromRgba(0xFFE5F0FFu);
            border_ = QColor::fromRgba(0xFF9FCFFFu);
            column->addWidget(new EtimsProgressSpinner(ink_, 16, 2), 0, centred);
            title_ = s.pushing_to_etims();
            addTitle(700);
            addText(s.verifying_invoice_with_kra(), QColor::fromRgba(0xFF338AFFu));
            break;
        }
        case 2: {
            // tintIcon is left false here, so the shield keeps the colours of its own image.
            addHead({.ink = QColor::fromRgba(0xFF008F1Au),
                     .card = core_module::R::colorThemeExtension().colors->theme8,
                     .icon = QStringLiteral("images/ic_shield2.svg")},
                    s.etims_verified(), 600);
            addText(verifiedNumbers(etimsInfo), QColor::fromRgba(0xFF80C78Cu));
            break;
        }
        case 3: {
            addHead({.ink = QColor::fromRgba(0xFFFE5E37u),
                     .card = QColor::fromRgba(0xFFFFF1C2u),
                     .icon = QStringLiteral("images/ic_x_circle.svg"),
                     .tintIcon = true},
                    s.etims_push_failed(), 600);
            // A reason that is absent or an empty string falls back to the timeout text, so the
            // line under the title is not left blank.
            const bool hasReason = failReason && !failReason->empty();
            addText(hasReason ? QString::fromStdString(*failReason) : s.etims_server_timed_out_please_retry(),
                    ink_);
            auto* button = new QPushButton(this);
            button->setObjectName(QStringLiteral("EtimsRetryButton"));
            button->setAccessibleName(s.retry_etims_push());
            button->setFixedHeight(40);
            button->setCursor(Qt::PointingHandCursor);
            // The rule is bound to the object name, so the border and padding do not spread to
            // widgets inside the button.
            button->setStyleSheet(
                QStringLiteral("#EtimsRetryButton { background: white; border: 1px solid %1; "
                               "border-radius: 8px; padding: 0 16px; }")
                    .arg(ink_.name()));
            auto* row = core_module::rowLayout(button, {16, 0, 16, 0}, 6);
            row->addWidget(new CellIcon(QStringLiteral("images/refresh.svg"), QSizeF(18, 18), ink_));
            row->addWidget(new core_module::TextView(s.retry_etims_push(),
                                                     core_module::R::style().labelLarge.withColor(ink_)));
            // QPushButton works out its size from its own text and icon, both unset here, and
            // ignores a layout placed inside it. Without this minimum the icon and label could be
            // squeezed.
            button->setMinimumWidth(row->sizeHint().width());
            // The handler keeps its own copy of the callback, as the constructor's parameter is
            // gone by the time of a click; an empty callback makes the click do nothing.
            connect(button, &QPushButton::clicked, this, [onRetry] {
                if (onRetry) onRetry();
            });
            retry_ = button;
            column->addWidget(button, 0, centred);
            break;
        }
        case 4: {
            addHead({.ink = QColor::fromRgba(0xFFFDB022u),
                     .card = QColor::fromRgba(0xFFFFEFEBu),
                     .icon = QStringLiteral("images/ic_clock2.svg"),
                     .tintIcon = true},
                    s.pending_verification(), 600);
            addText(s.etims_pending_long_message(), ink_);
            addText(s.etims_pending_receipt_tip(), QColor::fromRgba(0xFFEF7A11u), 12);
            break;
        }
        case 5: {
            addHead({.ink = QColor::fromRgba(0xFFE5A000u),
                     .card = QColor::fromRgba(0xFFFFF1C2u),
                     .icon = QStringLiteral("images/ic_wifi_slash.svg"),
                     .tintIcon = true},
                    s.offline_invoice_verification_unavailable(), 700);
            addText(s.no_internet_connection_detected_invoice_verification_is_not_available_offline(), ink_,
                    14, 334);
            auto* pill = new QWidget(this);
            pill->setObjectName(QStringLiteral("EtimsWaitingPill"));
            // Makes Qt draw the style sheet's background on this plain widget.
            pill->setAttribute(Qt::WA_StyledBackground);
            pill->setStyleSheet(
                QStringLiteral("#EtimsWaitingPill { background: #FFFBEB; border-radius: 10px; }"));
            auto* row = core_module::rowLayout(pill, {8, 2, 8, 2}, 4);
            row->addWidget(new CellIcon(QStringLiteral("images/ic_info.svg"), QSizeF(14, 14), ink_));
            row->addWidget(new core_module::TextView(s.waiting_for_connection(),
                                                     core_module::R::style().bodySmall.withColor(ink_)));
            // The pill's label does not go through addText(), so its words are added here to keep
            // texts() complete and in the order shown.
            texts_ << s.waiting_for_connection();
            column->addWidget(pill, 0, centred);
            break;
        }
        default:
            column->setContentsMargins(horizontal, 16, horizontal, 16);
            break;
    }
    // An unlisted status leaves the title empty and so gets no accessible name.
    if (!title_.isEmpty()) setAccessibleName(title_);
}

// Stores the look before building anything: the tint and addTitle() read ink_, and addTitle()
// takes its words from title_ and not from a parameter.
void EtimsStatusBox::addHead(const Look& look, const QString& title, int weight) {
    ink_ = look.ink;
    card_ = look.card;
    icon_ = look.icon;
    // Without a tint the icon gets an empty optional, which is different from passing some default
    // colour.
    const auto tint = look.tintIcon ? std::optional<QColor>(ink_) : std::nullopt;
    etimsBoxColumn(this)->addWidget(new CellIcon(icon_, QSizeF(24, 24), tint), 0, Qt::AlignHCenter);
    title_ = title;
    addTitle(weight);
}

void EtimsStatusBox::addTitle(int weight) {
    auto* view = new core_module::TextView(
        title_, core_module::R::style().bodyLarge.withColor(ink_).withWeight(weight));
    view->setAlignment(Qt::AlignHCenter);
    etimsBoxColumn(this)->addWidget(view, 0, Qt::AlignHCenter);
}

// Adds a line below what is already there and records it for texts(). A maxWidth of 0 means no
// limit, so the line may then grow as wide as the layout lets it.
void EtimsStatusBox::addText(const QString& text, const QColor& color, qreal size, int maxWidth) {
    auto* view =
        new core_module::TextView(text, core_module::R::style().bodyMedium.withSize(size).withColor(color));
    view->setAlignment(Qt::AlignHCenter);
    if (maxWidth > 0) view->setMaximumWidth(maxWidth);
    texts_ << text;
    etimsBoxColumn(this)->addWidget(view, 0, Qt::AlignHCenter);
}

void EtimsStatusBox::paintEvent(QPaintEvent*) {
    // A default-made QColor is invalid, so an unlisted status paints nothing and the parent shows
    // through.
    if (!card_.isValid()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half pixel keeps the one-pixel border inside the widget: on a 300 by 80 card the outline
    // runs from 0.5 to 299.5 across, and the pen covers the first and last pixel column whole.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(path, card_);
    // The fill comes first so the border lies on top of it; the painter has no brush by default,
    // so drawPath() adds just the outline.
    if (border_.isValid()) {
        painter.setPen(QPen(border_, 1));
        painter.drawPath(path);
    }
}

}  // namespace pos_module
