/*
 * Small rows of text, images or both, each put together in its constructor. The two tappable ones
 * lay out their content on an inner widget and hand it to tapArea, which fills the outer widget
 * with a gesture detector. The horizontal size policies keep them all from being stretched beyond
 * their content.
 */
#include "core_module/src/ui/widget/labels.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>

namespace core_module {

namespace {
// A tap area without the double-tap guard, as plain ink areas have none.
zu_devora_zar::SingleGestureDetector* tapArea(QWidget* owner, QWidget* content, std::function<void()> onTap) {
    auto* area = new zu_devora_zar::SingleGestureDetector;
    area->setThrottle(false);
    area->setChild(content);
    area->setOnTap(std::move(onTap));
    // The owner must not have a layout yet, since Qt refuses a second one. That is why callers
    // arrange their content on a separate widget.
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return area;
}
}  // namespace

IconsLabel::IconsLabel(QString icon, QString label, Params params, QWidget* parent) : QWidget(parent) {
    auto* row = new QWidget;
    auto* layout = rowLayout(row, {}, 8);
    // The icon takes its tint from iconColor alone; a style given for the label does not change
    // it.
    layout->addWidget(new AssetImage(std::move(icon), {params.iconSize, params.iconSize}, params.iconColor));
    const TextStyle style =
        params.style.value_or(R::style().bodyMedium.withColor(R::colorThemeExtension().colors->theme));
    layout->addWidget(new TextView(std::move(label), style));
    tapArea(this, row, std::move(params.onTap));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

TextWithTrailingImage::TextWithTrailingImage(QString text, QWidget* trailing, int maxWidth, QWidget* parent)
    : QWidget(parent), text_(new TextView(std::move(text), R::style().bodyMedium)) {
    text_->setMaxLines(1);
    text_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* layout = rowLayout(this, {}, 8);
    // The text has the only stretch, so it takes the width left beside the trailing widget, which
    // may be null.
    layout->addWidget(text_, 1);
    if (trailing) layout->addWidget(trailing);
    // This caps the row below its natural width as well: content that wants 150 gets at most 100
    // when maxWidth is 100.
    setMaximumWidth(maxWidth);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

PrimaryTitleText::PrimaryTitleText(QString text, bool isRequired, bool isBold, QWidget* parent)
    : QWidget(parent) {
    auto* layout = rowLayout(this, {}, 2);
    const TextStyle base = R::style().bodyMedium.withColor(R::color().text1);
    layout->addWidget(new TextView(std::move(text), isBold ? base.bold() : base.withWeight(400)));
    if (isRequired) {
        // star_ is set only here and stays null for an optional field.
        star_ = new AssetImage(QStringLiteral("images/ic_red_star.png"), {6, 6});
        layout->addWidget(star_, 0, Qt::AlignTop);
    }
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

PavuActionIcon::PavuActionIcon(QString icon, Params params, QWidget* parent) : QWidget(parent) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    // The padding lies inside the tapped box, so taps on it count: by default 24 plus 4 on each
    // side makes 32 by 32.
    layout->setContentsMargins(params.padding, params.padding, params.padding, params.padding);
    layout->addWidget(new AssetImage(std::move(icon), {params.width, params.height}, params.color));
    tapArea(this, box, std::move(params.onTap));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

}  // namespace core_module
