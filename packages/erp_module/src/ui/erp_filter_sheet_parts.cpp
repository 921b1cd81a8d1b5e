/*
 * Shows a filter sheet in a modal bottom sheet and supplies the pieces its rows are built from.
 * The sheet and its two footer actions are made together, so the footer drives the sheet without
 * knowing its type. Changes caused by a chip are posted to the event loop rather than run inside
 * the tap.
 */
#include "erp_module/src/ui/erp_filter_sheet_parts.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/bottom_sheet_footer.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QColor>
#include <QMetaObject>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

QCoro::Task<> showErpFilterSheetOf(std::function<std::pair<QWidget*, ErpFilterSheetActions>()> make) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Without a navigator the task completes at once and make is never called.
    if (!navigator) co_return;
    auto shown = navigator->showModalBottomSheet(
        [make] {
            auto [sheet, actions] = make();
            // The footer's cancel button carries the Reset text and runs reset, while confirm goes
            // to the sheet's own confirm.
            auto* footer = new BottomSheetFooter({.cancelText = erp_module::ErpTexts().reset(),
                                                  .onConfirm = std::move(actions.confirm),
                                                  .onCancel = std::move(actions.reset)});
            return new core_module::BottomSheetBox(sheet, erp_module::ErpTexts().filter(), footer);
        },
        QColor(Qt::transparent), std::nullopt, true, true, true);
    co_await std::move(shown);
}

ErpFilterSelectorRow erpFilterSelectorRow(core_module::PavuInputSelector::Params params,
                                          const QString& accessibleName) {
    // Copied before params is moved from, since the wrapping detector needs the same handler as
    // the field.
    const auto onTap = params.onTap;
    auto* field = new core_module::PavuInputSelector(std::move(params));
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(field);
    tap->setOnTap(onTap);
    tap->setAccessibleName(accessibleName);
    tap->setMinimumHeight(core_module::kMinTouchTarget);
    return {tap, field};
}

QVBoxLayout* erpFilterSheetBody(QWidget* sheet, int spacing) {
    auto* outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width; it scrolls once its rows need more height than
    // there is.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(16, 8, 16, 8);
    body->setSpacing(spacing);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    return body;
}

void erpAfterChipTap(QObject* context, std::function<void()> change) {
    if (!context) return;
    // Queued even on the same thread, so the chip's handler returns before change can redraw or
    // replace chips. Qt drops the posted call if context is destroyed first.
    QMetaObject::invokeMethod(context, std::move(change), Qt::QueuedConnection);
}

}  // namespace erp_module
