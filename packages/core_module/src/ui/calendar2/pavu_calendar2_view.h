#pragma once

#include "core_module/src/ui/calendar/pavu_day_picker.h"

#include <QWidget>

#include <functional>

namespace core_module {

class PavuMonthCalendar;

// A preset range of the range calendar.
struct PavuCalendar2Ranger {
    QString title;
    QDateTime startDay;
    QDateTime endDay;
    QString tag;
};

// Picks a range on a wide screen: presets at the left, two months side by side. A preset
// reports its own days and tag; two tapped days report the range sorted with the tag "custom".
// Days after today are refused, whichever calendar shows them.
class PavuCalendar2View : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCustomTag = QStringLiteral("custom");

    struct Params {
        QDate focusedDay;
        std::optional<QDate> rangeStartDay;
        std::optional<QDate> rangeEndDay;
        std::function<void(const PavuCalendarResult&)> onResult;
        std::vector<PavuCalendar2Ranger> rangers;
        std::optional<QString> tag;
    };

    explicit PavuCalendar2View(Params params, QWidget* parent = nullptr);

    void applyPreset(std::size_t index);
    void onDaySelected(QDate day);
    const std::optional<QString>& tag() const { return tag_; }
    PavuMonthCalendar* leftCalendar() const { return left_; }
    PavuMonthCalendar* rightCalendar() const { return right_; }
    // The preset entries, then the custom one; null without presets.
    QWidget* presetList() const { return presets_; }

private:
    void refresh();

    Params params_;
    PavuDayPicker picker_;
    std::optional<QString> tag_;
    PavuMonthCalendar* left_;
    PavuMonthCalendar* right_;
    QWidget* presets_ = nullptr;
};

}  // namespace core_module
