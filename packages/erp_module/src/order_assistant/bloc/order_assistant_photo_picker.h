#pragma once

#include "core_module/src/ui/file_picker/picker/abs_file_picker.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace erp_module {

// The photo of an order, one file through the system's dialog: chat screenshots (PNG), photos
// (JPEG, WebP) and scans (PDF). A new choice takes the place of the photo before it, so the
// one-photo field never refuses a second pick.
class OrderAssistantPhotoPicker : public core_module::AbsFilePicker {
public:
    static inline const QStringList kExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                                QStringLiteral("png"), QStringLiteral("webp"),
                                                QStringLiteral("pdf")};
    // The chosen path, empty when dismissed; none: the system's file dialog.
    using Choose = std::function<QString(const QStringList& extensions)>;

    explicit OrderAssistantPhotoPicker(Choose choose = {});

    core_module::PavuFileType type() const override { return core_module::PavuFileType::image; }
    // before the shared album, which picks several
    int priority() const override { return 5; }
    QCoro::Task<std::optional<QVariantList>> pick() override;

private:
    Choose choose_;
};

}  // namespace erp_module
