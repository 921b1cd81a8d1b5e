/*
 * Builds the head of the order detail dialog from an optional order detail, as two grey boxes of
 * label and value rows. The sale and refund constructors read form fields through
 * OrderDetailHeaderTexts, collect a left and a right list of rows, and hand both to addBoxes as
 * their last step. box() lays the rows out and records the values by label, which is what valueOf
 * and shows answer from later. Status codes are turned into coloured chips on the way. A missing
 * detail or form still gives both boxes, with "--" for the absent texts.
 */
#include "pos_module/src/screen/order_detail/dialog/order_detail_headers.h"

#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/order_detail/pos_order_detail_bloc.h"
#include "pos_module/src/ui/cell/order_status_display.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace pos_module {

namespace {

using data_module::OrderDetailForm;

// An empty string counts as present and stays empty; "--" stands for an absent value alone.
QString headerText(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QStringLiteral("--");
}

// The shown texts of a detail's head fields, "--" for what is missing.
struct OrderDetailHeaderTexts {
    using Member = std::optional<std::string> OrderDetailForm::*;

    // Copies the form, so the texts do not depend on the caller's detail. A missing detail and a
    // detail without a form end up the same here: form is empty.
    explicit OrderDetailHeaderTexts(const std::optional<data_module::OrderDetailEntity>& detail)
        : form(detail ? detail->form : std::nullopt) {}

    // Member points to a field of the form, so one function serves all of its optional text
    // fields: text(&OrderDetailForm::number) gives the number, or "--" when either the form or
    // that field is missing.
    QString text(Member member) const { return headerText(form ? (*form).*member : std::nullopt); }
    // a date text is one left-to-right run inside right-to-left text
    QString date(Member member) const { return core_module::leftToRightRun(text(member)); }

    std::optional<OrderDetailForm> form;
};

// Gives an empty string rather than "--" when there is no note, because the callers leave out the
// whole note row on empty text.
QString headerNote(const std::optional<OrderDetailForm>& form) {
    return form && form->data ? QString::fromStdString(*form->data) : QString();
}

// An empty optional compares unequal to any number, so an absent code and codes other than 1, 2
// and 3 leave status unset and give nullptr. Callers have to accept that. A returned chip has no
// parent until a layout takes it.
OrderDetailChip* orderStatusChip(std::optional<int64_t> code) {
    const auto s = pos_module::PosTexts::current();
    std::optional<OrderStatus> status;
    QString text;
    if (code == 1) {
        status = OrderStatus::unfinished;
        text = s.uncompleted();
    } else if (code == 2) {
        status = OrderStatus::completed;
        text = s.completed();
    } else if (code == 3) {
        status = OrderStatus::canceled;
        text = s.canceled();
    }
    if (!status) return nullptr;
    return new OrderDetailChip(text, orderStatusColor(*status), orderStatusBackgroundColor(*status));
}

// Codes 1 and 2 give a chip; 0, an absent code or any other gives nullptr, which headerChipRow
// skips.
OrderDetailChip* paymentStatusChip(std::optional<int64_t> code) {
    if (code == 1)
        return new OrderDetailChip(pos_module::PosTexts::current().partially_paid(), Qt::white,
                                   QColor::fromRgba(0xFFFF8D28u));
    if (code == 2)
        return new OrderDetailChip(pos_module::PosTexts::current().paid(), Qt::white,
                                   QColor::fromRgba(0xFF32D583u));
    return nullptr;
}

// The leading stretch takes the spare width and pushes the chips to the right edge, in line with
// the right-aligned value texts. With no chip at all the holder is still returned, as an empty
// widget.
QWidget* headerChipRow(const QList<OrderDetailChip*>& chips) {
    auto* holder = new QWidget;
    auto* row = core_module::rowLayout(holder, {}, 8);
    row->addStretch(1);
    for (auto* chip : chips)
        if (chip) row->addWidget(chip);
    return holder;
}

}  // namespace

