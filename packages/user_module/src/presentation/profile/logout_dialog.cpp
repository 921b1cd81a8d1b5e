/*
 * Builds the logout question in one pass in the constructor and leaves the rest to the tap
 * handlers. All three controls end in closeDialog(), which asks the navigator to pop the dialog
 * instead of closing the widget itself. Confirm also runs the callback given at construction, and
 * the order of copy, close and call matters there because popping can destroy the object that
 * holds the callback.
 */
#include "user_module/src/presentation/profile/logout_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "user_module/generated/l10n/user_texts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace user_module {

LogoutDialog::LogoutDialog(std::function<void()> onConfirm, QWidget* parent)
    : QWidget(parent), onConfirm_(std::move(onConfirm)) {
    const auto s = user_module::UserTexts::current();
    const auto& style = core_module::R::style();
    // the dialog layer gives its content the whole window: the box sits centred on it
    auto* surface = new QVBoxLayout(this);
    surface->setContentsMargins(0, 0, 0, 0);
    auto* box = new QWidget;
    core_module::styleWhiteCard(*box, QStringLiteral("logoutDialog"), 8);
    box->setFixedWidth(kWidth);
    surface->addWidget(box, 0, Qt::AlignCenter);

    auto* column = core_module::columnLayout(box, {}, 0);
    auto* header =
        new core_module::CommonDialogHeader(s.information_t(), {.onClose = [this] { closeDialog(); }});
    close_ = header->closeButton();
    column->addWidget(header);

    // This layout has no parent widget yet. What is added to it gets box as its parent only when
    // column takes the layout in at the end.
    auto* body = core_module::columnLayout(nullptr, {24, 24, 24, 24}, 16);
    body->addWidget(new core_module::AssetImage(QStringLiteral("images/warning.svg"), QSizeF(48, 48)), 0,
                    Qt::AlignHCenter);
    auto* question = new core_module::TextView(
        s.are_you_sure_you_want_to_logout_and_return_to_the_login_page(), style.bodyMedium);
    question->setObjectName(QStringLiteral("logoutQuestion"));
    body->addWidget(question);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    const auto cancelText = s.cancel_t();
    auto* cancel = new core_module::TWOutlineButton(
        new core_module::TextView(cancelText, style.bodyMedium),
        {.onTap = [this] { closeDialog(); }, .height = core_module::kMinTouchTarget});
    // The label is a child widget of the button, so the button is given its accessible name
    // separately.
    cancel->setAccessibleName(cancelText);
    cancel_ = cancel;
    const auto confirmText = s.confirm_t();
    auto* confirm = new core_module::TWElevatedButton(
        new core_module::TextView(confirmText, style.bodyMedium.withColor(Qt::white)),
        {.onTap =
             [this] {
                 // A copy on the stack outlives this dialog. After closeDialog() neither
                 // onConfirm_ nor any other member may be touched.
                 auto onConfirm = onConfirm_;
                 closeDialog();
                 // the dialog may be gone now
                 if (onConfirm) onConfirm();
             },
         .height = core_module::kMinTouchTarget});
    confirm->setAccessibleName(confirmText);
    confirm_ = confirm;
    buttons->addWidget(cancel, 1);
    // Equal stretch factors share the row evenly: 426 less 48 of margins and 12 of spacing leaves
    // 366, about 183 for each button.
    buttons->addWidget(confirm, 1);
    body->addLayout(buttons);
    column->addLayout(body);
}

// Without a registered navigator this does nothing, yet Confirm still goes on to run its callback.
// The nullopt means the dialog closes without a result.
void LogoutDialog::closeDialog() {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->pop(std::nullopt, true);
}

}  // namespace user_module
