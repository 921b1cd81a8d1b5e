/*
 * Shows a label over its value and lets several such figures share a row. The equal widths need
 * both halves: the constructor makes each figure ignore its own text width, and row() gives each
 * the same stretch.
 */
#include "erp_module/src/customer/widget/statistics_text.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QSizePolicy>
#include <QVBoxLayout>

#include <vector>

namespace erp_module {

StatisticsText::StatisticsText(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent), label_(label), value_(value) {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(4);
    auto* top = new core_module::TextView(label, style.bodySmall.withColor(colors.text2));
    top->setAlignment(Qt::AlignLeft);
    column->addWidget(top);
    auto* bottom = new core_module::TextView(value, style.bodyMedium.bold().withColor(colors.text1));
    bottom->setAlignment(Qt::AlignLeft);
    column->addWidget(bottom);
    // Takes the height left over, so both texts stay at the top when a neighbour's label has more
    // lines.
    column->addStretch(1);
    // equal shares whatever the texts' lengths
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHorizontalStretch(1);
    setSizePolicy(policy);
    // Works on a copy of the label and turns its line breaks into spaces for screen readers:
    // "Due", a break and "today" with the value 5 reads "Due today: 5".
    setAccessibleName(QString(label).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QStringLiteral(": ") +
                      value);
}

QWidget* StatisticsText::row(const std::vector<StatisticsText*>& figures) {
    auto* row = new QWidget;
    auto* layout = core_module::rowLayout(row, {}, 0);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // A divider goes before each figure but the first, so three figures get two. In a width of
        // 302, with no margins or gaps, that leaves 300, or 100 for each figure.
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setFixedWidth(1);
            divider->setStyleSheet(
                QStringLiteral("background: %1;").arg(core_module::R::color().dividerGray.name()));
            layout->addWidget(divider);
        }
        layout->addWidget(figures[i], 1);
    }
    return row;
}

}  // namespace erp_module
