#include "core_module/src/manager/navigator/toast_utils.h"

#include "core_base/generated/l10n/l10n.h"

#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/loading/custom_loading.h"

#include <QPointer>

namespace core_module {

namespace {
// The close function of the overlay now shown.
std::function<void()>& loadingSlot() {
    static std::function<void()> close;
    return close;
}
}  // namespace

void ToastUtils::showMsg(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return;
    showToast(text);
}

void ToastUtils::showLoading(bool clickClose, std::function<void()> onClose) {
    if (loadingSlot()) return;
    auto* spinner = new CustomLoading(40, 1000, 4);
    spinner->setAccessibleName(S::current().loading_t());  // the overlay is read by its content's name
    QPointer<DialogRoute> overlay = new DialogRoute(
        DialogRoute::hostWindow(), spinner, DialogRoute::Placement::center, Qt::transparent, clickClose);
    overlay->setObjectName(QStringLiteral("pavuLoading"));
    auto closing = std::make_shared<bool>(false);  // set while the slot's own close runs
    loadingSlot() = [overlay, closing] {
        *closing = true;
        if (overlay) overlay->pop();
    };
    QObject::connect(overlay, &DialogRoute::finished, overlay, [closing, onClose = std::move(onClose)] {
        if (*closing) return;
        // closed by itself: release the slot, then tell the caller
        if (auto close = std::exchange(loadingSlot(), {})) close();
        if (onClose) onClose();
    });
    overlay->show();
    overlay->raise();
}

void ToastUtils::dismissLoading() {
    if (auto close = std::exchange(loadingSlot(), {})) close();
}

bool ToastUtils::isLoadingShown() {
    return static_cast<bool>(loadingSlot());
}

}  // namespace core_module