// The text parameter has been moved from once the members are set, so the body has to read text_
// instead.
OrderDetailChip::OrderDetailChip(QString text, QColor ink, QColor fill, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), ink_(ink), fill_(fill) {
    setObjectName(QStringLiteral("OrderDetailChip"));
    // A QWidget subclass does not paint its stylesheet background without this attribute. The rule
    // selects by object name, which keeps it off the label inside, so the name and the selector
    // must change together.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#OrderDetailChip { background: %1; border-radius: 11px; }").arg(fill_.name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    auto* label = new core_module::TextView(text_, core_module::R::style().bodySmall.withColor(ink_));
    label->setAlignment(Qt::AlignCenter);
    row->addWidget(label);
    // The corner radius of 11 px is half this height, which gives the round ends; change the two
    // together.
    setFixedHeight(22);
    setMinimumWidth(40);
    // Maximum stops the layout from stretching the chip beyond its text, down to the 40 px
    // minimum.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

OrderDetailHeaderFrame::OrderDetailHeaderFrame(QWidget* parent) : QWidget(parent) {}

// The chips sit below the box and the chip row, not directly under the frame, so this relies on
// findChildren searching recursively. It finds them once addBoxes has put them into the widget
// tree.
QList<OrderDetailChip*> OrderDetailHeaderFrame::chips() const {
    return findChildren<OrderDetailChip*>();
}

// Installs the frame's layout, and a widget takes just one, so call this once per header. Equal
// stretch gives both boxes the same share of the width.
void OrderDetailHeaderFrame::addBoxes(const QList<Row>& left, const QList<Row>& right) {
    auto* row = core_module::rowLayout(this, {}, 24);
    row->addWidget(box(left), 1);
    row->addWidget(box(right), 1);
}

QWidget* OrderDetailHeaderFrame::box(const QList<Row>& rows) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("orderDetailHeaderBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#orderDetailHeaderBox { background: #F5F6F7; border-radius: 8px; }"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    int line = 0;
    for (const auto& entry : rows) {
        auto* label = new core_module::TextView(entry.label, core_module::R::style().bodyMedium.bold());
        label->setMaxLines(2);
        grid->addWidget(label, line, 0, Qt::AlignTop | Qt::AlignLeft);
        // The label is the key: a label used twice in one header, even in different boxes, would
        // keep the later value. The value is recorded for widget rows too, so valueOf can answer
        // for chips.
        values_.insert(entry.label, entry.value);
        if (entry.widget) {
            grid->addWidget(entry.widget, line, 1, Qt::AlignTop | Qt::AlignRight);
        } else {
            auto* value = new core_module::TextView(entry.value, core_module::R::style().bodyMedium);
            value->setMaxLines(entry.maxLines);
            value->setAlignment(Qt::AlignRight | Qt::AlignTop);
            // The text may be cut at maxLines, so the tooltip carries it in full.
            value->setToolTip(entry.value);
            grid->addWidget(value, line, 1);
        }
        ++line;
    }
    grid->setColumnStretch(1, 1);
    // The row after the last entry takes the spare height. Without it the shorter list would be
    // spread out to match the taller box beside it.
    grid->setRowStretch(line, 1);
    return box;
}

RetailOrderDetailHeader::RetailOrderDetailHeader(const std::optional<data_module::OrderDetailEntity>& detail,
                                                 QWidget* parent)
    : OrderDetailHeaderFrame(parent) {
    setObjectName(QStringLiteral("RetailOrderDetailHeader"));
    const auto s = pos_module::PosTexts::current();
    const OrderDetailHeaderTexts texts(detail);
    // Refers to the copy held by texts, so it stays valid for the rest of the constructor.
    const auto& form = texts.form;
    const auto text = [&texts](OrderDetailHeaderTexts::Member member) { return texts.text(member); };
    const auto date = [&texts](OrderDetailHeaderTexts::Member member) { return texts.date(member); };
    QStringList transactions;
    if (form && form->paymentIdentifier)
        for (const auto& number : *form->paymentIdentifier) transactions << QString::fromStdString(number);
    auto* orderChip = orderStatusChip(form ? form->orderStatus : std::nullopt);
    auto* paymentChip = paymentStatusChip(form ? form->paymentStatus : std::nullopt);
    // The status row shows chips, but its recorded value is their texts joined by a comma: order
    // status 2 with payment status 2 records the completed and paid texts in that order.
    QStringList chipTexts;
    for (auto* chip : {orderChip, paymentChip})
        if (chip) chipTexts << chip->text();
    // Designated initializers must follow the declaration order of Row: label, value, maxLines,
    // widget.
    QList<Row> left{
        {.label = s.order_date(), .value = date(&OrderDetailForm::timeStr)},
        {.label = s.retail_order_no(), .value = text(&OrderDetailForm::number)},
        {.label = s.status(),
         .value = chipTexts.join(QLatin1Char(',')),
         .widget = headerChipRow({orderChip, paymentChip})},
        {.label = s.transcation_no(),
         .value = transactions.isEmpty() ? QStringLiteral("--") : transactions.join(QLatin1Char(','))},
        {.label = s.member_t(), .value = text(&OrderDetailForm::customerName)},
    };
    if (const QString note = headerNote(form); !note.isEmpty())
        left.append({.label = s.general_note(), .value = note, .maxLines = 10});
    QList<Row> right{
        {.label = s.receipt_no(), .value = text(&OrderDetailForm::subNumber)},
        {.label = s.create_time(), .value = date(&OrderDetailForm::gmtCreateSecStr), .maxLines = 2},
        {.label = s.created_by(), .value = text(&OrderDetailForm::userName)},
        {.label = s.sale_person(), .value = text(&OrderDetailForm::peopleName)},
    };
    // isPresaleOrder takes the detail itself, so its presence is tested first. For other orders
    // the row is left out, and shows() is false for its label.
    if (detail && isPresaleOrder(*detail))
        right.append(
            {.label = s.estimated_pickup_date(), .value = date(&OrderDetailForm::expectedDeliveryTimeStr)});
    addBoxes(left, right);
}

// Text is compared, not a number: "1" gives the return and refund text, while "2" or "01" gives
// refund only.
QString RefundOrderDetailHeader::refundTypeText(const std::optional<std::string>& refundType) {
    const auto s = pos_module::PosTexts::current();
    if (!refundType || refundType->empty()) return QStringLiteral("--");
    return *refundType == "1" ? s.return_and_refund() : s.refund_only();
}

RefundOrderDetailHeader::RefundOrderDetailHeader(const std::optional<data_module::OrderDetailEntity>& detail,
                                                 QWidget* parent)
    : OrderDetailHeaderFrame(parent) {
    setObjectName(QStringLiteral("RefundOrderDetailHeader"));
    const auto s = pos_module::PosTexts::current();
    const OrderDetailHeaderTexts texts(detail);
    const auto& form = texts.form;
    const auto text = [&texts](OrderDetailHeaderTexts::Member member) { return texts.text(member); };
    const auto date = [&texts](OrderDetailHeaderTexts::Member member) { return texts.date(member); };
    // This text serves as both the recorded value and the chip's text, so unlike the sale header a
    // chip is shown even when the status is missing; it then reads "--".
    const QString refundStatus = text(&OrderDetailForm::refundStatusDesc);
    QList<Row> left{
        {.label = s.refund_date(), .value = date(&OrderDetailForm::returnDateStr)},
        {.label = s.refund_status(),
         .value = refundStatus,
         .widget = headerChipRow({new OrderDetailChip(refundStatus, Qt::white,
                                                      core_module::R::colorThemeExtension().colors->theme)})},
        {.label = s.refund_type(), .value = refundTypeText(form ? form->refundType : std::nullopt)},
        {.label = s.refund_time(), .value = date(&OrderDetailForm::returnTimeSecStr), .maxLines = 2},
        {.label = s.refunded_by(), .value = text(&OrderDetailForm::returnUserName)},
    };
    QList<Row> right{
        {.label = s.retail_order_no(), .value = text(&OrderDetailForm::number)},
        {.label = s.create_date(), .value = date(&OrderDetailForm::gmtCreateSecStr), .maxLines = 2},
        {.label = s.created_by(), .value = text(&OrderDetailForm::userName)},
        {.label = s.member_t(), .value = text(&OrderDetailForm::customerName)},
        {.label = s.sale_person(), .value = text(&OrderDetailForm::peopleName)},
    };
    // Appended last, so a long note of up to 10 lines does not push other rows down.
    if (const QString note = headerNote(form); !note.isEmpty())
        right.append({.label = s.general_note(), .value = note, .maxLines = 10});
    addBoxes(left, right);
}

}  // namespace pos_module
