/*
 * Builds the widgets of the transfer receiving list: column renderers and cells for the wide
 * table, a count card, a filter card and a card per order for narrow pages. On the table side,
 * receiptListPlutoColumns picks a renderer by field name, and the status and operation cells turn
 * the cell's plain text back into a pill or an action word. The filter keeps the chosen status and
 * dates itself and reads the keyword from its field; typing reaches onSearch through a debounce,
 * while the status menu, the dates and refresh call it at once. The right to receive is passed in
 * as a plain bool, so cells already built keep the wording they were made with.
 */
#include "pos_module/src/screen/receive/view/receipt_list_views.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/text_direction.h"
#include "core_base/src/value_object/quantity_element.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "data_module/src/ui/receipt_status_display.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/receive/bloc/receipt_list_bloc.h"
#include "pos_module/src/screen/stock/inventory_report_cells.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>

namespace pos_module {

namespace {

using core_module::R;
using data_module::ReceiptStatus;

// Shared by the keyword field, the status box, the date box and both sides of the refresh button,
// so the row lines up and the button stays square.
constexpr int kReceiptFilterHeight = 40;
constexpr int kReceiptFilterMaxLength = 250;
constexpr std::chrono::milliseconds kReceiptListTap{150};

// The menu's statuses by item position; the menu offers neither draft nor rejected.
constexpr std::array<std::optional<ReceiptStatus>, 5> kReceiptFilterStatuses{
    std::nullopt, ReceiptStatus::submitted, ReceiptStatus::approved, ReceiptStatus::inTransit,
    ReceiptStatus::completed};

// The result has no parent yet, so the caller has to put it into a layout. The name is what
// assistive tools announce for the whole area, as its content is an arbitrary widget.
zu_devora_zar::SingleGestureDetector* receiptTapArea(QWidget* child, const QString& name,
                                                     std::function<void()> onTap) {
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setInterval(kReceiptListTap);
    tap->setAccessibleName(name);
    tap->setCursor(Qt::PointingHandCursor);
    tap->setChild(child);
    tap->setOnTap(std::move(onTap));
    return tap;
}

// Background and ink both follow the status. With the icon the label is bold, as on the narrow
// cards; without it the label has normal weight, as in the table.
QWidget* receiptStatusPill(ReceiptStatus status, bool withIcon) {
    auto* pill = new QWidget;
    pill->setObjectName(QStringLiteral("receiptStatusPill"));
    pill->setAttribute(Qt::WA_StyledBackground);
    // The object name selector limits the rule to the pill itself, so the icon and text inside
    // don't inherit its background and radius; it has to match the name set above. HexArgb keeps a
    // translucent colour's alpha, which the default name() would drop.
    pill->setStyleSheet(QStringLiteral("#receiptStatusPill { background: %1; border-radius: 4px; }")
                            .arg(data_module::backgroundColor(status).name(QColor::HexArgb)));
    auto* row = core_module::rowLayout(pill, {8, 2, 8, 2}, 4);
    const QColor ink = data_module::textColor(status);
    if (withIcon)
        row->addWidget(
            new core_module::AssetImage(QString::fromUtf8(data_module::icon(status)), QSizeF(14, 14), ink));
    row->addWidget(new core_module::TextView(
        data_module::label(status),
        (withIcon ? R::style().bodySmall.bold() : R::style().bodySmall).withColor(ink)));
    return pill;
}

// The trailing stretch takes up the spare width, so the content keeps its own size at the left
// edge instead of being pulled across the column.
QWidget* receiptCellBox(QWidget* content) {
    auto* box = new QWidget;
    auto* row = core_module::rowLayout(box, {8, 0, 8, 0}, 6);
    row->addWidget(content, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch(1);
    return box;
}

// The stretch between the two texts pushes the value to the right edge, so values line up under
// each other from line to line.
QHBoxLayout* receiptCellLine(QVBoxLayout* column, const QString& label, const QString& value) {
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(new core_module::TextView(label + QStringLiteral(":"), R::style().bodySmall));
    line->addStretch(1);
    auto* shown = new core_module::TextView(value, R::style().bodySmall.withColor(R::color().text2));
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(shown);
    column->addLayout(line);
    return line;
}

}  // namespace

// Without a registered user service the answer is false, so the right is denied rather than
// assumed.
bool userMayReceiveTransfers() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().transferReceive;
}

// Text that yields no status gives a bare widget, so the renderer still returns a cell, just an
// empty one. The discrepancy mark is therefore shown only beside a status pill.
QWidget* receiptStatusCell(const QString& cellText) {
    const auto cell = ReceiptStatusCell::fromCellText(cellText.toStdString());
    if (!cell.status) return new QWidget;
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 6);
    row->addWidget(receiptStatusPill(*cell.status, false));
    if (cell.discrepancy) {
        auto* mark = new core_module::AssetImage(QStringLiteral("images/warning_normal.svg"), QSizeF(16, 16));
        mark->setObjectName(QStringLiteral("receiptDiscrepancyMark"));
        // The mark is a picture without text, so its meaning is given both as a tooltip and as the
        // accessible name.
        mark->setToolTip(pos_module::PosTexts::current().discrepancy());
        mark->setAccessibleName(pos_module::PosTexts::current().discrepancy());
        row->addWidget(mark);
    }
    return receiptCellBox(content);
}

