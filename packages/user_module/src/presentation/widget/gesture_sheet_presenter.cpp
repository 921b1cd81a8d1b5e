#include "user_module/src/presentation/widget/gesture_sheet_presenter.h"

#include "core_module/src/manager/navigator/app_navigator.h"

#include <QWidget>

namespace user_module {

QCoro::Task<std::optional<QString>> showGestureSheet(core_module::AppNavigator& navigator, QWidget* sheet) {
    auto task = navigator.showModalBottomSheet([sheet] { return sheet; }, std::nullopt, std::nullopt,
                                               /*enableDrag=*/false, /*isDismissible=*/false,
                                               /*isScrollControlled=*/false);
    const auto result = co_await std::move(task);
    if (!result || result->typeId() != QMetaType::QString) co_return std::nullopt;
    co_return result->toString();
}

}  // namespace user_module
