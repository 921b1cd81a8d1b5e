/*
 * Gathers the search criteria for the order verification list and hands them to the onSearch
 * callback as one OrderVerificationFilterValues. Typing in a text field searches through a
 * debounce, while choosing a status, choosing or clearing dates and pressing refresh search at
 * once. Texts are read from their fields at search time; status and dates live in members, and
 * render() copies those to the screen. A change to either therefore sets the member first, then
 * renders, then searches.
 */
#include "pos_module/src/screen/order_verification/order_verification_filter_view.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/filter_field_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <array>

namespace pos_module {

namespace {

using core_module::R;

// Shared by fields, boxes and buttons so that the row lines up; the refresh button also uses it as
// its width, which makes it square.
constexpr int kOrderVerificationFilterHeight = 40;
constexpr int kOrderVerificationFilterMaxLength = 250;

// The statuses at the positions of the menu's item ids.
constexpr std::array<std::optional<OrderChannelStatus>, 4> kOrderVerificationFilterStatuses{
    std::nullopt, OrderChannelStatus::pendingVerification, OrderChannelStatus::voided,
    OrderChannelStatus::completed};

}  // namespace

// Builds a first row that is always shown and a second one that starts hidden, with the filter and
// refresh buttons beside them. The final render() needs the status and date widgets to exist.
OrderVerificationFilterView::OrderVerificationFilterView(OrderVerificationSearchCallback onSearch,
                                                         zq_extensions_kit::DebounceOptions debounce,
                                                         QWidget* parent)
    : QWidget(parent), onSearch_(std::move(onSearch)) {
    const auto s = pos_module::PosTexts::current();
    // Only the text fields go through this wrapper, so a burst of keystrokes need not start a
    // search for each one.
    onSearchDebounce_ = zq_extensions_kit::debounce([this] { this->onSearch(); }, std::move(debounce));
    core_module::styleWhiteCard(*this, QStringLiteral("orderVerificationFilter"), 8);
    auto* row = core_module::rowLayout(this, {12, 12, 12, 12}, 12);
    auto* area = new QVBoxLayout;
    area->setSpacing(12);
    auto* first = new QGridLayout;
    first->setHorizontalSpacing(8);
    externalOrder_ = textField(s.external_order(), kOrderVerificationFilterMaxLength);
    customerName_ = textField(s.customer_name(), kOrderVerificationFilterMaxLength);
    phone_ = textField(s.phone_no(), kOrderVerificationFilterMaxLength);
    first->addWidget(externalOrder_, 0, 0);
    first->addWidget(customerName_, 0, 1);
    first->addWidget(phone_, 0, 2);

    QList<core_module::PavuSelector> items;
    // Item ids are positions in kOrderVerificationFilterStatuses, written as text. Position 0
    // means all and holds no status.
    items << core_module::PavuSelector{s.all(), QStringLiteral("0")};
    // Starts at 1 because entry 0 is empty and must not be dereferenced. A new status needs the
    // array, its size and this bound changed together.
    for (int i = 1; i < 4; ++i)
        items << core_module::PavuSelector{orderChannelStatusLabel(*kOrderVerificationFilterStatuses[i]),
                                           QString::number(i)};
    const auto status = filterMenuField(
        QStringLiteral("orderVerificationStatusBox"), kOrderVerificationFilterHeight, s.status(),
        std::move(items),
        [this](const core_module::PavuSelector& item) { chooseStatus(item.value.toString()); });
    statusMenu_ = status.menu;
    statusText_ = status.text;
    first->addWidget(statusMenu_, 0, 3);
    for (int c = 0; c < 4; ++c) first->setColumnStretch(c, 1);
    area->addLayout(first);

    secondRow_ = new QWidget;
    auto* second = new QGridLayout(secondRow_);
    second->setContentsMargins(0, 0, 0, 0);
    second->setHorizontalSpacing(8);
    // The task is dropped on purpose: a QCoro task starts when called and runs on without its
    // handle. pickDates() itself guards against the view going away meanwhile.
    dates_ = filterDateField(
        QStringLiteral("orderVerificationDateBox"), kOrderVerificationFilterHeight,
        [this] {
            auto picking = pickDates();
            (void)picking;
        },
        [this] { chooseDates(std::nullopt, std::nullopt); });
    second->addWidget(dates_.cell, 0, 0);
    // The one text field created without a length limit.
    salesOrder_ = textField(s.sales_order(), std::nullopt);
    second->addWidget(salesOrder_, 0, 1);
    // Four columns are stretched although only two are filled, so these fields stay about as wide
    // as those in the first row.
    for (int c = 0; c < 4; ++c) second->setColumnStretch(c, 1);
    // Hiding the row does not clear it: values() still reports its dates and sales order number.
    secondRow_->hide();
    area->addWidget(secondRow_);
    row->addLayout(area, 1);

    auto* filterContent = new QWidget;
    auto* filterRow = core_module::rowLayout(filterContent, {}, 4);
    filterRow->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_filter2.svg"), QSizeF(16, 16),
                                                     QColor(Qt::white)));
    filterRow->addWidget(new core_module::TextView(s.filter(), R::style().bodyMedium.withColor(Qt::white)));
    filter_ = new core_module::TWElevatedButton(
        filterContent, {.onTap = [this] { secondRow_->setVisible(!secondRow_->isVisible()); },
                        .height = kOrderVerificationFilterHeight});
    filter_->setAccessibleName(s.filter());
    row->addWidget(filter_, 0, Qt::AlignTop);
    refresh_ = new core_module::TWOutlineButton(
        new core_module::AssetImage(QStringLiteral("images/repeat.svg"), QSizeF(16, 16)),
        {.onTap = [this] { this->onSearch(); },
         .height = kOrderVerificationFilterHeight,
         .width = kOrderVerificationFilterHeight});
    refresh_->setAccessibleName(s.refresh_t());
    row->addWidget(refresh_, 0, Qt::AlignTop);
    render();
}

