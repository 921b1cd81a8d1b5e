/*
 * Supplies the pieces that list sheets share: the body, the add button, the icon button and the
 * call that opens a sheet. The widgets are returned without a parent, so the caller has to place
 * them in a layout or otherwise own them.
 */
#include "erp_module/src/ui/whole_list_sheet_parts.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

// Loading wins over rows: rows passed along with loading set are neither shown nor adopted.
// Otherwise each row becomes a child of the scrolled list and is deleted with the returned body.
QWidget* wholeListSheetBody(bool loading, const std::vector<QWidget*>& rows) {
    if (loading) return core_module::loadingBox();
    if (rows.empty())
        return new core_module::ListEmptyView({.text = erp_module::ErpTexts().nothing_to_see_here()});
    auto* scroll = new QScrollArea;
    // Lets the list follow the viewport's width; without it the list would keep its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    for (QWidget* row : rows) column->addWidget(row);
    // Takes the spare height below a short list, so that few rows stay at the top at their own
    // height instead of spreading out.
    column->addStretch(1);
    scroll->setWidget(list);
    return scroll;
}

core_module::TWElevatedButton* wholeListSheetAddButton(std::function<void()> onTap) {
    const QString text = QStringLiteral("+ ") + erp_module::ErpTexts().add();
    auto* button = new core_module::TWElevatedButton(
        new core_module::TextView(text, core_module::R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = std::move(onTap),
         .padding = QMargins(12, 0, 12, 0),
         .height = core_module::kMinTouchTarget});
    button->setAccessibleName(text);
    return button;
}

zu_devora_zar::SingleGestureDetector* wholeListSheetIconButton(const QString& icon, QSizeF iconSize,
                                                               std::optional<QColor> color,
                                                               const QString& name,
                                                               std::function<void()> onTap) {
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    auto* image = new core_module::AssetImage(icon, iconSize, color);
    tap->setChild(image);
    // Has to come after setChild, since an alignment can only be set for a widget already in the
    // layout. It keeps the image at its own size in the centre of the larger square.
    tap->layout()->setAlignment(image, Qt::AlignCenter);
    tap->setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    tap->setAccessibleName(name);
    tap->setOnTap(std::move(onTap));
    return tap;
}

// Without a registered navigator the result is std::nullopt at once and build is never called. The
// caller can pass the result to wholeListSheetResult, which also answers std::nullopt when the
// value can't be converted to the wanted type.
QCoro::Task<std::optional<QVariant>> showWholeListSheet(std::function<QWidget*()> build) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return std::nullopt;
    auto shown = navigator->showModalBottomSheet(std::move(build), QColor(Qt::transparent), std::nullopt,
                                                 true, true, true);
    co_return co_await std::move(shown);
}

}  // namespace erp_module
