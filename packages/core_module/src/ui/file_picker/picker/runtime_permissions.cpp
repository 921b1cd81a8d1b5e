/*
 * Asks the registered facility for permissions and turns its per-permission answers into one
 * outcome: a normal return or an exception. A permanent refusal also shows a dialog leading to the
 * settings.
 */
#include "core_module/src/ui/file_picker/picker/runtime_permissions.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"

namespace core_module {

QCoro::Task<> requestPermissions(QStringList permissions) {
    if (permissions.isEmpty()) co_return;
    auto facility = DI::tryGet<RuntimePermissions>();
    if (!facility) co_return;  // a desktop asks for none
    const auto answers = co_await facility->request(permissions);
    bool denied = false;
    bool permanently = false;
    for (const auto& [name, status] : answers) {
        // Anything but granted counts as denied, so permanentlyDenied sets both flags: the dialog
        // is shown first, then the exception is thrown.
        denied = denied || status != PermissionStatus::granted;
        permanently = permanently || status == PermissionStatus::permanentlyDenied;
    }
    if (permanently) {
        const S s = S::current();
        PavuConfirmDialog dialog;
        dialog.title = s.tip();
        dialog.content = s.tip_content_permission();
        dialog.confirmText = s.set_up();
        // The handler captures facility itself because it runs after this coroutine has ended.
        dialog.onConfirm = [facility] { facility->openAppSettings(); };
        // the caller's flow fails now; the dialog stays for the user to act on
        (void)dialog.show();
    }
    if (denied) throw PermissionDeniedException();
}

}  // namespace core_module
