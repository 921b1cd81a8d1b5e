#pragma once

#include "core_module/src/ui/file_picker/entity/pavu_file.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace core_module {

class PavuFilePickerController;

// A source of files. items holds the raw picked items (a path, or a PavuFile for HttpPicker),
// parallel to files.
class AbsFilePicker {
public:
    virtual ~AbsFilePicker() = default;

    PavuFilePickerController* controller = nullptr;
    QVariantList items;
    std::vector<PavuFile> files;

    virtual PavuFileType type() const = 0;
    // Pickers are consulted highest first.
    virtual int priority() const { return 0; }
    virtual QCoro::Task<QStringList> permissions() { co_return QStringList(); }
    // The picked raw items, or nothing when cancelled.
    virtual QCoro::Task<std::optional<QVariantList>> pick() = 0;
    // A new file (id from the controller) for one raw item, or nothing to skip it.
    virtual QCoro::Task<std::optional<PavuFile>> toFile(QVariant item);

    // Permissions, pick, limits, working copies; the files afterwards, or nothing when the pick
    // added nothing. Throws PermissionDeniedException when a permission is refused.
    QCoro::Task<std::optional<std::vector<PavuFile>>> pickFiles();
    void removeFile(const PavuFile& file);
};

}  // namespace core_module
