/*
 * A bottom sheet that edits a private copy of the shift record filter and hands it over when the
 * user applies it. Calendar picks and clears change the copy and redraw the range fields, while
 * the two amounts stay in their input fields until apply() reads them. Closing the sheet without
 * applying therefore leaves the caller's filter as it was. Applying pops the sheet first and then
 * calls back with the merged filter.
 */
#include "pos_module/src/screen/operations/view/shift_handover_records_filter_sheet.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/operations/view/shift_handover_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace pos_module {

namespace {

// The amount stays text and is not checked as a number here: " 100 " gives "100", and a blank
// field gives nullopt, meaning no bound.
std::optional<std::string> shiftSheetAmount(const QString& text) {
    const auto trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed.toStdString();
}

QString shiftSheetDay(const std::optional<QDateTime>& day) {
    return day ? core_module::formatDateOrEmpty(*day, config_module::Config::symbol().dateTimeFormat)
               : QString();
}

}  // namespace

// Merges the sheet's choices into a filter without touching any widget. Parts the sheet does not
// edit, such as the keyword, pass through from `filter`; amounts and dates are overwritten even
// when empty, so clearing a field removes its earlier bound.
ShiftHandoverFilter ShiftHandoverRecordsFilterSheet::applied(ShiftHandoverFilter filter,
                                                             const QString& amountMin,
                                                             const QString& amountMax,
                                                             const ShiftHandoverFilter& dates) {
    filter.amountMin = shiftSheetAmount(amountMin);
    filter.amountMax = shiftSheetAmount(amountMax);
    filter.openStartTime = dates.openStartTime;
    filter.openEndTime = dates.openEndTime;
    filter.handoverStartTime = dates.handoverStartTime;
    filter.handoverEndTime = dates.handoverEndTime;
    return filter;
}

ShiftHandoverRecordsFilterSheet::ShiftHandoverRecordsFilterSheet(
    ShiftHandoverFilter filter, std::function<void(ShiftHandoverFilter)> onApply, QWidget* parent)
    : QWidget(parent), filter_(std::move(filter)), onApply_(std::move(onApply)) {
    setObjectName(QStringLiteral("ShiftHandoverRecordsFilterSheet"));
    const auto s = pos_module::PosTexts::current();
    column_ = core_module::columnLayout(this, {16, 8, 16, 16}, 8);
    column_->addWidget(new QLabel(s.opened_time()));
    column_->addWidget(buildRangeField(Range::opened));
    column_->addWidget(new QLabel(s.handover_time()));
    column_->addWidget(buildRangeField(Range::handover));
    column_->addWidget(new QLabel(s.order_amount()));
    auto* amounts = new QHBoxLayout;
    // Each call also adds its field to the row, so the order of the calls and of the dash between
    // them is the order on screen.
    const auto amountField = [&](const std::optional<std::string>& value, const QString& name) {
        auto* field =
            new core_module::PavuInputField(shiftHandoverAmountParams(value.value_or(""), false, {}, name));
        field->textBox()->setAccessibleName(name);
        amounts->addWidget(field, 1);
        return field;
    };
    minimum_ = amountField(filter_.amountMin, s.min_amount());
    amounts->addWidget(new QLabel(QStringLiteral("-")));
    maximum_ = amountField(filter_.amountMax, s.max_amount());
    column_->addLayout(amounts);
    column_->addSpacing(8);
    apply_ = new QPushButton(s.apply());
    apply_->setFixedHeight(40);
    connect(apply_, &QPushButton::clicked, this, &ShiftHandoverRecordsFilterSheet::apply);
    column_->addWidget(apply_);
    // The range buttons are created without text, so their first text comes from here, once both
    // exist.
    renderRanges();
}

// Builds the button that opens the calendar and the one that clears the range, and keeps the first
// in the range's member for renderRanges() to fill.
QWidget* ShiftHandoverRecordsFilterSheet::buildRangeField(Range range) {
    const auto s = pos_module::PosTexts::current();
    const auto label = range == Range::opened ? s.opened_time() : s.handover_time();
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto* field = new QPushButton;
    field->setAccessibleName(label);
    field->setFixedHeight(40);
    field->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px;"));
    connect(field, &QPushButton::clicked, this, [this, range] { pickRange(range); });
    row->addWidget(field, 1);
    auto* clear = new QPushButton(QStringLiteral("✕"));
    clear->setAccessibleName(s.clear() + QLatin1Char(' ') + label);
    clear->setFixedSize(40, 40);
    clear->setFlat(true);
    connect(clear, &QPushButton::clicked, this, [this, range] { clearRange(range); });
    row->addWidget(clear);
    (range == Range::opened ? opened_ : handover_) = field;
    return holder;
}

