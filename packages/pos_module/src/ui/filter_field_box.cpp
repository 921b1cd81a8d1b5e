#include "pos_module/src/ui/filter_field_box.h"

#include "core_module/src/design/r.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QWidget>

namespace pos_module {

namespace {

QString filterFieldDay(const QDate& day) {
    return QLocale(QLocale::English).toString(day, QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

QWidget* filterFieldBox(const QString& name, int height) {
    auto* box = new QWidget;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        QStringLiteral("#%1 { background: white; border: 1px solid #D1D1D1; border-radius: 6px; }")
            .arg(name));
    box->setFixedHeight(height);
    return box;
}

QLabel* filterFieldText(const QString& text) {
    auto* label = new QLabel(text);
    label->setFont(core_module::R::style().bodyMedium.font());
    return label;
}

FilterField filterField(const QString& name, int height, const QString& text) {
    FilterField field{.box = filterFieldBox(name, height)};
    field.row = new QHBoxLayout(field.box);
    field.row->setContentsMargins(8, 0, 8, 0);
    field.text = filterFieldText(text);
    field.row->addWidget(field.text, 1);
    return field;
}

std::optional<QString> filterDateRangeText(const std::optional<QDate>& start,
                                           const std::optional<QDate>& end) {
    if (!start || !end) return std::nullopt;
    if (*start == *end) return filterFieldDay(*start);
    return filterFieldDay(*start) + QStringLiteral(" - ") + filterFieldDay(*end);
}

}  // namespace pos_module
