/*
 * Builds the eTIMS panel shown in an order's detail: one framed box whose contents depend on the
 * push status. The constructor picks the case and fills the frame with a headline, followed by the
 * invoice columns or the failure note where the status has them. These builders read the stored
 * params_ and return widgets without a parent, which the layouts they are added to then adopt. The
 * QR widget is made only when the invoice data yields a link, and it repaints itself from its own
 * copy of the text. The box never updates in place, so a changed status needs a new box.
 */
#include "pos_module/src/screen/order_detail/dialog/etims_detail_desktop_box.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/etims_status_chip.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/receipt/render/receipt_pdf_block.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// Inset in pixels for a pending invoice's QR code; a pushed one uses 0 and fills its whole square.
constexpr int kEtimsPendingQrMargin = 10;
const QColor kEtimsFailedInk = QColor::fromRgba(0xFFFE5E37u);

// An absent value always becomes "--". An empty one does so only when emptyIsMissing is set;
// otherwise it stays an empty string and the field shows a label with nothing under it.
QString etimsBoxText(const std::optional<std::string>& value, bool emptyIsMissing) {
    if (!value || (emptyIsMissing && value->empty())) return QStringLiteral("--");
    return QString::fromStdString(*value);
}

core_module::TextView* etimsBoxLabel(const QString& text, const QString& name = {}) {
    auto* view = new core_module::TextView(text, core_module::R::style().bodyMedium);
    if (!name.isEmpty()) view->setObjectName(name);
    return view;
}

// Label over value.
QWidget* etimsBoxField(const QString& label, const QString& value, const QString& name) {
    // Has no parent yet: the caller's addWidget takes it over, so a holder that is never added to
    // a layout would leak.
    auto* holder = new QWidget;
    auto* column = core_module::columnLayout(holder, {}, 4);
    column->addWidget(new core_module::TextView(
        label, core_module::R::style().bodySmall.withColor(core_module::R::color().text2)));
    auto* text = etimsBoxLabel(value, name);
    // Long values wrap up to three lines, so one field cannot stretch the box without limit.
    text->setMaxLines(3);
    column->addWidget(text);
    return holder;
}

}  // namespace

EtimsQrCode::EtimsQrCode(QString data, int side, int margin, QWidget* parent)
    : QWidget(parent), data_(std::move(data)), side_(side), margin_(margin) {
    setObjectName(QStringLiteral("etimsQrCode"));
    // The size is fixed because paintEvent computes from side_, not from the widget's current
    // size; a layout that resized it would leave the code off centre.
    setFixedSize(side, side);
}

void EtimsQrCode::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The white ground covers the margin too, so the code keeps its contrast on the tinted box
    // behind it.
    painter.fillRect(rect(), Qt::white);
    // The margin comes off both sides: side 84 with margin 10 leaves 64, and with margin 0 the
    // full 84. A margin of half the side or more leaves nothing to draw, and only the white square
    // remains.
    const double inner = side_ - 2.0 * margin_;
    if (inner <= 0) return;
    ReceiptPdfQrCode(data_, inner).paint(painter, QRectF(margin_, margin_, inner, inner));
}

