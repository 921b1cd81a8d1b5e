/*
 * Shows a calendar in three steps inside one stacked widget: days, months and years. The day step
 * is built once, while the month and year steps are rebuilt whenever they are shown or paged. The
 * day title opens the months, the year there opens the years, and a choice leads back down towards
 * the days. focusedDay_ carries the month of the day grid, currentYear_ the year of the month step
 * and yearPage_ the page of years. A tapped day goes to picker_, and a result from it goes to
 * onResult.
 */
#include "core_module/src/ui/calendar/pavu_calendar_view.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/base/app_log.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace core_module {

PavuMonthCalendar::PavuMonthCalendar(const PavuDayPicker& picker, QWidget* parent)
    : QCalendarWidget(parent), picker_(picker) {
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setGridVisible(false);
    // the keys and the reader go to the day grid; the frame around it is no second stop (its
    // policy passes on to the grid, its focus proxy, which takes Tab again below)
    setFocusPolicy(Qt::NoFocus);
    // the digits typed into the grid would open a date edit whose Enter the grid's pick takes
    setDateEditEnabled(false);
    // The grid reports a mouse tap as a date, but a cell pressed through the accessibility
    // interface only as an index: it is passed on as the tap at the cell's centre, so the grid
    // maps it to its date (and refuses it outside the limits) as it maps a real one.
    auto* grid = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    // The grid is found by the object name Qt gives it internally; without a match the calendar
    // still works, but without the key and accessibility handling set up here.
    if (grid) {
        connect(grid, &QAbstractItemView::clicked, this, [grid](const QModelIndex& index) {
            tapAt(grid->viewport(), grid->visualRect(index).center());
        });
        grid->setFocusPolicy(Qt::StrongFocus);
        grid->installEventFilter(this);
    }
}

