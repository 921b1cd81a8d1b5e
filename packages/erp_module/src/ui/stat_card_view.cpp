/*
 * Builds a white card with a row of label and value pairs once, then changes only the value texts
 * in place. The constructor fills values_ and labels_ together, so the same index in both means
 * the same pair; setValues relies on that to rebuild each accessible name, and valueText reads the
 * shown text back from the view.
 */
#include "erp_module/src/ui/stat_card_view.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

StatCardView::StatCardView(Items items, QWidget* parent) : QWidget(parent) {
    const auto& colors = core_module::R::color();
    core_module::styleWhiteCard(*this, QStringLiteral("StatCardView"), 8);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(14);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* pair = new QVBoxLayout;
        pair->setSpacing(4);
        auto* label = new core_module::TextView(items[i].first,
                                                core_module::R::style().bodySmall.withColor(colors.text2));
        label->setMaxLines(2);
        auto* value = new core_module::TextView(items[i].second, core_module::R::style().bodyLarge.bold());
        value->setAccessibleName(items[i].first + QStringLiteral(" ") + items[i].second);
        values_.push_back(value);
        labels_.push_back(items[i].first);
        pair->addWidget(label);
        pair->addWidget(value);
        // Stretch 1 for each pair against 0 for the dividers makes the pairs share the remaining
        // width equally.
        row->addLayout(pair, 1);
        // A divider follows each pair but the last: three items get two dividers.
        if (i + 1 < items.size()) {
            auto* divider = new QWidget;
            divider->setFixedSize(1, 20);
            divider->setAutoFillBackground(true);
            QPalette palette = divider->palette();
            palette.setColor(QPalette::Window, colors.dividerGray);
            divider->setPalette(palette);
            row->addWidget(divider, 0, Qt::AlignVCenter);
        }
    }
}

// Stops at the shorter of the two lists: with three pairs and two new values the third pair keeps
// its old value, and surplus values are ignored.
void StatCardView::setValues(const std::vector<QString>& values) {
    for (std::size_t i = 0; i < values.size() && i < values_.size(); ++i) {
        values_[i]->setText(values[i]);
        // the name a reader hears follows the value
        values_[i]->setAccessibleName(labels_[i] + QStringLiteral(" ") + values[i]);
    }
}

// An index out of range, negative ones included, gives a null QString.
QString StatCardView::valueText(int index) const {
    return index >= 0 && index < int(values_.size()) ? values_[std::size_t(index)]->text() : QString();
}

}  // namespace erp_module