// The argument is moved into params_ first, so the body and the builders must read params_ and not
// the emptied parameter.
EtimsDetailDesktopBox::EtimsDetailDesktopBox(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("EtimsDetailDesktopBox"));
    const auto s = pos_module::PosTexts::current();
    const int status = int(params_.status.value_or(0));
    // A missing status is rejected by the first test, whatever number the fallback of 0 stands
    // for. The range test relies on the four codes being consecutive, from not pushed (1) to
    // pending (4), so a new code outside that range would show nothing until it is widened.
    const bool known =
        params_.status && status >= order_code::kEtimsNotPushed && status <= order_code::kEtimsPushPending;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The box still exists but takes no room, so a caller can add it to a layout without checking
    // the status. No child is built and qr_ stays null.
    if (!known) {
        setFixedSize(0, 0);
        return;
    }
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("etimsBoxFrame"));
    frame->setStyleSheet(QStringLiteral("#etimsBoxFrame { border: 1px solid #EAECF0; border-radius: 8px; }"));
    outer->addWidget(frame);
    auto* column = core_module::columnLayout(frame, {16, 16, 16, 16}, 12);
    switch (status) {
        case order_code::kEtimsNotPushed:
            column->addWidget(headline(QStringLiteral("images/note.svg"), nullptr, {},
                                       s.order_has_not_been_pushed_to_etims_yet()));
            break;
        // Pushed and pending share one layout. They differ in the leading symbol, the message, the
        // treatment of empty values and the QR margin.
        case order_code::kEtimsPushed:
        case order_code::kEtimsPushPending: {
            const bool pending = status == order_code::kEtimsPushPending;
            // An empty entity stands in when there is no invoice data, so the SCU line can still
            // be composed.
            const auto info = params_.etimsInfo.value_or(data_module::EtimsInfoEntity{});
            const QString scuLine = s.scu_invoice_no() + QStringLiteral(": ") +
                                    QString::fromStdString(data_module::etims_box::scuInvoiceNo(info));
            // Left null for a pushed order, which makes headline fall back to the check icon; when
            // pending, the spinner takes the icon's place.
            QWidget* spinner = nullptr;
            if (pending) {
                spinner = new core_module::LoadingIndicator(QColor::fromRgba(0xFFE5A000u));
                spinner->setFixedSize(24, 24);
            }
            column->addWidget(headline(
                QStringLiteral("images/ic_check_circle.svg"), spinner, scuLine,
                pending ? s.etims_pending_long_message() : s.order_has_been_successfully_pushed_to_etims()));
            auto* divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setStyleSheet(QStringLiteral("color: #EAECF0;"));
            column->addWidget(divider);
            column->addWidget(invoicePart(pending));
            break;
        }
        case order_code::kEtimsPushFailed:
            column->addWidget(
                headline(QStringLiteral("images/ic_x_circle.svg"), nullptr, {}, s.push_to_etims_failed()));
            column->addWidget(failurePart());
            break;
        default:
            break;
    }
}