// The arrows move the day the keys are on (the grid's selection); Enter or Space picks it as a tap
// does. The grid's own Enter ends an edit of the date and picks nothing.
bool PavuMonthCalendar::eventFilter(QObject* watched, QEvent* event) {
    auto* grid = qobject_cast<QTableView*>(watched);
    // QCalendarWidget filters events of its own children as well, so what is not handled here has
    // to reach its version.
    if (!grid) return QCalendarWidget::eventFilter(watched, event);
    // paintCell() draws the key ring only while the grid has focus, so a focus change needs a
    // repaint.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) grid->viewport()->update();
    if (event->type() != QEvent::KeyPress) return QCalendarWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool picks =
        key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    if (!picks || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QCalendarWidget::eventFilter(watched, event);
    // Emits the same signal as a tap, so both arrive at the same slot. Repeats of a held key and
    // days that cannot be picked emit nothing, yet the key is still consumed, which keeps it from
    // the grid's own handling.
    if (!key->isAutoRepeat() && picker_.isPickable(selectedDate())) Q_EMIT clicked(selectedDate());
    return true;
}

// A tap is a press followed by a release at the same point. sendEvent() delivers at once and does
// not take ownership, so both events can live on the stack.
void PavuMonthCalendar::tapAt(QWidget* surface, QPoint at) {
    const QPointF local(at), global(surface->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &press);
    // The left button is the one that changed, but it is no longer held, hence NoButton for the
    // state.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &release);
}

void PavuMonthCalendar::paintCell(QPainter* p, const QRect& rect, QDate date) const {
    const QColor primary = R::colorThemeExtension().colors->theme;
    const auto start = picker_.rangeStart(), end = picker_.rangeEnd();
    // Both ends belong to the range: from the 10th to the 12th, three days are marked. While there
    // is a start but no end, just the start day is.
    const bool inRange = start && ((end && date >= *start && date <= *end) || (!end && date == *start));
    // The grid also shows days of the neighbouring months, which are drawn grey below.
    const bool shownMonth = date.month() == monthShown() && date.year() == yearShown();
    // The painter is handed in by the caller, so its pen, brush and font are put back at the end.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->fillRect(rect, Qt::white);
    // the band joins the days of a range of more than one day
    if (inRange && end && *start != *end) {
        // One pixel wider than the cell on both sides, so neighbouring bands meet without a gap.
        // On the first and last day the band is cut at the centre, where the circle forms the
        // rounded end.
        QRectF band(rect.left() - 1, rect.center().y() - 12, rect.width() + 2, 24);
        if (date == *start) band.setLeft(rect.center().x());
        if (date == *end) band.setRight(rect.center().x());
        p->fillRect(band, primary);
    }
    // QRect::center() is a whole pixel: a cell 40 wide from 0 gives 19. The added half puts the
    // circle from 7.5 to 31.5, around the middle of that pixel.
    const QRectF circle(rect.center().x() - 12 + 0.5, rect.center().y() - 12 + 0.5, 24, 24);
    p->setPen(Qt::NoPen);
    p->setBrush(inRange ? primary : QColor(Qt::white));
    p->drawEllipse(circle);
    // the day the keys are on, while they are in the grid
    const auto* grid = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (date == selectedDate() && grid && grid->hasFocus()) {
        // White shows on a filled day, the theme colour on a white one. The ring is drawn 1 inside
        // the circle, so its pen of 2 does not reach past the circle's edge.
        p->setPen(QPen(inRange ? QColor(Qt::white) : primary, 2));
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    QColor text = QColor::fromRgba(0xFF3D3D3Du);
    // The range is checked first, so a marked day of a neighbouring month is white rather than
    // grey.
    if (inRange)
        text = Qt::white;
    else if (!shownMonth || !picker_.isPickable(date))
        text = QColor::fromRgba(0xFFB0B0B0u);
    QFont font = R::style().bodySmall.font();
    p->setFont(font);
    p->setPen(text);
    p->drawText(circle, Qt::AlignCenter, QString::number(date.day()));
    p->restore();
}

namespace {

const QColor kCalendarText = QColor::fromRgba(0xFF3D3D3Du);

// Reads the theme at each call, so widgets built or painted later use the colours in force then.
QColor calendarPrimary() {
    return R::colorThemeExtension().colors->theme;
}

// A sharp arrow of the calendar's headers, in the theme colour.
QToolButton* calendarArrow(bool left, const QString& name, std::function<void()> onTap, QWidget* owner) {
    auto* button = new QToolButton;
    button->setArrowType(left ? Qt::LeftArrow : Qt::RightArrow);
    button->setAutoRaise(true);
    button->setMinimumSize(kMinTouchTarget, kMinTouchTarget);
    button->setAccessibleName(name);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, calendarPrimary());
    button->setPalette(palette);
    // The owner is the context of the connection: once it is destroyed, a tap no longer calls the
    // lambda, which may have captured it. onTap must not be empty, as it is called unchecked.
    QObject::connect(button, &QToolButton::clicked, owner, [onTap = std::move(onTap)] { onTap(); });
    return button;
}

QPushButton* calendarTextButton(const QString& text, int size, bool bold) {
    auto* button = new QPushButton(text);
    button->setFlat(true);
    button->setMinimumHeight(kMinTouchTarget);
    // Taken from the text once; code that changes the text later must set the name too, as
    // refreshDayHeader() does.
    button->setAccessibleName(text);
    QFont font = R::style().bodyLarge.withSize(size).withWeight(bold ? 700 : 400).font();
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, kCalendarText);
    button->setPalette(palette);
    return button;
}

// A month or year of the month and year steps: its name in a rounded box, outlined in the
// theme colour when it is the chosen one.
class CalendarStepCell : public QPushButton {
public:
    // The inset separates the outline from the cell's edge without shrinking the tap area. Months
    // have a grid spacing of 16 and inset 0, years no spacing and inset 8, so outlines are 16
    // apart in both steps.
    CalendarStepCell(const QString& text, bool chosen, int inset)
        : QPushButton(text), chosen_(chosen), inset_(inset) {
        setFlat(true);
        setAccessibleName(text);
        setFont(R::style().bodyMedium.font());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    bool isChosen() const { return chosen_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The extra half pixel keeps the outline of width 1 inside the widget: with inset 0 and a
        // height of 40 it runs from 0.5 to 39.5.
        const QRectF box = QRectF(rect()).adjusted(inset_ + 0.5, inset_ + 0.5, -inset_ - 0.5, -inset_ - 0.5);
        p.setPen(chosen_ ? QPen(calendarPrimary(), 1) : Qt::NoPen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 8, 8);
        p.setPen(kCalendarText);
        p.setFont(font());
        p.drawText(box, Qt::AlignCenter, text());
    }

private:
    bool chosen_;
    int inset_;
};

// Reduces a date to its month, so that months compare as dates: 17 March and 3 March both become 1
// March.
QDate calendarMonthStart(QDate day) {
    return QDate(day.year(), day.month(), 1);
}

}  // namespace

// Without limits the calendar runs from the start of 1900 to today, and it opens at today's month
// unless a focused day is given.
PavuCalendarView::PavuCalendarView(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      picker_(params_.mode, params_.firstDay.value_or(QDate(1900, 1, 1)),
              params_.lastDay.value_or(QDate::currentDate())),
      focusedDay_(params_.focusedDay.value_or(QDate::currentDate())),
      firstDay_(params_.firstDay.value_or(QDate(1900, 1, 1))),
      lastDay_(params_.lastDay.value_or(QDate::currentDate())),
      calendar_(new PavuMonthCalendar(picker_)) {
    picker_.setRange(params_.rangeStartDay, params_.rangeEndDay);
    // The years follow one another without gaps, so a year's index is its distance from the first
    // year. With limits in 2020 and 2023 there are four entries and 2022 has index 2; the month
    // paging relies on this.
    for (int y = firstDay_.year(); y <= lastDay_.year(); ++y) years_.push_back(y);
    currentYear_ = focusedDay_.year();
    setFixedWidth(320);
    setMaximumHeight(300);
    // A child widget does not paint its Window colour by itself, so the white set below would not
    // show without this.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    steps_ = new QStackedWidget;
    column->addWidget(steps_);
    // The day step has to be the first page, because showStep() returns to it by index 0.
    steps_->addWidget(makeDayStep());
    // A refused calendar keeps a disabled day step with an empty title. It returns before the
    // grid's signals are connected, so no day reaches the picker.
    if (!isValid()) {
        app_log::warn(QStringLiteral("calendar refused: first day after last day"));
        steps_->setEnabled(false);
        return;
    }
    // The limits come before the selection and the page, since QCalendarWidget holds both to its
    // date range.
    calendar_->setDateRange(firstDay_, lastDay_);
    calendar_->setSelectedDate(focusedDay_);  // where the arrows start
    calendar_->setCurrentPage(focusedDay_.year(), focusedDay_.month());
    // Connected after the page is set, so the setup above does not run onPageChanged(), which
    // would replace focusedDay_ by the first of its month.
    connect(calendar_, &QCalendarWidget::clicked, this, &PavuCalendarView::onDaySelected);
    connect(calendar_, &QCalendarWidget::currentPageChanged, this,
            [this](int year, int month) { onPageChanged(QDate(year, month, 1)); });
    // No page change has been reported yet, so the header is filled by hand this first time.
    refreshDayHeader();
}

QWidget* PavuCalendarView::makeDayStep() {
    auto* page = new QWidget;
    auto* column = columnLayout(page, {}, 0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    const auto s = S::current();
    // The arrows turn the grid's page and nothing else; currentPageChanged then brings the new
    // month back to onPageChanged(), which updates focusedDay_ and the header.
    previousMonth_ = calendarArrow(
        true, s.previous_month(), [this] { calendar_->showPreviousMonth(); }, this);
    header->addWidget(previousMonth_);
    title_ = calendarTextButton(QString(), 18, true);
    // focusedDay_ is read when the title is tapped, not when the button is built.
    connect(title_, &QPushButton::clicked, this, [this] { onHeaderTapped(focusedDay_); });
    header->addWidget(title_, 1);
    nextMonth_ = calendarArrow(
        false, s.next_month(), [this] { calendar_->showNextMonth(); }, this);
    header->addWidget(nextMonth_);
    column->addLayout(header);
    // The header built above takes the place of the calendar's own.
    calendar_->setNavigationBarVisible(false);
    column->addWidget(calendar_, 1);
    return page;
}

QString PavuCalendarView::headerTitle() const {
    return QLocale().toString(focusedDay_, QStringLiteral("MMMM yyyy"));
}

// The arrows stop at the months of the limits.
void PavuCalendarView::refreshDayHeader() {
    title_->setText(headerTitle());
    title_->setAccessibleName(headerTitle());
    // the day grid is read as the month it shows
    if (auto* grid = calendar_->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview")))
        grid->setAccessibleName(headerTitle());
    // Whole months are compared, because focusedDay_ may be any day of its month. With a first day
    // of 15 March, the previous arrow is off in March and on in April.
    const QDate month = calendarMonthStart(focusedDay_);
    previousMonth_->setEnabled(month > calendarMonthStart(firstDay_));
    nextMonth_->setEnabled(month < calendarMonthStart(lastDay_));
}

// Looks through the step now shown and returns the first widget with exactly this name, or null.
QWidget* PavuCalendarView::stepButton(const QString& accessibleName) const {
    for (auto* w : steps_->currentWidget()->findChildren<QWidget*>())
        if (w->accessibleName() == accessibleName) return w;
    return nullptr;
}

void PavuCalendarView::onDaySelected(QDate day) {
    // The picker may return no result; then the grid is repainted with the new state and the
    // callback is not run.
    const auto result = picker_.pick(day);
    calendar_->update();
    if (result && params_.onResult) params_.onResult(*result);
}

void PavuCalendarView::onPageChanged(QDate day) {
    // The page change brings the first of the month, so the day given at construction is lost
    // after the first turn.
    focusedDay_ = day;
    refreshDayHeader();
}

void PavuCalendarView::showStep(PavuCalendarViewStep step) {
    step_ = step;
    if (step == PavuCalendarViewStep::day) {
        steps_->setCurrentIndex(0);
        // Brings the grid to the month chosen in the month step. If that month is already shown,
        // QCalendarWidget reports no page change, so the header is refreshed explicitly.
        calendar_->setCurrentPage(focusedDay_.year(), focusedDay_.month());
        refreshDayHeader();
    } else if (step == PavuCalendarViewStep::month) {
        buildMonthStep();
    } else {
        buildYearStep();
    }
}

void PavuCalendarView::onHeaderTapped(QDate day) {
    if (!isValid()) return;
    // Filled the first time the month step opens, and before showStep(), because buildMonthStep()
    // reads the names.
    if (monthNames_.isEmpty())
        for (int m = 1; m <= 12; ++m) monthNames_ << locale().monthName(m, QLocale::ShortFormat);
    currentYear_ = day.year();
    showStep(PavuCalendarViewStep::month);
}

void PavuCalendarView::monthPageChanged(int page) {
    // The page is an index into years_; a step past either end is ignored and the shown year
    // stays.
    if (page < 0 || page >= int(years_.size())) return;
    currentYear_ = years_[std::size_t(page)];
    buildMonthStep();
}

void PavuCalendarView::onPreMonthPage() {
    // With a first year of 2020 and 2022 shown, this asks for page 2 - 1 = 1, which is 2021. From
    // 2020 it asks for -1, which is refused.
    monthPageChanged(currentYear_ - firstDay_.year() - 1);
}

void PavuCalendarView::onNextMonthPage() {
    monthPageChanged(currentYear_ - firstDay_.year() + 1);
}

void PavuCalendarView::onMonthYearTap() {
    // Opens the page of twelve that holds the current year: with a first year of 1900, 2024 gives
    // 124 / 12 = 10, the page that begins with 2020.
    yearPage_ = (currentYear_ - firstDay_.year()) / 12;
    showStep(PavuCalendarViewStep::year);
}

void PavuCalendarView::onPreYearPage() {
    if (yearPage_ <= 0) return;
    --yearPage_;
    buildYearStep();
}

void PavuCalendarView::onNextYearPage() {
    // Pages count from 0, so the last one is the count less one; there the call changes nothing.
    if (yearPage_ >= yearPageCount() - 1) return;
    ++yearPage_;
    buildYearStep();
}

void PavuCalendarView::onMonthTapped(int month) {
    if (!monthCell(month)) return;  // blank months take no tap
    // This may lie before the first day: a limit of 15 March still gives 1 March. That does no
    // harm, as just the month and year of focusedDay_ are used from here on.
    focusedDay_ = QDate(currentYear_, month, 1);
    showStep(PavuCalendarViewStep::day);
}

void PavuCalendarView::onYearTapped(int year) {
    if (year < years_.front() || year > years_.back()) return;
    // focusedDay_ stays as it is until a month is tapped, so looking through the years does not
    // move the day grid.
    currentYear_ = year;
    showStep(PavuCalendarViewStep::month);
}

QWidget* PavuCalendarView::monthCell(int month) const {
    // The list stays filled after the month step is left, so the step is checked too. Blank months
    // give null, which onMonthTapped() relies on.
    if (step_ != PavuCalendarViewStep::month || month < 1 || month > 12) return nullptr;
    return monthCells_[std::size_t(month - 1)];
}

QWidget* PavuCalendarView::yearCell(int index) const {
    // The index is the place on the shown page, from 0 to 11, not the year.
    if (step_ != PavuCalendarViewStep::year || index < 0 || index >= int(yearCells_.size())) return nullptr;
    return yearCells_[std::size_t(index)];
}

// The title, the arrows and the cells depend on currentYear_, so a whole new page is built for a
// new year and then swapped in.
void PavuCalendarView::buildMonthStep() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* header = new QHBoxLayout;
    auto* year = calendarTextButton(QString::number(currentYear_), 18, true);
    connect(year, &QPushButton::clicked, this, &PavuCalendarView::onMonthYearTap);
    header->addWidget(year);
    header->addStretch(1);
    const int index = currentYear_ - firstDay_.year();
    auto* prev = calendarArrow(
        true, S::current().previous_year(), [this] { onPreMonthPage(); }, this);
    prev->setEnabled(index > 0);
    auto* next = calendarArrow(
        false, S::current().next_year(), [this] { onNextMonthPage(); }, this);
    next->setEnabled(index < int(years_.size()) - 1);
    header->addWidget(prev);
    header->addWidget(next);
    column->addLayout(header);
    auto* grid = new QGridLayout;
    grid->setSpacing(16);
    monthCells_.assign(12, nullptr);
    // A month cut by a limit still gets a cell: with limits of 15 March and 10 May, March and May
    // can be opened, and the grid's date range holds back the days outside.
    const QDate firstMonth = calendarMonthStart(firstDay_), lastMonth = calendarMonthStart(lastDay_);
    for (int m = 1; m <= 12; ++m) {
        const QDate start(currentYear_, m, 1);
        QWidget* cell = nullptr;
        if (start < firstMonth || start > lastMonth) {
            cell = new QWidget;  // blank: no month to pick
        } else {
            // Compared with the month of the day grid, so paging to another year shows no outline.
            const bool chosen = focusedDay_.year() == currentYear_ && focusedDay_.month() == m;
            auto* button = new CalendarStepCell(monthNames_.value(m - 1), chosen, 0);
            connect(button, &QPushButton::clicked, this, [this, m] { onMonthTapped(m); });
            monthCells_[std::size_t(m - 1)] = button;
            cell = button;
        }
        cell->setFixedHeight(40);
        // Three to a row: August has index 7 and lands in row 2, column 1, both counted from 0.
        grid->addWidget(cell, (m - 1) / 3, (m - 1) % 3);
    }
    column->addLayout(grid);
    column->addStretch(1);
    if (monthStep_) {
        steps_->removeWidget(monthStep_);
        // The click being handled may come from an arrow on this old page, so deletion waits for
        // the event loop; deleting it here would destroy the button inside its own signal.
        monthStep_->deleteLater();
    }
    monthStep_ = page;
    steps_->addWidget(page);
    // Adding a page to the stack does not bring it to the front, so it is selected explicitly.
    steps_->setCurrentWidget(page);
}

// Builds the page of twelve years given by yearPage_ and swaps it in the way buildMonthStep()
// does.
void PavuCalendarView::buildYearStep() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* header = new QHBoxLayout;
    auto* prev = calendarArrow(
        true, S::current().previous_years(), [this] { onPreYearPage(); }, this);
    prev->setEnabled(yearPage_ > 0);
    auto* next = calendarArrow(
        false, S::current().next_years(), [this] { onNextYearPage(); }, this);
    next->setEnabled(yearPage_ < yearPageCount() - 1);
    header->addWidget(prev);
    header->addStretch(1);
    header->addWidget(next);
    column->addLayout(header);
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    yearCells_.assign(12, nullptr);
    for (int i = 0; i < 12; ++i) {
        // With a first year of 2020, page 1 holds 2032 to 2043. Pages start at the first year, so
        // a blank can occur just at the end.
        const int year = firstDay_.year() + 12 * yearPage_ + i;
        QWidget* cell = nullptr;
        if (year > years_.back()) {
            cell = new QWidget;  // blank: after the last year
        } else {
            // Outlines the year the month step was showing, which may differ from the year of
            // focusedDay_.
            auto* button = new CalendarStepCell(QString::number(year), year == currentYear_, 8);
            connect(button, &QPushButton::clicked, this, [this, year] { onYearTapped(year); });
            yearCells_[std::size_t(i)] = button;
            cell = button;
        }
        cell->setFixedHeight(56);
        grid->addWidget(cell, i / 3, i % 3);
    }
    column->addLayout(grid);
    column->addStretch(1);
    if (yearStep_) {
        steps_->removeWidget(yearStep_);
        // Deferred for the same reason as in the month step: the tapped arrow may belong to this
        // page.
        yearStep_->deleteLater();
    }
    yearStep_ = page;
    steps_->addWidget(page);
    steps_->setCurrentWidget(page);
}

}  // namespace core_module