// Shows text and handles no tap itself. The wording comes from offersReceive, which gets both the
// row's code and the user's right.
QWidget* receiptOperationCell(const QString& code, bool mayReceive) {
    const auto s = pos_module::PosTexts::current();
    // An empty cell becomes JSON null, not an empty string. Other codes stay JSON strings even
    // when they look numeric: "5" is passed as the string "5", not the number 5.
    const auto json = code.isEmpty() ? nlohmann::ordered_json() : nlohmann::ordered_json(code.toStdString());
    const QString text = offersReceive(json, mayReceive) ? s.receive() : s.view();
    return receiptCellBox(new core_module::TextView(
        text, R::style().bodyMedium.withColor(R::colorThemeExtension().colors->theme)));
}

// Flexible and pinned columns are collected apart, and the pinned ones are appended last. With A,
// B pinned and C as input, B therefore ends up behind A and C.
core_module::PlutoColumnList receiptListPlutoColumns(const std::vector<ReceiptTableColumn>& columns,
                                                     bool mayReceive) {
    using Context = core_module::PlutoColumnRendererContext;
    std::vector<core_module::PlutoFlexColumn> flex;
    core_module::PlutoColumnList list;
    std::vector<QByteArray> fields;  // plutoFlexColumns keeps the field's pointer only while it runs
    fields.reserve(columns.size());
    for (const auto& column : columns) {
        // Pushed for pinned columns too, so fields.back() further down is the current column's
        // name. The pointers taken from it survive growth of the vector, because a moved
        // QByteArray keeps its character buffer; reserve only saves the reallocations.
        fields.push_back(column.field.toUtf8());
        std::function<QWidget*(const Context&)> renderer;
        // The renderer is chosen before the pinned check, so a column draws the same way in either
        // group. A field not named here falls through to the plain text cell.
        if (column.field == QLatin1String("status"))
            renderer = [](const Context& c) { return receiptStatusCell(c.value); };
        else if (column.field == QLatin1String("operation"))
            renderer = [mayReceive](const Context& c) { return receiptOperationCell(c.value, mayReceive); };
        else if (column.field == QLatin1String("date") || column.field == QLatin1String("requestedDate"))
            renderer = [](const Context& c) { return inventoryDateCell(c.value); };
        else
            renderer = [](const Context& c) { return inventoryTextCell(c.value); };
        // For a pinned column the flex number is used directly as its width: a flex of 120 gives a
        // width of 120, not a share of the free space.
        if (column.pinnedEnd) {
            list.append(std::make_shared<core_module::PlutoColumnPro>(
                core_module::PlutoColumnPro::Params{.title = column.title,
                                                    .field = column.field,
                                                    .frozen = core_module::PlutoColumnFrozen::end,
                                                    .renderer = std::move(renderer),
                                                    .width = qreal(column.flex)}));
            continue;
        }
        flex.push_back({fields.back().constData(), column.title, column.flex, std::move(renderer)});
    }
    auto all = core_module::plutoFlexColumns(flex);
    all.append(list);
    return all;
}

