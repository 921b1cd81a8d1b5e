/*
 * Shows a chosen date range as two boxes and opens the calendar that changes it. The section holds
 * only texts and a tap handler, so the owner keeps the dates, calls pickFilterDateRange() from the
 * tap and writes the result back with setTexts(). The calendar runs in a coroutine that outlives
 * the call, which is why the owner is held by a guarded pointer.
 */
#include "erp_module/src/ui/erp_filter_date_range_section.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace erp_module {

namespace {
constexpr int kErpFilterDateRowHeight = core_module::kMinTouchTarget;
}  // namespace

ErpFilterDateBox::ErpFilterDateBox(QString text, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("erpFilterDateBox"));
    // A QWidget subclass paints its style sheet background and border only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#erpFilterDateBox { background: white; border: 1px solid #E0E0E0; border-radius: 6px; }"));
    auto* inner = new QVBoxLayout(this);
    inner->setContentsMargins(8, 0, 8, 0);
    text_ = new core_module::TextView(
        std::move(text), core_module::R::style().bodySmall.withColor(core_module::R::color().text1));
    text_->setAlignment(Qt::AlignCenter);
    // One line keeps a long date format from growing the box beyond the fixed row height.
    text_->setMaxLines(1);
    inner->addWidget(text_, 0, Qt::AlignVCenter);
}

void ErpFilterDateBox::setText(const QString& text) {
    text_->setText(text);
}

QString ErpFilterDateBox::text() const {
    return text_->text();
}

ErpFilterDateRangeSection::ErpFilterDateRangeSection(QString startText, QString endText,
                                                     std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    auto* column = core_module::columnLayout(this, {}, 8);
    column->addWidget(new core_module::TextView(
        s.date_range(), core_module::R::style().bodyMedium.bold().withColor(core_module::R::color().text1)));

    auto* row = new QWidget;
    row->setFixedHeight(kErpFilterDateRowHeight);
    auto* line = core_module::rowLayout(row, {}, 8);
    start_ = new ErpFilterDateBox(std::move(startText));
    end_ = new ErpFilterDateBox(std::move(endText));
    // Both boxes have stretch 1 and the word between them has none, so the boxes share the
    // remaining width equally whatever their texts.
    line->addWidget(start_, 1);
    line->addWidget(new core_module::TextView(s.to(), core_module::R::style().bodySmall));
    line->addWidget(end_, 1);
    // One detector wraps the whole row, so both boxes and the gap between them open the same
    // calendar.
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(row);
    tap->setOnTap(std::move(onTap));
    tap->setAccessibleName(s.date_range());
    tap_ = tap;
    column->addWidget(tap);
}

void ErpFilterDateRangeSection::setTexts(const QString& startText, const QString& endText) {
    start_->setText(startText);
    end_->setText(endText);
}

void pickFilterDateRange(QWidget* owner, const std::optional<QDateTime>& start,
                         const std::optional<QDateTime>& end,
                         std::function<void(const std::optional<core_module::PavuCalendarResult>&)> chosen) {
    core_module::ShowCalendarViewOptions options;
    options.mode = core_module::PavuCalendarMode::range;
    if (end) options.rangeEndDay = end->date();
    // Only the day counts: a range from 3 May 09:00 to 7 May 18:00 opens with 3 May as its start
    // and 7 May as its end.
    const std::optional<QDate> first = start ? std::optional(start->date()) : std::nullopt;
    // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
    // the coroutine's frame, while captures would die with the temporary lambda at its first
    // suspension.
    auto picking = [](QPointer<QWidget> self, std::optional<QDate> first,
                      core_module::ShowCalendarViewOptions options, auto chosen) -> QCoro::Task<> {
        auto calendar = core_module::showCalendarView(self, first, first, options);
        const auto pick = co_await std::move(calendar);
        // The owner may have been destroyed while the calendar was open; the pick is then dropped.
        if (self) chosen(pick);
    }(QPointer<QWidget>(owner), first, options, std::move(chosen));
    (void)picking;  // runs on by itself until the calendar closes
}

}  // namespace erp_module
