#pragma once

#include "core_module/src/ui/calendar/show_calendar_view.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace core_module {
class TextView;
}

namespace erp_module {

// A date of the range in a bordered box (empty while none is chosen).
class ErpFilterDateBox : public QWidget {
    Q_OBJECT
public:
    explicit ErpFilterDateBox(QString text, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;

private:
    core_module::TextView* text_ = nullptr;
};

// "Date Range" over a 38 high row of the start and end boxes with "To" between them; a tap
// anywhere on the row runs onTap.
class ErpFilterDateRangeSection : public QWidget {
    Q_OBJECT
public:
    ErpFilterDateRangeSection(QString startText, QString endText, std::function<void()> onTap,
                              QWidget* parent = nullptr);
    void setTexts(const QString& startText, const QString& endText);
    ErpFilterDateBox* startBox() const { return start_; }
    ErpFilterDateBox* endBox() const { return end_; }
    QWidget* tapTarget() const { return tap_; }

private:
    ErpFilterDateBox* start_ = nullptr;
    ErpFilterDateBox* end_ = nullptr;
    QWidget* tap_ = nullptr;
};

// Opens the range calendar on the chosen dates; `chosen` gets the pick (none when dismissed) while `owner`
// lives.
void pickFilterDateRange(QWidget* owner, const std::optional<QDateTime>& start,
                         const std::optional<QDateTime>& end,
                         std::function<void(const std::optional<core_module::PavuCalendarResult>&)> chosen);

}  // namespace erp_module
