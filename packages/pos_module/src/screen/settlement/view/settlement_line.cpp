/*
 * Builds the label-and-value rows of the settlement sections and reads back the texts that a
 * section shows.
 */
#include "pos_module/src/screen/settlement/view/settlement_line.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"

#include <QHBoxLayout>

namespace pos_module {

// The row is returned without a parent, so the caller must place it in a layout or give it one.
// The label takes the spare width, which keeps the value at the right edge.
QWidget* settlementLine(const QString& label, const QString& value, const core_module::TextStyle& labelStyle,
                        const core_module::TextStyle& valueStyle, const QString& objectName) {
    auto* line = new QWidget;
    line->setObjectName(objectName);
    auto* row = core_module::rowLayout(line, {}, 8);
    row->addWidget(new core_module::TextView(label, labelStyle, line), 1);
    auto* amount = new core_module::TextView(value, valueStyle, line);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(amount);
    return line;
}

QStringList visibleTexts(const QWidget* section) {
    QStringList texts;
    // The search covers nested children too. isVisibleTo() ignores whether the section itself is
    // on screen, so a section not yet shown still reports its texts.
    for (const auto* text : section->findChildren<core_module::TextView*>())
        if (text->isVisibleTo(section)) texts << text->text();
    return texts;
}

QString withColon(const QString& label) {
    return label + QLatin1Char(':');
}

}  // namespace pos_module
