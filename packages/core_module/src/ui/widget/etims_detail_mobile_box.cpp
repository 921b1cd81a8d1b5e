/*
 * The constructor builds the whole card once: it maps the status to a view, adds the title and a
 * status block, and for some views adds a tag, a failure panel, a details block or a push button.
 * The helper methods return widgets without a parent, and the layouts they are added to pass
 * ownership on to the card. Along the way the helpers store the texts they show in members for the
 * accessors, so those of branches not taken stay empty. A built card has no way to take new data,
 * so a changed status needs a new box.
 */
#include "core_module/src/ui/widget/etims_detail_mobile_box.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/etims_status_chip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace core_module {

namespace {

// Both are 0xAARRGGBB with full alpha. The failure panel passes its one through QColor::name(),
// which writes only the RGB part, here #fe5e37.
constexpr QRgb kEtimsBoxFailedInk = 0xFFFE5E37u;
constexpr QRgb kEtimsBoxSpinner = 0xFFF79009u;

// An absent value always reads "--". An empty string does so only with emptyIsMissing; otherwise
// it is shown as it is, so a tag made of "" and "7" reads "/7", while an absent first part gives
// "--/7".
QString etimsBoxValue(const std::optional<std::string>& value, bool emptyIsMissing) {
    if (!value || (emptyIsMissing && value->empty())) return QStringLiteral("--");
    return QString::fromStdString(*value);
}

// Callers cast the panel's layout() to QVBoxLayout, so the layout installed here must stay one.
QFrame* etimsBoxPanel(const QString& name, const QString& style, int padding) {
    auto* panel = new QFrame;
    panel->setObjectName(name);
    // The #name selector limits the style to this panel. A bare declaration would reach its
    // children too and give each label its own background and border.
    panel->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(name, style));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(padding, padding, padding, padding);
    return panel;
}

// The status block with the details 8 below it.
QWidget* etimsBoxPair(QWidget* status, QWidget* details) {
    auto* pair = new QWidget;
    auto* column = columnLayout(pair, {}, 8);
    column->addWidget(status);
    column->addWidget(details);
    return pair;
}

}  // namespace

EtimsDetailMobileBox::View EtimsDetailMobileBox::viewOf(std::optional<int64_t> status) {
    // An absent status becomes 0 and falls to the default branch, as does a value such as 7.
    switch (status.value_or(0)) {
        case 1:
            return View::notPushed;
        case 2:
            return View::completed;
        case 3:
            return View::failed;
        default:
            break;
    }
    // an absent status is shown as an answer still to come
    return View::pending;
}

// view_ is computed from params_.status, as the argument has been moved from by then. This relies
// on params_ being declared before view_ in the class.
EtimsDetailMobileBox::EtimsDetailMobileBox(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), view_(viewOf(params_.status)) {
    setObjectName(QStringLiteral("EtimsDetailMobileBox"));
    const auto s = S::current();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(params_.margin);
    auto* card = etimsBoxPanel(QStringLiteral("etimsBoxCard"),
                               QStringLiteral("background: white; border-radius: 8px;"), 16);
    if (params_.maxWidth) card->setMaximumWidth(*params_.maxWidth);
    outer->addWidget(card);
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->setSpacing(16);
    column->addWidget(new TextView(s.etims_details(), R::style().titleSmall.bold()));

    switch (view_) {
        case View::notPushed:
            // The note icon comes only with a push callback. Otherwise statusBlock gets null and
            // leaves the right end of its top row empty.
            column->addWidget(statusBlock(
                params_.notPushedText.value_or(s.order_has_not_been_pushed_to_etims_yet()),
                params_.onPush ? new AssetImage(QStringLiteral("images/note.svg"), {20, 20}) : nullptr));
            break;
        case View::completed: {
            auto* block =
                statusBlock(params_.successText.value_or(s.order_has_been_successfully_pushed_to_etims()),
                            new AssetImage(QStringLiteral("images/ic_check_circle.svg"), {20, 20}));
            // The block's layout is the column set up in statusBlock, so the tag lands below the
            // message inside the grey panel.
            block->layout()->addWidget(scuTagView(true));
            // With false, internal data or a signature that is present but empty stays blank here;
            // the pending view passes true and shows "--" for it.
            column->addWidget(etimsBoxPair(block, detailsBlock(false)));
            break;
        }
        case View::failed: {
            auto* block = statusBlock(s.push_to_etims_failed(), nullptr);
            block->layout()->addWidget(failurePanel());
            column->addWidget(block);
            break;
        }
        case View::pending: {
            auto* spinner = new LoadingIndicator(QColor::fromRgba(kEtimsBoxSpinner));
            spinner->setFixedSize(20, 20);
            auto* block = statusBlock(params_.pendingText.value_or(s.etims_pending_long_message()), spinner);
            // With the flag set and no record, the tag's numbers read "--/--" and the four detail
            // rows all read "--". With neither, the status block stands alone.
            const bool withDetails = params_.record || params_.pendingAlwaysShowsDetails;
            if (withDetails) block->layout()->addWidget(scuTagView(false));
            column->addWidget(withDetails ? etimsBoxPair(block, detailsBlock(true)) : block);
            break;
        }
    }
    // A callback given for a completed or pending status is ignored.
    const bool pushable = view_ == View::notPushed || view_ == View::failed;
    if (pushable && params_.onPush) column->addWidget(pushButtonView());
}

