/*
 * Sets a caption and a bold value side by side and keeps no strings of its own: the getters and
 * the setter go straight to the two text views.
 */
#include "pos_module/src/ui/cell/title_value_cell.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"

#include <QHBoxLayout>

namespace pos_module {

TitleValueCell::TitleValueCell(QString title, QString value, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    title_ = new core_module::TextView(
        std::move(title), core_module::R::style().bodyMedium.withColor(core_module::R::color().text2));
    value_ = new core_module::TextView(std::move(value), core_module::R::style().bodyMedium.bold());
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(title_);
    // The stretch gives the value the width the caption leaves; right alignment needs that room to
    // bring the text to the cell's edge.
    row->addWidget(value_, 1);
}

void TitleValueCell::setValue(const QString& value) {
    value_->setText(value);
}

QString TitleValueCell::title() const {
    return title_->text();
}

QString TitleValueCell::value() const {
    return value_->text();
}

}  // namespace pos_module