ReceiptStatisticsSubView::ReceiptStatisticsSubView(QString title, QString icon, QColor iconColor,
                                                   QWidget* parent)
    : QWidget(parent) {
    core_module::styleWhiteCard(*this, QStringLiteral("ReceiptStatisticsSubView"), 8);
    auto* row = core_module::rowLayout(this, {12, 12, 12, 12}, 12);
    auto* iconBox = new QWidget;
    iconBox->setObjectName(QStringLiteral("receiptStatisticsIcon"));
    iconBox->setAttribute(Qt::WA_StyledBackground);
    iconBox->setStyleSheet(QStringLiteral("#receiptStatisticsIcon { background: %1; border-radius: 8px; }")
                               .arg(iconColor.name(QColor::HexArgb)));
    iconBox->setFixedSize(44, 44);
    auto* iconRow = new QHBoxLayout(iconBox);
    iconRow->setContentsMargins(0, 0, 0, 0);
    iconRow->addWidget(new core_module::AssetImage(icon, QSizeF(24, 24)), 0, Qt::AlignCenter);
    row->addWidget(iconBox);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(new core_module::TextView(title, R::style().bodyMedium.withColor(R::color().text2)));
    // Shows 0 until the first setCount. The number isn't stored anywhere else; countText reads it
    // back from this label.
    count_ = new core_module::TextView(QStringLiteral("0"), R::style().titleMedium.bold());
    column->addWidget(count_);
    row->addLayout(column, 1);
    setAccessibleName(title);
}

void ReceiptStatisticsSubView::setCount(int64_t count) {
    // QString::number ignores the locale and adds no group separators, so 12500 is shown as
    // "12500".
    count_->setText(QString::number(count));
}

QString ReceiptStatisticsSubView::countText() const {
    return count_->text();
}

// Construction ends in render(), not onSearch(), so it fills in the field texts without starting a
// search; the first load has to be triggered by the owner.
ReceiptListFilterView::ReceiptListFilterView(ReceiptFilterSearch onSearch,
                                             zq_extensions_kit::DebounceOptions debounce, QWidget* parent)
    : QWidget(parent), onSearch_(std::move(onSearch)) {
    const auto s = pos_module::PosTexts::current();
    // owned here: once the filter is gone no search is pending
    onSearchDebounce_ = zq_extensions_kit::debounce([this] { this->onSearch(); }, std::move(debounce));
    core_module::styleWhiteCard(*this, QStringLiteral("receiptListFilter"), 8);
    auto* row = core_module::rowLayout(this, {12, 12, 12, 12}, 8);

    keyword_ = new core_module::PrimaryTextField(
        {.hintText = s.transfer_no(),
         .maxLength = kReceiptFilterMaxLength,
         .textAlign = Qt::AlignLeft | Qt::AlignVCenter,
         .textStyle = R::style().bodyMedium.withColor(R::colorThemeExtension().colors->theme)});
    keyword_->setAccessibleName(s.transfer_no());
    keyword_->setFixedHeight(kReceiptFilterHeight);
    // textEdited is emitted for the user's typing but not for setText, so filling the field from
    // code starts no search.
    connect(keyword_, &QLineEdit::textEdited, this, [this](const QString&) { onSearchDebounce_(); });
    row->addWidget(keyword_, 1);

    QList<core_module::PavuSelector> items;
    // An item's value is its index in kReceiptFilterStatuses. "All" is added by hand because entry
    // 0 is empty and must not be dereferenced, hence the loop from 1; approved, for example, gets
    // value 2. A status added to the array appears in the menu without a change here.
    items << core_module::PavuSelector{s.all(), 0};
    for (int i = 1; i < int(kReceiptFilterStatuses.size()); ++i)
        items << core_module::PavuSelector{data_module::label(*kReceiptFilterStatuses[size_t(i)]), i};
    const auto status = filterMenuField(
        QStringLiteral("receiptStatusBox"), kReceiptFilterHeight, s.status(), std::move(items),
        [this](const core_module::PavuSelector& item) { chooseStatus(item.value.toInt()); });
    statusMenu_ = status.menu;
    statusText_ = status.text;
    row->addWidget(statusMenu_, 1);

    dates_ = filterDateField(
        QStringLiteral("receiptDateBox"), kReceiptFilterHeight,
        [this] {
            // The task may be dropped at the end of the lambda: a QCoro coroutine keeps running
            // after its Task object is destroyed.
            auto picking = pickDates();
            (void)picking;
        },
        [this] { chooseDates(std::nullopt, std::nullopt); });
    row->addWidget(dates_.cell, 1);

    refresh_ = new core_module::TWOutlineButton(
        new core_module::AssetImage(QStringLiteral("images/repeat.svg"), QSizeF(16, 16)),
        {.onTap = [this] { this->onSearch(); },
         .height = kReceiptFilterHeight,
         .width = kReceiptFilterHeight,
         .color = R::color().backgroundGray});
    refresh_->setAccessibleName(s.refresh_t());
    row->addWidget(refresh_);
    render();
}

