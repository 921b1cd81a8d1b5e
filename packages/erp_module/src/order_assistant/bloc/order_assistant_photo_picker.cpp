/*
 * Lets the user choose one file and returns its path, after taking the photos held so far out of
 * the controller. The dialog can be replaced by a function given to the constructor.
 */
#include "erp_module/src/order_assistant/bloc/order_assistant_photo_picker.h"

#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"

#include <QFileDialog>

namespace erp_module {

namespace {

QString orderAssistantChooseFile(const QStringList& extensions) {
    QStringList patterns;
    for (const auto& extension : extensions) patterns << QStringLiteral("*.") + extension;
    // The filter reads "(*.jpg *.jpeg *.png *.webp *.pdf)" for kExtensions. The call blocks until
    // the dialog closes.
    return QFileDialog::getOpenFileName(
        nullptr, {}, {}, QStringLiteral("(") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
}

}  // namespace

OrderAssistantPhotoPicker::OrderAssistantPhotoPicker(Choose choose)
    : choose_(choose ? std::move(choose) : Choose(&orderAssistantChooseFile)) {}

QCoro::Task<std::optional<QVariantList>> OrderAssistantPhotoPicker::pick() {
    const QString path = choose_(kExtensions);
    // A dismissed dialog returns before anything is removed, so the photo shown so far stays.
    if (path.isEmpty()) co_return std::nullopt;
    // the field holds one photo: the one shown so far gives way (its address stays valid)
    if (controller)
        for (const auto& file : controller->files()) controller->removeFile(file);
    co_return QVariantList{path};
}

}  // namespace erp_module
