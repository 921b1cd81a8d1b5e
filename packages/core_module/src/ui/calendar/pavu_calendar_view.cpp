#include "core_module/src/ui/calendar/pavu_calendar_view.h"

#include "core_module/src/base/app_log.h"
#include "core_module/src/design/r.h"

#include <QPainter>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace core_module {

PavuMonthCalendar::PavuMonthCalendar(const PavuDayPicker& picker, QWidget* parent)
    : QCalendarWidget(parent), picker_(picker) {
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setGridVisible(false);
}

void PavuMonthCalendar::paintCell(QPainter* p, const QRect& rect, QDate date) const {
    const QColor primary = R::colorThemeExtension().colors->theme;
    const auto start = picker_.rangeStart(), end = picker_.rangeEnd();
    const bool inRange = start && ((end && date >= *start && date <= *end) || (!end && date == *start));
    const bool shownMonth = date.month() == monthShown() && date.year() == yearShown();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->fillRect(rect, Qt::white);
    // the band joins the days of a range of more than one day
    if (inRange && end && *start != *end) {
        QRectF band(rect.left() - 1, rect.center().y() - 12, rect.width() + 2, 24);
        if (date == *start) band.setLeft(rect.center().x());
        if (date == *end) band.setRight(rect.center().x());
        p->fillRect(band, primary);
    }
    const QRectF circle(rect.center().x() - 12 + 0.5, rect.center().y() - 12 + 0.5, 24, 24);
    p->setPen(Qt::NoPen);
    p->setBrush(inRange ? primary : QColor(Qt::white));
    p->drawEllipse(circle);
    QColor text = QColor::fromRgba(0xFF3D3D3Du);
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

PavuCalendarView::PavuCalendarView(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      picker_(params_.mode, params_.firstDay.value_or(QDate(1900, 1, 1)),
              params_.lastDay.value_or(QDate::currentDate())),
      calendar_(new PavuMonthCalendar(picker_)) {
    picker_.setRange(params_.rangeStartDay, params_.rangeEndDay);
    setFixedWidth(320);
    setMaximumHeight(300);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(calendar_);
    if (!isValid()) {
        app_log::warn(QStringLiteral("calendar refused: first day after last day"));
        calendar_->setEnabled(false);
        return;
    }
    calendar_->setDateRange(params_.firstDay.value_or(QDate(1900, 1, 1)),
                            params_.lastDay.value_or(QDate::currentDate()));
    const QDate focused = params_.focusedDay.value_or(QDate::currentDate());
    calendar_->setCurrentPage(focused.year(), focused.month());
    connect(calendar_, &QCalendarWidget::clicked, this, &PavuCalendarView::onDaySelected);
}

void PavuCalendarView::onDaySelected(QDate day) {
    const auto result = picker_.pick(day);
    calendar_->update();
    if (result && params_.onResult) params_.onResult(*result);
}

}  // namespace core_module
