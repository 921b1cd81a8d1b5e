/*
 * When a callback is given no dialog opens, and the coroutine finishes as soon as the callback has
 * returned.
 */
#include "pos_module/src/screen/dashboard/start_notice.h"

#include "pos_module/src/ui/dialog/custom_common_dialog.h"

namespace pos_module {

QCoro::Task<> tellAtStart(QString text, std::function<void(QString)> show) {
    if (show) {
        show(text);
        co_return;
    }
    auto opening = CustomCommonDialog::open({.content = text});
    co_await std::move(opening);
}

}  // namespace pos_module
