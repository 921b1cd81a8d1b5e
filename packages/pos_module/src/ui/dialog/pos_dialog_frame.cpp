/*
 * Lays out the common look of the small dialogs and gives them one way to close. A derived dialog
 * fills the body layout in its constructor and usually ends it with a button row; the header's
 * close control and the dialogs' buttons lead to closeThen, which pops the dialog with an optional
 * result. The free functions build the matching buttons, warning picture and message, which get
 * their parent when they are added to a layout.
 */
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/pop_root_dialog.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {

PosDialogFrame::PosDialogFrame(Params params, QWidget* parent) : BasePageState(parent) {
    // the dialog layer gives its content the whole window: the box is centred on it
    box_ = new QWidget;
    core_module::styleWhiteCard(*box_, QStringLiteral("posDialogBox"), 8);
    box_->setFixedWidth(params.width);
    auto* surface = new QVBoxLayout(this);
    surface->setContentsMargins(0, 0, 0, 0);
    // Equal stretches above and below centre the box vertically, while its height follows its
    // content.
    surface->addStretch(1);
    surface->addWidget(box_, 0, Qt::AlignHCenter);
    surface->addStretch(1);
    auto* column = core_module::columnLayout(box_, {}, 0);
    header_ = new core_module::CommonDialogHeader(
        params.title, {.onClose = [this] { closeThen(std::nullopt); }, .showClose = params.showClose});
    header_->nameCloseByTitle();  // the frames' feet often close too
    column->addWidget(header_);
    // Has no widget of its own; once nested in the box's column, whatever is added to it becomes a
    // child of the box.
    body_ = core_module::columnLayout(nullptr, {24, 16, 24, 24}, 12);
    column->addLayout(body_);
}

QWidget* PosDialogFrame::closeButton() const {
    return header_->closeButton();
}

// Both arguments are taken by value, so the callback lives in this call and can still run after
// the dialog and the tapped button are gone. For the same reason a callback must not count on the
// dialog still existing.
void PosDialogFrame::closeThen(std::optional<QVariant> result, std::function<void()> then) {
    // the pop may end this widget: nothing of it is read afterwards
    core_module::popRootDialog(this, std::move(result));
    if (then) then();
}

// Appends to the body, so call it after the other content has been added.
void PosDialogFrame::addButtonRow(const std::vector<QWidget*>& buttons) {
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    // Equal stretch shares the width: at the default 480 the body is 480 - 48 = 432 wide, so two
    // buttons get (432 - 16) / 2 = 208 each.
    for (auto* button : buttons) row->addWidget(button, 1);
    body_->addSpacing(8);
    body_->addLayout(row);
}

QWidget* makePosDialogOutlineButton(const QString& text, std::function<void()> onTap,
                                    std::optional<QColor> color) {
    // Without a colour the label uses text1, while the border receives the empty option and the
    // button picks its own default.
    auto* button = new core_module::TWOutlineButton(
        new core_module::TextView(text, core_module::R::style().bodyMedium.withColor(
                                            color.value_or(core_module::R::color().text1))),
        {.onTap = std::move(onTap), .height = 40, .borderColor = color});
    button->setAccessibleName(text);
    return button;
}

QWidget* makePosDialogFilledButton(const QString& text, std::function<void()> onTap,
                                   std::optional<QColor> color) {
    // The label is white whatever the fill, so a colour passed here must contrast with white.
    auto* button = new core_module::TWElevatedButton(
        new core_module::TextView(text, core_module::R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = std::move(onTap), .height = 40, .color = color});
    button->setAccessibleName(text);
    return button;
}

QWidget* makePosDialogWarning() {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 8, 0, 0);
    auto* icon = new CellIcon(QStringLiteral("images/warning.svg"), QSizeF(48, 48));
    // The name is the same in each dialog that uses the picture, so look it up from the dialog and
    // not from the application.
    icon->setObjectName(QStringLiteral("warning"));
    row->addWidget(icon, 0, Qt::AlignHCenter);
    return holder;
}

QWidget* makePosDialogMessage(const QString& text) {
    auto* message = new core_module::TextView(
        text, core_module::R::style().bodyLarge.withColor(core_module::R::color().text1));
    message->setObjectName(QStringLiteral("message"));
    // Centres the text within the label, which itself takes the full width of the body.
    message->setAlignment(Qt::AlignHCenter);
    return message;
}

}  // namespace pos_module
