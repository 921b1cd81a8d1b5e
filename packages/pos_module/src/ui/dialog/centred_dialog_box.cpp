/*
 * Builds the white box of a dialog on a given surface and returns it with the column to which the
 * caller adds its content, below the header and divider. The box becomes the surface's child, so
 * the surface must not have a layout of its own yet.
 */
#include "pos_module/src/ui/dialog/centred_dialog_box.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/common_dialog_header.h"

#include <QFrame>
#include <QVBoxLayout>

namespace pos_module {

CentredDialogBox centredDialogBox(QWidget* surface, const QString& objectName, const QString& title) {
    auto* box = new QWidget;
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 8px; }").arg(objectName));
    // Equal stretches above and below centre the box vertically.
    auto* centring = new QVBoxLayout(surface);
    centring->addStretch(1);
    centring->addWidget(box, 0, Qt::AlignHCenter);
    centring->addStretch(1);

    auto* column = new QVBoxLayout(box);
    column->setSpacing(0);
    auto* header = new core_module::CommonDialogHeader(
        title, {.onClose = [] {
            // Without a registered navigator the close does nothing.
            if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
                navigator->pop(std::nullopt, true);
        }});
    header->nameCloseByTitle();
    column->addWidget(header);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #EBEEF5;"));
    column->addWidget(divider);
    return {box, column};
}

}  // namespace pos_module
