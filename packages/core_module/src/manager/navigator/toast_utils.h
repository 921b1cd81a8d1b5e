#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace core_module {

// Short messages and the one loading overlay of the application.
class ToastUtils {
public:
    // Nothing for no text or an empty text.
    static void showMsg(const std::optional<QString>& text);
    // Shows the overlay unless one is shown already (nested callers share it). With clickClose a
    // tap closes it, and then onClose runs.
    static void showLoading(bool clickClose = false, std::function<void()> onClose = {});
    // Closes the overlay, whoever opened it.
    static void dismissLoading();
    static bool isLoadingShown();
};

}  // namespace core_module
