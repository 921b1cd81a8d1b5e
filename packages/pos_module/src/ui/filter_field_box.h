#pragma once

#include <QDate>
#include <QString>

#include <optional>

class QHBoxLayout;
class QLabel;
class QWidget;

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
// A chosen day range as the date field shows it: one day, or "start - end" ("yyyy-MM-dd");
// none while either end is missing.
std::optional<QString> filterDateRangeText(const std::optional<QDate>& start,
                                           const std::optional<QDate>& end);

}  // namespace pos_module
