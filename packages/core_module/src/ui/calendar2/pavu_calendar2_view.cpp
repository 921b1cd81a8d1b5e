#include "core_module/src/ui/calendar2/pavu_calendar2_view.h"

#include "core_module/generated/l10n/l10n.h"
#include "core_module/src/base/app_log.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/calendar/pavu_calendar_view.h"
#include "core_module/src/ui/common/text_view.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace core_module {

PavuCalendar2View::PavuCalendar2View(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      picker_(PavuCalendarMode::range, QDate(1900, 1, 1), QDate::currentDate()),
      tag_(params_.tag),
      left_(new PavuMonthCalendar(picker_)),
      right_(new PavuMonthCalendar(picker_)) {
    picker_.setRange(params_.rangeStartDay, params_.rangeEndDay);
    auto* row = new QHBoxLayout(this);
    if (!params_.rangers.empty()) {
        presets_ = new QWidget;
        auto* list = new QVBoxLayout(presets_);
        list->setContentsMargins(0, 12, 0, 12);
        for (std::size_t i = 0; i < params_.rangers.size(); ++i) {
            auto* entry = new QPushButton(params_.rangers[i].title);
            entry->setFlat(true);
            entry->setFixedSize(100, 24);
            connect(entry, &QPushButton::clicked, this, [this, i] { applyPreset(i); });
            list->addWidget(entry);
        }
        auto* custom = new TextView(S().custom(), R::style().bodySmall);
        custom->setFixedSize(100, 22);
        list->addWidget(custom);
        list->addStretch(1);
        row->addWidget(presets_);
    }
    // the left calendar never shows the current month, the right one never January 1900
    const QDate today = QDate::currentDate();
    QDate leftFocus = params_.focusedDay,
          rightFocus = QDate(leftFocus.year(), leftFocus.month(), 1).addMonths(1);
    if (rightFocus > today) {
        rightFocus = params_.focusedDay;
        leftFocus = QDate(rightFocus.year(), rightFocus.month(), 1).addMonths(-1);
    }
    left_->setDateRange(QDate(1900, 1, 1), QDate(today.year(), today.month(), 1).addDays(-1));
    right_->setDateRange(QDate(1900, 2, 1), today);
    left_->setCurrentPage(leftFocus.year(), leftFocus.month());
    right_->setCurrentPage(rightFocus.year(), rightFocus.month());
    for (auto* calendar : {left_, right_}) {
        calendar->setNavigationBarVisible(false);
        connect(calendar, &QCalendarWidget::clicked, this, &PavuCalendar2View::onDaySelected);
        row->addWidget(calendar);
    }
    refresh();
}

void PavuCalendar2View::applyPreset(std::size_t index) {
    if (index >= params_.rangers.size()) return;
    const auto& preset = params_.rangers[index];
    picker_ = PavuDayPicker(PavuCalendarMode::range, QDate(1900, 1, 1), QDate::currentDate());
    picker_.setRange(preset.startDay.date(), preset.endDay.date());
    tag_ = preset.tag;
    refresh();
    app_log::debug(QStringLiteral("StartDateTime[") + preset.startDay.toString(Qt::ISODateWithMs) +
                   QStringLiteral("],rangeEndDateTime[") + preset.endDay.toString(Qt::ISODateWithMs) +
                   QStringLiteral("]"));
    if (params_.onResult) params_.onResult({preset.startDay, preset.endDay, preset.tag});
}

void PavuCalendar2View::onDaySelected(QDate day) {
    // a day after today is no valid end of a range: the tap is refused
    if (!picker_.isPickable(day)) return;
    tag_ = kCustomTag;
    auto result = picker_.pick(day);
    refresh();
    if (!result) return;
    result->tag = kCustomTag;
    if (params_.onResult) params_.onResult(*result);
}

void PavuCalendar2View::refresh() {
    left_->update();
    right_->update();
}

}  // namespace core_module