// Lays out a leading symbol beside two lines: the optional title with the status chip, then the
// message. The icon is used only when leading is null, and an empty title leaves the chip alone on
// its line. The chip reads params_.status, so it follows the order's status and not the arguments.
QWidget* EtimsDetailDesktopBox::headline(const QString& icon, QWidget* leading, const QString& title,
                                         const QString& message) {
    auto* holder = new QWidget;
    auto* row = core_module::rowLayout(holder, {}, 8);
    row->addWidget(leading ? leading : new CellIcon(icon, QSizeF(24, 24)), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    if (!title.isEmpty()) top->addWidget(etimsBoxLabel(title, QStringLiteral("etimsScuLine")));
    top->addWidget(new core_module::EtimsStatusChip(params_.status, false));
    top->addStretch(1);
    column->addLayout(top);
    auto* text = etimsBoxLabel(message, QStringLiteral("etimsMessage"));
    text->setMaxLines(3);
    column->addWidget(text);
    row->addLayout(column, 1);
    return holder;
}

// Three equal columns: dates and signatures, the SCU id, and the QR code. The third column is
// added even without a link, so the first two keep their width.
QWidget* EtimsDetailDesktopBox::invoicePart(bool pending) {
    const auto s = pos_module::PosTexts::current();
    const auto& info = params_.etimsInfo;
    // Reads one optional text through a pointer to member. Without invoice data it yields an
    // absent value, so each field falls back to "--" instead of dereferencing an empty optional.
    const auto field = [&info](auto member) { return info ? (*info).*member : std::optional<std::string>{}; };
    using data_module::EtimsInfoEntity;
    auto* holder = new QWidget;
    auto* row = core_module::rowLayout(holder, {}, 16);
    auto* first = new QVBoxLayout;
    first->setSpacing(16);
    // A refund is dated by its credit note, a sale by the sale itself.
    first->addWidget(etimsBoxField(
        s.date_and_Time(),
        etimsBoxText(field(params_.isRefund ? &EtimsInfoEntity::creditNoteDate : &EtimsInfoEntity::saleDate),
                     false),
        QStringLiteral("etimsDateTime")));
    // While pending, an empty internal data or signature counts as not there yet and shows "--";
    // once pushed, an empty text is shown as it is.
    first->addWidget(etimsBoxField(s.internal_data(),
                                   etimsBoxText(field(&EtimsInfoEntity::internalData), pending),
                                   QStringLiteral("etimsInternalData")));
    first->addWidget(etimsBoxField(s.receipt_signature(),
                                   etimsBoxText(field(&EtimsInfoEntity::receiptSignature), pending),
                                   QStringLiteral("etimsReceiptSignature")));
    first->addStretch(1);
    row->addLayout(first, 1);
    auto* second = new QVBoxLayout;
    second->addWidget(etimsBoxField(s.scu_id(), etimsBoxText(field(&EtimsInfoEntity::serialNumber), false),
                                    QStringLiteral("etimsScuId")));
    second->addStretch(1);
    row->addLayout(second, 1);
    auto* third = new QVBoxLayout;
    const auto link = info ? data_module::etims_box::qrLink(*info) : std::nullopt;
    if (link) {
        auto* qrBox = new QFrame;
        qrBox->setObjectName(QStringLiteral("etimsQrBox"));
        qrBox->setStyleSheet(QStringLiteral(
            "#etimsQrBox { background: #F9FAFB; border: 1px solid #EAECF0; border-radius: 8px; }"));
        auto* qrColumn = new QVBoxLayout(qrBox);
        qrColumn->setContentsMargins(12, 12, 12, 12);
        // qr_ is set only here, so qrCode() returns null whenever there is no link or the status
        // has no invoice part.
        qr_ = new EtimsQrCode(QString::fromStdString(*link), kQrSide, pending ? kEtimsPendingQrMargin : 0);
        qrColumn->addWidget(qr_, 0, Qt::AlignHCenter);
        qrColumn->addWidget(
            new core_module::TextView(s.scan_to_verify_on_kra(), core_module::R::style().bodySmall), 0,
            Qt::AlignHCenter);
        third->addWidget(qrBox, 0, Qt::AlignRight | Qt::AlignTop);
    }
    third->addStretch(1);
    row->addLayout(third, 1);
    return holder;
}

QWidget* EtimsDetailDesktopBox::failurePart() {
    const auto s = pos_module::PosTexts::current();
    auto* note = new QFrame;
    note->setObjectName(QStringLiteral("etimsFailureNote"));
    note->setStyleSheet(
        QStringLiteral("#etimsFailureNote { background: #FFF4F1; border: 1px solid #FFC9BB;"
                       " border-radius: 8px; }"));
    auto* row = core_module::rowLayout(note, {12, 12, 12, 12}, 8);
    row->addWidget(new CellIcon(QStringLiteral("images/ic_warning2.svg"), QSizeF(20, 20), kEtimsFailedInk), 0,
                   Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(new core_module::TextView(
        s.failure_reason(), core_module::R::style().bodyMedium.bold().withColor(kEtimsFailedInk)));
    // An absent remark shows "--", while an empty one leaves the line under the title blank. The
    // text is cut at five lines.
    auto* reason = new core_module::TextView(etimsBoxText(params_.failRemark, false),
                                             core_module::R::style().bodyMedium.withColor(kEtimsFailedInk));
    reason->setObjectName(QStringLiteral("etimsFailReason"));
    reason->setMaxLines(5);
    column->addWidget(reason);
    row->addLayout(column, 1);
    return note;
}

}  // namespace pos_module