// The constructor calls this exactly once for each view, so message_ holds the one text on
// display. The sign may be null.
QWidget* EtimsDetailMobileBox::statusBlock(const QString& message, QWidget* sign) {
    message_ = message;
    auto* panel = etimsBoxPanel(QStringLiteral("etimsBoxStatus"),
                                QStringLiteral("background: #F5F6F7; border-radius: 8px;"), 8);
    auto* column = static_cast<QVBoxLayout*>(panel->layout());
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    // only the failed chip carries its icon; the not-pushed one sits white on the grey block
    top->addWidget(
        new EtimsStatusChip(params_.status.value_or(0), view_ == View::failed,
                            view_ == View::notPushed ? std::optional<QColor>(Qt::white) : std::nullopt));
    // The stretch keeps the chip on the left and moves the sign to the right edge.
    top->addStretch(1);
    if (sign) top->addWidget(sign);
    // The row has no parent widget until this call, which also makes the chip and the sign
    // children of the panel.
    column->addLayout(top);
    auto* text = new TextView(message, R::style().bodyMedium.withColor(R::color().text1));
    text->setObjectName(QStringLiteral("etimsBoxMessage"));
    column->addWidget(text);
    return panel;
}

QWidget* EtimsDetailMobileBox::scuTagView(bool completed) {
    const auto s = S::current();
    const auto& record = params_.record;
    // Each half is filled in by itself: serial "A1" without an invoice number gives "A1/--", and a
    // missing record gives "--/--".
    const QString numbers = etimsBoxValue(record ? record->serialNumber : std::nullopt, false) +
                            QLatin1Char('/') +
                            etimsBoxValue(record ? record->invoiceNumber : std::nullopt, false);
    scuTag_ = s.scu_invoice_no() + QStringLiteral(": ") + numbers;
    const QColor theme = R::colorThemeExtension().colors->theme;
    auto* tag = etimsBoxPanel(
        QStringLiteral("etimsBoxScuTag"),
        completed ? QStringLiteral("background: %1; border-radius: 20px;").arg(theme.name())
                  : QStringLiteral("background: white; border: 1px solid %1; border-radius: 20px;")
                        .arg(R::color().moduleGray.name()),
        0);
    // The helper takes one padding for all sides, so it was given 0 and the uneven margins are set
    // here.
    tag->layout()->setContentsMargins(8, 4, 8, 4);
    auto style = R::style().bodyMedium.withColor(completed ? QColor(Qt::white) : R::color().text1);
    style.fontSize = 13;
    style.fontWeight = 600;
    auto* text = new TextView(scuTag_, style);
    text->setMaxLines(2);
    tag->layout()->addWidget(text);
    // The visible text is limited to two lines, so the tooltip repeats the number pair in full,
    // without its label.
    tag->setToolTip(numbers);
    return startAligned(tag);
}

