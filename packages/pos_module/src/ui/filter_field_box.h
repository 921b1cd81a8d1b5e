#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace core_module {
class PavuInputDropMenu;
struct PavuSelector;
}  // namespace core_module

namespace pos_module {

// The white outlined box of a filter card's menu and date fields, named for its style sheet.
QWidget* filterFieldBox(const QString& name, int height);
// The hint or value text inside such a box.
QLabel* filterFieldText(const QString& text);
// Such a box with its text at the start, 8 in from either side; what follows the text goes into `row`.
struct FilterField {
    QWidget* box = nullptr;
    QHBoxLayout* row = nullptr;
    QLabel* text = nullptr;
};
FilterField filterField(const QString& name, int height, const QString& text);
// What such a field shows: its value, else its hint in grey.
void showFilterFieldText(QLabel* text, const std::optional<QString>& value, const QString& hint);

// A filter card's choice: the field shows the hint (or the choice) and a down arrow and opens the
// menu of `items`, which assistive technology names by the hint.
struct FilterMenuField {
    core_module::PavuInputDropMenu* menu = nullptr;
    QLabel* text = nullptr;
};
FilterMenuField filterMenuField(const QString& name, int height, const QString& hint,
                                QList<core_module::PavuSelector> items,
                                std::function<void(const core_module::PavuSelector&)> onChanged);

// A filter card's day range: the "Date" field opens the picker, the clear icon beside it (shown only
// with a range) empties the range.
struct FilterDateField {
    QWidget* cell = nullptr;  // the field and the icon, for the card's row
    QWidget* field = nullptr;
    QLabel* text = nullptr;
    QWidget* clear = nullptr;

    void showRange(const std::optional<QDate>& start, const std::optional<QDate>& end) const;
};
FilterDateField filterDateField(const QString& name, int height, std::function<void()> onPick,
                                std::function<void()> onClear);
// A chosen day range as the date field shows it: one day, or "start - end" ("yyyy-MM-dd");
// none while either end is missing.
std::optional<QString> filterDateRangeText(const std::optional<QDate>& start,
                                           const std::optional<QDate>& end);

}  // namespace pos_module