// Creates a text field whose hint doubles as its accessible name; nullopt for maxLength sets no
// limit.
core_module::PrimaryTextField* OrderVerificationFilterView::textField(const QString& hint,
                                                                      std::optional<int> maxLength) {
    auto* field = new core_module::PrimaryTextField(
        {.hintText = hint, .maxLength = maxLength, .textAlign = Qt::AlignLeft | Qt::AlignVCenter});
    field->setAccessibleName(hint);
    field->setFixedHeight(kOrderVerificationFilterHeight);
    // textEdited fires for the user's typing but not for setText(), so filling a field from code
    // starts no search.
    connect(field, &QLineEdit::textEdited, this, [this](const QString&) { onSearchDebounce_(); });
    return field;
}

OrderVerificationFilterValues OrderVerificationFilterView::values() const {
    return {.externalNo = externalOrder_->text(),
            .customerName = customerName_->text(),
            .phone = phone_->text(),
            .status = status_,
            .startDate = startDate_,
            .endDate = endDate_,
            .salesOrderNo = salesOrder_->text()};
}

void OrderVerificationFilterView::onSearch() {
    // An empty callback is allowed; the search is then skipped.
    if (onSearch_) onSearch_(values());
}

// Turns a menu item id back into a status: "2" gives voided and "0" gives no status. Text that is
// not a number, or a position outside the array such as "4", also means no status.
void OrderVerificationFilterView::chooseStatus(const QString& itemId) {
    bool read = false;
    const int index = itemId.toInt(&read);
    status_ = read && index >= 0 && index < int(kOrderVerificationFilterStatuses.size())
                  ? kOrderVerificationFilterStatuses[size_t(index)]
                  : std::nullopt;
    // status_ has to be set by now, as both the shown text and the search values are read from it.
    render();
    onSearch();
}

// Replaces both ends of the range together; two empty values clear it. Either way a new search
// follows.
void OrderVerificationFilterView::chooseDates(std::optional<QDateTime> start, std::optional<QDateTime> end) {
    startDate_ = std::move(start);
    endDate_ = std::move(end);
    render();
    onSearch();
}

// Opens the calendar on the current range and suspends until it is answered.
QCoro::Task<> OrderVerificationFilterView::pickDates() {
    // The view can be destroyed while the calendar is open, so after the wait only this guarded
    // pointer may be used, not this.
    QPointer<OrderVerificationFilterView> self(this);
    // The stored ends carry a time but the calendar takes plain days; a missing end stays missing.
    const auto day = [](const std::optional<QDateTime>& d) {
        return d ? std::optional<QDate>(d->date()) : std::nullopt;
    };
    auto picking = core_module::showCalendarView(
        this, day(startDate_), day(startDate_),
        {.mode = core_module::PavuCalendarMode::range, .rangeEndDay = day(endDate_)});
    const auto chosen = co_await std::move(picking);
    // An empty answer keeps the old range and starts no search.
    if (!self || !chosen) co_return;
    self->chooseDates(chosen->rangeStartDay, chosen->rangeEndDay);
}

// Leaves the text fields alone, so input in progress is not disturbed.
void OrderVerificationFilterView::render() {
    const auto s = pos_module::PosTexts::current();
    // Without a status there is no value to show, and the field's own caption is passed along for
    // that case.
    showFilterFieldText(
        statusText_, status_ ? std::optional(orderChannelStatusLabel(*status_)) : std::nullopt, s.status());
    const auto day = [](const std::optional<QDateTime>& d) {
        return d ? std::optional<QDate>(d->date()) : std::nullopt;
    };
    dates_.showRange(day(startDate_), day(endDate_));
}

}  // namespace pos_module