QWidget* EtimsDetailMobileBox::detailsBlock(bool emptyIsMissing) {
    const auto s = S::current();
    // A missing record is replaced by one with every field absent, so the rows below are built in
    // either case.
    const EtimsBoxRecord record = params_.record.value_or(EtimsBoxRecord{});
    // emptyIsMissing affects only the two middle rows. The SCU id row shows the serial number, the
    // same value that opens the tag.
    details_ = {
        {s.date_and_Time(), etimsBoxValue(record.dateTime, false)},
        {s.internal_data(), etimsBoxValue(record.internalData, emptyIsMissing)},
        {s.receipt_signature(), etimsBoxValue(record.receiptSignature, emptyIsMissing)},
        {s.scu_id(), etimsBoxValue(record.serialNumber, false)},
    };
    auto* panel = etimsBoxPanel(QStringLiteral("etimsBoxDetails"),
                                QStringLiteral("background: #F5F6F7; border-radius: 8px;"), 16);
    auto* column = static_cast<QVBoxLayout*>(panel->layout());
    column->setSpacing(6);
    auto labelStyle = R::style().bodyMedium.withColor(R::color().text1);
    labelStyle.fontWeight = 600;
    for (const auto& [label, value] : details_) {
        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        // The label keeps its own width and stays level with the first line when the value wraps,
        // up to three lines; the value has the stretch and takes the rest of the row.
        row->addWidget(new TextView(label + QStringLiteral(":"), labelStyle), 0, Qt::AlignTop);
        auto* shown = new TextView(value, R::style().bodyMedium.withColor(R::color().text1));
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        shown->setMaxLines(3);
        row->addWidget(shown, 1);
        column->addLayout(row);
    }
    return panel;
}

QWidget* EtimsDetailMobileBox::failurePanel() {
    const auto s = S::current();
    const QColor ink = QColor::fromRgba(kEtimsBoxFailedInk);
    // The heading is there even without a remark: an absent one puts "--" on the second line, an
    // empty one leaves that line blank.
    failure_ = s.failure_reason() + QStringLiteral("\n") + etimsBoxValue(params_.failRemark, false);
    auto* box = etimsBoxPanel(
        QStringLiteral("etimsBoxFailure"),
        QStringLiteral("background: #FFF4F1; border: 1px solid %1; border-radius: 8px;").arg(ink.name()), 12);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new AssetImage(QStringLiteral("images/ic_warning2.svg"), {20, 20}), 0, Qt::AlignTop);
    auto style = R::style().bodyMedium.withColor(R::color().deleteRed);
    style.fontWeight = 500;
    auto* text = new TextView(failure_, style);
    text->setObjectName(QStringLiteral("etimsBoxFailReason"));
    row->addWidget(text, 1);
    static_cast<QVBoxLayout*>(box->layout())->addLayout(row);
    return box;
}

QWidget* EtimsDetailMobileBox::pushButtonView() {
    const auto s = S::current();
    auto* content = new QWidget;
    auto* row = rowLayout(content, {}, 8);
    // This stretch and the one at the end share the spare width, which centres the icon and text.
    row->addStretch(1);
    row->addWidget(
        new AssetImage(QStringLiteral("images/ic_paper_plane_tilt.svg"), {20, 20}, QColor(Qt::white)));
    row->addWidget(new TextView(s.push_to_etims(), R::style().bodyMedium.withColor(Qt::white)));
    row->addStretch(1);
    // The callback is copied, so params_ keeps its own.
    push_ = new TWElevatedButton(content, {.onTap = params_.onPush, .height = 36});
    // The caption is a child TextView and not the button's own text, so the name for assistive
    // technology is set on the button itself.
    push_->setAccessibleName(s.push_to_etims());
    return push_;
}

}  // namespace core_module
