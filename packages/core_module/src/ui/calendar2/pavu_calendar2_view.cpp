/*
 * Shows two months side by side for picking a range, with an optional column of presets on the
 * left. Both grids draw from the one picker_, while tag_ records whether a preset or a custom
 * range is in force. A preset click or a day tap changes these two, and the arrows and the grids'
 * own page changes move the focused days. Each of these paths calls refresh(), which brings
 * titles, colours, arrows and grids in line with the state. The result callback runs after that,
 * once a range is complete.
 */
#include "core_module/src/ui/calendar2/pavu_calendar2_view.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/app_log.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/calendar/pavu_calendar_view.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace core_module {

namespace {

// Months are compared and stepped by their first day, so that the day of the month cannot affect
// the outcome: 31 March becomes 1 March, and a step back gives 1 February.
QDate calendar2Month(QDate day) {
    return QDate(day.year(), day.month(), 1);
}

// The thin grey line between the parts.
QWidget* calendar2Line() {
    auto* line = new QWidget;
    line->setFixedWidth(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, R::color().moduleGray);
    line->setPalette(palette);
    return line;
}

// Sets both roles because buttons draw their text with ButtonText and labels with WindowText.
void calendar2SetTextColor(QWidget* w, QColor color) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::WindowText, color);
    w->setPalette(palette);
}

}  // namespace