// Opens the calendar on the range in the sheet's own copy and returns at once; the answer arrives
// later through chooseRange().
void ShiftHandoverRecordsFilterSheet::pickRange(Range range) {
    const auto& start = range == Range::opened ? filter_.openStartTime : filter_.handoverStartTime;
    const auto& end = range == Range::opened ? filter_.openEndTime : filter_.handoverEndTime;
    std::optional<QDate> startDay = start ? std::optional(start->date()) : std::nullopt;
    core_module::ShowCalendarViewOptions options;
    options.mode = core_module::PavuCalendarMode::range;
    if (end) options.rangeEndDay = end->date();
    // All values go in as parameters, which the coroutine's frame keeps; captures would be lost
    // with the lambda object after this statement.
    auto picking = [](QPointer<ShiftHandoverRecordsFilterSheet> self, Range range,
                      std::optional<QDate> startDay,
                      core_module::ShowCalendarViewOptions options) -> QCoro::Task<> {
        auto calendar = core_module::showCalendarView(self, startDay, startDay, options);
        const auto pick = co_await std::move(calendar);
        // Null when the sheet was deleted while the calendar was open, so a late answer touches
        // nothing.
        if (self) self->chooseRange(range, pick);
    }(QPointer<ShiftHandoverRecordsFilterSheet>(this), range, startDay, options);
    (void)picking;  // runs on by itself until the calendar closes
}

void ShiftHandoverRecordsFilterSheet::chooseRange(
    Range range, const std::optional<core_module::PavuCalendarResult>& pick) {
    // A calendar closed without a pick keeps the range that was set before.
    if (!pick) return;
    (range == Range::opened ? filter_.openStartTime : filter_.handoverStartTime) =
        core_module::startOfDay(pick->rangeStartDay);
    (range == Range::opened ? filter_.openEndTime : filter_.handoverEndTime) =
        core_module::endOfDay(pick->rangeEndDay);
    renderRanges();
}

// Both bounds go together, so no half-open range is left behind; the caller learns of it on apply.
void ShiftHandoverRecordsFilterSheet::clearRange(Range range) {
    (range == Range::opened ? filter_.openStartTime : filter_.handoverStartTime).reset();
    (range == Range::opened ? filter_.openEndTime : filter_.handoverEndTime).reset();
    renderRanges();
}

void ShiftHandoverRecordsFilterSheet::renderRanges() {
    const auto text = [](const std::optional<QDateTime>& start, const std::optional<QDateTime>& end) {
        // Needs both bounds, else the button is left without text. The run is forced left to right
        // so that a right-to-left language does not swap the two days.
        return start && end ? core_module::leftToRightRun(shiftSheetDay(start) + QStringLiteral(" - ") +
                                                          shiftSheetDay(end))
                            : QString();
    };
    opened_->setText(text(filter_.openStartTime, filter_.openEndTime));
    handover_->setText(text(filter_.handoverStartTime, filter_.handoverEndTime));
}

// Raises the content above the keyboard by growing the bottom margin in steps, from the last
// requested inset to the new one; a height of 0 brings it back down.
void ShiftHandoverRecordsFilterSheet::setKeyboardInset(int height) {
    auto* lift = new QVariantAnimation(this);
    lift->setDuration(kKeyboardLiftMs);
    lift->setEasingCurve(QEasingCurve::OutCubic);
    lift->setStartValue(inset_);
    lift->setEndValue(height);
    connect(lift, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        auto margins = column_->contentsMargins();
        // 16 is the bottom margin set in the constructor and has to match it: an inset of 300 ends
        // at 316, and 0 ends at 16 again.
        margins.setBottom(16 + value.toInt());
        column_->setContentsMargins(margins);
    });
    // Remembers the target, not the animated value, as the start of the next lift.
    inset_ = height;
    // The animation deletes itself when it ends, so repeated keyboard changes do not gather child
    // objects.
    lift->start(QAbstractAnimation::DeleteWhenStopped);
}

void ShiftHandoverRecordsFilterSheet::apply() {
    // filter_ serves as both the base and the source of the dates, since picks were already
    // written to it; the amounts are read from the fields at this point.
    const auto chosen = applied(filter_, minimum_->textBox()->text(), maximum_->textBox()->text(), filter_);
    // Copied to a local because the member may be gone with the sheet after the pop.
    const auto onApply = onApply_;
    // the pop ends the sheet: nothing of it is read afterwards
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
    // Runs after the pop, so the callback finds the sheet already dismissed, and it runs even when
    // no navigator is registered.
    if (onApply) onApply(chosen);
}

// Shows the sheet and finishes once the navigator's own task for it does. The result comes through
// `onApply`, not through this task.
QCoro::Task<> showShiftHandoverRecordsFilterSheet(ShiftHandoverFilter filter,
                                                  std::function<void(ShiftHandoverFilter)> onApply) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Without a registered navigator nothing can be shown: the task ends at once and `onApply` is
    // not called.
    if (!navigator) co_return;
    const auto title = pos_module::PosTexts::current().filter();
    auto shown = navigator->showModalBottomSheet(
        [filter, onApply, title] {
            return new core_module::BottomSheetBox(new ShiftHandoverRecordsFilterSheet(filter, onApply),
                                                   title);
        },
        QColor(Qt::transparent), std::nullopt, true, true, true);
    (void)co_await std::move(shown);
}

}  // namespace pos_module