// Reads the four values when the search runs, not when it was requested, so a delayed keyword
// search also carries a status or date chosen in the meantime. An empty callback is skipped.
void ReceiptListFilterView::onSearch() {
    if (onSearch_) onSearch_(keyword_->text(), status_, startTime_, endTime_);
}

void ReceiptListFilterView::chooseStatus(int index) {
    // Index 3 selects in transit; an index outside the array, such as -1 or 5, falls back to no
    // status, the same as "All".
    status_ = index >= 0 && index < int(kReceiptFilterStatuses.size()) ? kReceiptFilterStatuses[size_t(index)]
                                                                       : std::nullopt;
    render();
    onSearch();
}

// Both ends are replaced together, and two empty values clear the range. The state is stored
// before render and onSearch, since both read it from the members.
void ReceiptListFilterView::chooseDates(std::optional<QDate> start, std::optional<QDate> end) {
    startTime_ = start;
    endTime_ = end;
    render();
    onSearch();
}

QCoro::Task<> ReceiptListFilterView::pickDates() {
    // The filter can be destroyed while the calendar is open. After the co_await, members may be
    // reached only through this pointer once it has been checked.
    QPointer<ReceiptListFilterView> self(this);
    auto picking = core_module::showCalendarView(
        this, startTime_, startTime_,
        {.mode = core_module::PavuCalendarMode::range, .rangeEndDay = endTime_});
    const auto chosen = co_await std::move(picking);
    // An empty result leaves the current range as it was and starts no search.
    if (!self || !chosen) co_return;
    self->chooseDates(chosen->rangeStartDay.date(), chosen->rangeEndDay.date());
}

// Has to run after each change of status_ or the dates, as nothing else here copies them into the
// fields. With no status chosen, the box gets the "status" title in place of a label. The keyword
// isn't touched, as its field holds its own text.
void ReceiptListFilterView::render() {
    const auto s = pos_module::PosTexts::current();
    showFilterFieldText(statusText_, status_ ? std::optional(data_module::label(*status_)) : std::nullopt,
                        s.status());
    dates_.showRange(startTime_, endTime_);
}

ReceiptListCell::ReceiptListCell(ReceiptModel model, bool mayReceive,
                                 std::function<void(const ReceiptModel&)> onTap, QWidget* parent)
    : QWidget(parent) {
    const auto s = pos_module::PosTexts::current();
    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("receiptListCell"), 8);
    auto* column = core_module::columnLayout(card, {12, 12, 12, 12}, 6);
    auto* first = new QHBoxLayout;
    first->addWidget(
        new core_module::TextView(core_module::leftToRightRun(QString::fromStdString(model.date)),
                                  R::style().bodyMedium.bold()),
        1);
    if (model.status) first->addWidget(receiptStatusPill(*model.status, true));
    column->addLayout(first);
    receiptCellLine(column, s.transfer_no(), QString::fromStdString(model.transferNo));
    receiptCellLine(column, s.requested_qty(), model.requestedQty.toString());
    receiptCellLine(column, s.shipped_qty(), model.shippedQty.toString());
    receiptCellLine(column, s.received_qty(), model.receivedQty.toString());
    // Holds its own copies of the order and the callback, so it doesn't depend on the
    // constructor's arguments. The button and the card area both use it, so either one reports the
    // same order.
    const auto tap = [onTap, model] {
        if (onTap) onTap(model);
    };
    // An order without a status compares unequal here and gets no button, just as it gets no pill
    // above. The right changes only the button's wording; the tap does the same in both cases, so
    // onTap has to tell receiving from viewing.
    if (model.status == ReceiptStatus::inTransit) {
        auto* button =
            core_module::PrimaryButton::full(mayReceive ? s.receive() : s.view_details(), {.onTap = tap});
        action_ = button;
        column->addWidget(button);
    }
    auto* area = receiptTapArea(card, QString::fromStdString(model.transferNo), tap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
}

}  // namespace pos_module