// A month's header over its grid: two arrows at the grid's outer edge and the title centred over
// the grid, moved inwards only as far as the arrows' squares ask.
class Calendar2MonthHeader : public QWidget {
public:
    // Reparents the three widgets, so the header owns them from here on and deletes them with
    // itself. The caller creates them without a parent.
    Calendar2MonthHeader(QWidget* first, QWidget* second, TextView* title, bool arrowsLeft)
        : first_(first), second_(second), title_(title), arrowsLeft_(arrowsLeft) {
        for (QWidget* child : {first, second, static_cast<QWidget*>(title)}) child->setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // A new text changes the size hint but not necessarily the header's size, in which case no
    // resize event comes; place() is therefore called directly to centre the new title.
    void setTitle(const QString& text) {
        title_->setText(text);
        updateGeometry();
        place();
    }

    // Room for both arrows and the whole title. Given less width, place() narrows the title and
    // leaves the arrows at full size.
    QSize sizeHint() const override {
        const QSize title = title_->sizeHint();
        return {2 * kMinTouchTarget + title.width(), std::max(kMinTouchTarget, title.height())};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    // The title is centred on the full width, then clamped to the part the arrows leave free. If
    // the squares were 48 wide, a 120 wide title in a 300 wide header would centre at 90; with the
    // arrows on the left it moves to 96, with them on the right to 84. A 100 wide title stays at
    // 100 in both cases.
    void place() {
        const int arrows = 2 * kMinTouchTarget;
        const int arrowTop = (height() - kMinTouchTarget) / 2;
        const int arrowsAt = arrowsLeft_ ? 0 : width() - arrows;
        first_->move(arrowsAt, arrowTop);
        second_->move(arrowsAt + kMinTouchTarget, arrowTop);
        const int freeFrom = arrowsLeft_ ? arrows : 0;
        const int freeTo = arrowsLeft_ ? width() : width() - arrows;
        const int titleWidth = std::min(title_->sizeHint().width(), std::max(0, freeTo - freeFrom));
        const int titleAt = std::max(freeFrom, std::min((width() - titleWidth) / 2, freeTo - titleWidth));
        const int titleHeight = title_->sizeHint().height();
        title_->setGeometry(titleAt, (height() - titleHeight) / 2, titleWidth, titleHeight);
    }

    QWidget* first_;
    QWidget* second_;
    TextView* title_;
    bool arrowsLeft_;
};

// Both calendars keep a reference to picker_, so it has to stay the same object for as long as
// they live; later code assigns to it and does not replace it.
PavuCalendar2View::PavuCalendar2View(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      picker_(PavuCalendarMode::range, QDate(1900, 1, 1), QDate::currentDate()),
      tag_(params_.tag),
      left_(new PavuMonthCalendar(picker_)),
      right_(new PavuMonthCalendar(picker_)) {
    picker_.setRange(params_.rangeStartDay, params_.rangeEndDay);
    auto* row = new QHBoxLayout(this);
    // Without presets there is no column, no line and no custom entry, which is why later code
    // checks customEntry_ before using it.
    if (!params_.rangers.empty()) {
        presets_ = new QWidget;
        // no spacing: each entry is a whole touch target already
        auto* list = columnLayout(presets_, {0, 12, 0, 12}, 0);
        for (std::size_t i = 0; i < params_.rangers.size(); ++i) {
            auto* entry = new QPushButton(params_.rangers[i].title);
            entry->setFlat(true);
            entry->setFont(R::style().bodySmall.font());
            entry->setStyleSheet(QStringLiteral("text-align: left;"));
            entry->setFixedSize(100, kMinTouchTarget);
            // The button carries its index, not the preset. presetEntries_ and params_.rangers
            // must keep the same order, since applyPreset() and refresh() pair them by position.
            connect(entry, &QPushButton::clicked, this, [this, i] { applyPreset(i); });
            list->addWidget(entry);
            presetEntries_.push_back(entry);
        }
        customEntry_ = new TextView(S().custom(), R::style().bodySmall);
        customEntry_->setFixedSize(100, 22);
        list->addWidget(customEntry_);
        list->addStretch(1);
        row->addWidget(presets_);
        row->addWidget(calendar2Line());
        row->addSpacing(16);
    }
    // the left calendar never shows the current month, the right one never January 1900
    const QDate today = QDate::currentDate();
    // The focused day goes to the left unless the month after it has not begun. With today 15 May,
    // 20 March gives March and April; 10 May would put June on the right, so May goes there and
    // April on the left.
    leftFocusedDay_ = params_.focusedDay;
    rightFocusedDay_ = calendar2Month(leftFocusedDay_).addMonths(1);
    if (rightFocusedDay_ > today) {
        rightFocusedDay_ = params_.focusedDay;
        leftFocusedDay_ = calendar2Month(rightFocusedDay_).addMonths(-1);
    }
    // The ranges come before the pages because narrowing a range can move the calendar to another
    // page.
    left_->setDateRange(QDate(1900, 1, 1), calendar2Month(today).addDays(-1));
    right_->setDateRange(QDate(1900, 2, 1), today);
    left_->setCurrentPage(leftFocusedDay_.year(), leftFocusedDay_.month());
    right_->setCurrentPage(rightFocusedDay_.year(), rightFocusedDay_.month());

    auto* main = new QVBoxLayout;
    main->addSpacing(12);
    // each header in its month's column, so that its title can stand over the grid
    auto* months = new QGridLayout;
    // Creates the headers and arrows that refresh() uses without a null check, so it has to run
    // before anything that can call refresh().
    addHeaders(months);
    for (auto* calendar : {left_, right_}) {
        calendar->setNavigationBarVisible(false);
        calendar->setFixedHeight(250);
        connect(calendar, &QCalendarWidget::clicked, this, &PavuCalendar2View::onDaySelected);
    }
    months->addWidget(left_, 1, 0);
    months->addItem(new QSpacerItem(8, 0, QSizePolicy::Fixed), 1, 1);
    months->addWidget(calendar2Line(), 1, 2);
    months->addItem(new QSpacerItem(8, 0, QSizePolicy::Fixed), 1, 3);
    months->addWidget(right_, 1, 4);
    // Equal stretch on the two month columns keeps them sharing the spare width; the gaps and the
    // line between them stay fixed.
    months->setColumnStretch(0, 1);
    months->setColumnStretch(4, 1);
    // Connected only after the first pages are set and the headers exist, because the handlers
    // call refresh().
    connect(left_, &QCalendarWidget::currentPageChanged, this,
            [this](int y, int m) { onLeftPageChanged(QDate(y, m, 1)); });
    connect(right_, &QCalendarWidget::currentPageChanged, this,
            [this](int y, int m) { onRightPageChanged(QDate(y, m, 1)); });
    main->addLayout(months);
    row->addLayout(main);
    refresh();
}

// Fills row 0 of the grid with the same five columns as the calendars' row: month, gap, line, gap,
// month.
void PavuCalendar2View::addHeaders(QGridLayout* months) {
    // the drawn glyph keeps its size, centred on a finger's square
    const auto arrowButton = [this](const QString& name, const QString& glyph,
                                    void (PavuCalendar2View::*step)()) {
        auto* button = new QToolButton;
        button->setText(glyph);
        button->setAccessibleName(name);
        button->setAutoRaise(true);
        button->setFixedSize(kMinTouchTarget, kMinTouchTarget);
        calendar2SetTextColor(button, QColor::fromRgba(0xFF98A2B3u));
        connect(button, &QToolButton::clicked, this, step);
        return button;
    };
    const TextStyle title = R::style().bodyLarge.withSize(18).bold().withColor(QColor::fromRgba(0xFF3D3D3Du));
    auto* leftTitle = new TextView(QString(), title);
    leftTitle->setAlignment(Qt::AlignCenter);
    auto* rightTitle = new TextView(QString(), title);
    rightTitle->setAlignment(Qt::AlignCenter);
    const auto s = S::current();
    prevYear_ = arrowButton(s.previous_year(), QStringLiteral("«"), &PavuCalendar2View::prevYear);
    prevMonth_ = arrowButton(s.previous_month(), QStringLiteral("‹"), &PavuCalendar2View::prevMonth);
    nextMonth_ = arrowButton(s.next_month(), QStringLiteral("›"), &PavuCalendar2View::nextMonth);
    nextYear_ = arrowButton(s.next_year(), QStringLiteral("»"), &PavuCalendar2View::nextYear);
    // the arrows' squares touch each other; a month's whole name fits beside them
    leftHeader_ = new Calendar2MonthHeader(prevYear_, prevMonth_, leftTitle, true);
    rightHeader_ = new Calendar2MonthHeader(nextMonth_, nextYear_, rightTitle, false);
    months->addWidget(leftHeader_, 0, 0);
    months->addItem(new QSpacerItem(8, 0, QSizePolicy::Fixed), 0, 1);
    months->addWidget(calendar2Line(), 0, 2);
    months->addItem(new QSpacerItem(8, 0, QSizePolicy::Fixed), 0, 3);
    months->addWidget(rightHeader_, 0, 4);
}

QString PavuCalendar2View::leftTitle() const {
    return QLocale().toString(leftFocusedDay_, QStringLiteral("MMMM yyyy"));
}

QString PavuCalendar2View::rightTitle() const {
    return QLocale().toString(rightFocusedDay_, QStringLiteral("MMMM yyyy"));
}

// Finds an arrow by its accessible name, which is the translated text, so the name passed must be
// in the language the view was built in. Gives null if none matches.
QWidget* PavuCalendar2View::arrow(const QString& name) const {
    for (QWidget* a : {prevYear_, prevMonth_, nextMonth_, nextYear_})
        if (a && a->accessibleName() == name) return a;
    return nullptr;
}

void PavuCalendar2View::applyPreset(std::size_t index) {
    if (index >= params_.rangers.size()) return;
    const auto& preset = params_.rangers[index];
    // A fresh picker drops a half-finished range, which setRange() alone would leave in place.
    // Otherwise a tap on the 5th, a preset and a tap on the 9th would complete 5 to 9; now the 9th
    // starts a new range.
    picker_ = PavuDayPicker(PavuCalendarMode::range, QDate(1900, 1, 1), QDate::currentDate());
    picker_.setRange(preset.startDay.date(), preset.endDay.date());
    tag_ = preset.tag;
    refresh();
    app_log::debug(QStringLiteral("StartDateTime[") + preset.startDay.toString(Qt::ISODateWithMs) +
                   QStringLiteral("],rangeEndDateTime[") + preset.endDay.toString(Qt::ISODateWithMs) +
                   QStringLiteral("]"));
    // The preset's own date-times are reported with their time of day; only the drawn range is cut
    // down to dates.
    if (params_.onResult) params_.onResult({preset.startDay, preset.endDay, preset.tag});
}

void PavuCalendar2View::onDaySelected(QDate day) {
    // a day after today is no valid end of a range: the tap is refused
    if (!picker_.isPickable(day)) return;
    // The first tap already makes the range a custom one, so a preset loses its highlight before
    // the second tap. The check above comes first so that a refused tap leaves the tag alone.
    tag_ = kCustomTag;
    auto result = picker_.pick(day);
    refresh();
    if (!result) return;
    // The picker knows nothing of tags and leaves this field empty.
    result->tag = kCustomTag;
    if (params_.onResult) params_.onResult(*result);
}

// Runs when the grid itself changes page as well as during moveTo(). Only this side's day changes
// here; the next moveTo() sets the right month from the left one again.
void PavuCalendar2View::onLeftPageChanged(QDate day) {
    leftFocusedDay_ = day;
    refresh();
}

void PavuCalendar2View::onRightPageChanged(QDate day) {
    rightFocusedDay_ = day;
    refresh();
}

// Both calendars move together: the left one to `leftMonth`, the right one to the month after.
void PavuCalendar2View::moveTo(QDate leftMonth) {
    // Both days are set before either page, because setCurrentPage() can call the page handlers at
    // once and their refresh() reads both days.
    leftFocusedDay_ = leftMonth;
    rightFocusedDay_ = leftMonth.addMonths(1);
    left_->setCurrentPage(leftFocusedDay_.year(), leftFocusedDay_.month());
    right_->setCurrentPage(rightFocusedDay_.year(), rightFocusedDay_.month());
    refresh();
}

// The left month is the earlier one, so it meets the lower limit: from January 1900 the target is
// December 1899 and nothing moves.
void PavuCalendar2View::prevMonth() {
    const QDate target = calendar2Month(leftFocusedDay_).addMonths(-1);
    if (target < QDate(1900, 1, 1)) return;
    moveTo(target);
}

// The right month meets the upper limit. With today 15 May, April may step to May, but May may not
// step to June.
void PavuCalendar2View::nextMonth() {
    if (calendar2Month(rightFocusedDay_).addMonths(1) > calendar2Month(QDate::currentDate())) return;
    moveTo(calendar2Month(leftFocusedDay_).addMonths(1));
}

// A step past the limit is refused, not shortened: January 1901 goes to January 1900, while
// December 1900 stays.
void PavuCalendar2View::prevYear() {
    const QDate target = calendar2Month(leftFocusedDay_).addYears(-1);
    if (target < QDate(1900, 1, 1)) return;
    moveTo(target);
}

// With today in May 2024, a right month of May 2023 can move on a year, but June 2023 cannot.
void PavuCalendar2View::nextYear() {
    if (calendar2Month(rightFocusedDay_).addYears(1) > calendar2Month(QDate::currentDate())) return;
    moveTo(calendar2Month(leftFocusedDay_).addYears(1));
}

// Reads back the colour refresh() put in the palette; an index without an entry throws
// std::out_of_range.
QColor PavuCalendar2View::presetColor(std::size_t index) const {
    return presetEntries_.at(index)->palette().color(QPalette::ButtonText);
}

// An invalid colour means there is no custom entry.
QColor PavuCalendar2View::customColor() const {
    return customEntry_ ? static_cast<TextView*>(customEntry_)->style().color : QColor();
}

void PavuCalendar2View::refresh() {
    // Highlighting goes by tag, not by dates, so presets that share a tag light up together.
    for (std::size_t i = 0; i < presetEntries_.size(); ++i)
        calendar2SetTextColor(presetEntries_[i], tag_ == params_.rangers[i].tag
                                                     ? R::colorThemeExtension().colors->theme
                                                     : R::style().bodySmall.color);
    if (customEntry_) {
        // the custom entry keeps the green of the tokens whatever the scheme
        auto* custom = static_cast<TextView*>(customEntry_);
        custom->setStyle(R::style().bodySmall.withColor(tag_ == kCustomTag ? R::color().theme
                                                                           : R::style().bodySmall.color));
    }
    leftHeader_->setTitle(leftTitle());
    rightHeader_->setTitle(rightTitle());
    const QDate first(1900, 1, 1), lastMonth = calendar2Month(QDate::currentDate());
    const QDate leftMonth = calendar2Month(leftFocusedDay_), rightMonth = calendar2Month(rightFocusedDay_);
    // The same conditions as in the four step methods, so an arrow is disabled exactly when its
    // step would be refused. Change both together.
    prevMonth_->setEnabled(leftMonth.addMonths(-1) >= first);
    prevYear_->setEnabled(leftMonth.addYears(-1) >= first);
    nextMonth_->setEnabled(rightMonth.addMonths(1) <= lastMonth);
    nextYear_->setEnabled(rightMonth.addYears(1) <= lastMonth);
    // picker_ does not tell the calendars when its range changes, so they are asked to repaint
    // here.
    left_->update();
    right_->update();
}

}  // namespace core_module
