/*
 * Builds the whole row once, in the constructor: a white card with the two texts, wrapped in a tap
 * area that fills the widget. The employee stays in the row, so a caller can ask which one it
 * stands for.
 */
#include "pos_module/src/screen/sales_person_select/sales_person_item_view.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/gesture/named_tap_area.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>

namespace pos_module {

SalesPersonItemView::SalesPersonItemView(data_module::EmployeeEntity employee, std::function<void()> onTap,
                                         QWidget* parent)
    : QWidget(parent), employee_(std::move(employee)) {
    // Read from employee_, because the parameter was moved from in the initializer list and its
    // strings can no longer be relied on.
    const QString number = QString::fromStdString(employee_.number);
    const QString name = QString::fromStdString(employee_.name);
    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("salesPersonCard"), 8);
    auto* row = core_module::rowLayout(card, {16, 14, 16, 14}, 12);
    row->addWidget(new core_module::TextView(number, core_module::R::style().bodyMedium));
    name_ = new core_module::TextView(name, core_module::R::style().bodyMedium);
    name_->setMaxLines(kNameMaxLines);
    name_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(name_, 1);

    // The tap area is named after both texts, as in "12 Ann"; without a number it is just "Ann",
    // with no leading space.
    auto* tap = core_module::namedTapArea(card, number.isEmpty() ? name : number + QLatin1Char(' ') + name,
                                          std::move(onTap));
    tap_ = tap;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tap);
}

}  // namespace pos_module
