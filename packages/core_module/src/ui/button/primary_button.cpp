/*
 * Sets up a text button, a close button and a back button. The first two pass their look to
 * ButtonBox, fill its row and then set the tap action; the back button is a plain widget around
 * its own gesture detector and pops the current route.
 */
#include "core_module/src/ui/button/primary_button.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"

#include <QHBoxLayout>

namespace core_module {

namespace {
QColor fillOf(PrimaryButton::Style style, const std::optional<QColor>& color) {
    if (style == PrimaryButton::Style::outline)
        return R::color().backgroundWhite;  // a given colour is ignored
    return color.value_or(R::colorThemeExtension().colors->theme);
}

std::optional<BoxBorder> borderOf(PrimaryButton::Style style) {
    if (style == PrimaryButton::Style::outline) return BoxBorder{R::color().moduleGray, 1};
    return std::nullopt;
}
}  // namespace

PrimaryButton::PrimaryButton(QString text, Style style, Params params, QWidget* parent)
    : ButtonBox(fillOf(style, params.color), borderOf(style),
                params.borderRadius.value_or(R::radius().radius6), params.padding.value_or(R::padding().h16),
                std::nullopt, params.height, true, parent) {
    const QColor textColor = style == Style::full ? R::color().whiteText : R::color().text1;
    auto* label = new TextView(std::move(text), R::style().bodyMedium.withColor(textColor));
    // The height is fixed, so a long text must not wrap onto a second line.
    label->setMaxLines(1);
    row()->addWidget(label);
    // With an empty onTap the button keeps the arrow cursor and is no Tab stop.
    setTapAction(std::move(params.onTap));
}

// The 18 wide icon sits in a box of kMinTouchTarget (40) each way, so the drawn box is itself
// large enough for a finger and needs no growTapArea().
AppCloseButton::AppCloseButton(std::function<void()> onTap, std::optional<QColor> color, QWidget* parent)
    : ButtonBox(color.value_or(R::color().backgroundWhite), std::nullopt, R::radius().radius4, std::nullopt,
                kMinTouchTarget, kMinTouchTarget, true, parent) {
    row()->addWidget(new AssetImage(QStringLiteral("images/xthin.svg"), {18, 18}));
    setTapAction(std::move(onTap));
}

CustomNavButton::CustomNavButton(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* detector = new zu_devora_zar::SingleGestureDetector;
    detector->setThrottle(false);
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    // The left margin lies inside the detector's child rather than in the outer layout, so the
    // strip before the icon belongs to the tap area.
    row->setContentsMargins(16, 0, 0, 0);
    row->addWidget(new AssetImage(QStringLiteral("images/back.svg"), {20, 20}), 0,
                   Qt::AlignLeft | Qt::AlignVCenter);
    detector->setChild(content);
    detector->setOnTap([this] { RouteHost::pop(this); });
    layout->addWidget(detector, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Maximum makes the size hint the upper limit for the width, so the button takes no spare room
    // from its neighbours in a row.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

}  // namespace core_module
