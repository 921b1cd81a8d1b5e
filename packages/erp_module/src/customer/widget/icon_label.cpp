/*
 * Stacks an icon box over a text inside the tap detector it derives from, and settles colours and
 * tap handling once, in the constructor. Nothing here changes them later, so another enabled state
 * needs a new widget.
 */
#include "erp_module/src/customer/widget/icon_label.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"

#include <QVBoxLayout>

namespace erp_module {

// The label and the icon are moved out of params before the body runs, so the body must read
// label_ and icon_ instead.
IconLabel::IconLabel(Params params, QWidget* parent)
    : SingleGestureDetector(parent), label_(std::move(params.label)), icon_(std::move(params.icon)) {
    const auto& colors = core_module::R::color();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(4);
    auto* image = new core_module::AssetImage(icon_, {24, 24});
    box_ = new core_module::PavuCard(image, {.padding = QMargins(8, 8, 8, 8),
                                             .color = params.enabled ? Qt::white : colors.moduleGray,
                                             .borderRadius = 8});
    column->addWidget(box_, 0, Qt::AlignHCenter);
    auto* text = new core_module::TextView(
        label_, core_module::R::style().bodySmall.withColor(params.enabled ? colors.text1 : colors.text2));
    text->setObjectName(QStringLiteral("iconLabelText"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    setChild(content);
    setAccessibleName(label_);
    setInterval(kDefaultInterval);
    setEnabled(params.enabled);
    // a disabled one runs nothing, even when tapped through code
    if (params.enabled && params.onTap) setOnTap(std::move(params.onTap));
}

// Looks the text up by the object name the constructor gave it, so the two names must stay the
// same; without a match the colour is an invalid QColor.
QColor IconLabel::labelColor() const {
    const auto* text = findChild<core_module::TextView*>(QStringLiteral("iconLabelText"));
    return text ? text->style().color : QColor();
}

}  // namespace erp_module
