/*
 * Runs one pick from start to finish: permissions, the source's own pick(), the field's file
 * limit, then a size check and a working copy for each item. Subclasses supply pick() and may
 * replace toFile(), while the owning controller gives ids, limits and the folder, so controller
 * must be set before a pick. What passes is appended to items and files, which share their
 * indexes.
 */
#include "core_module/src/ui/file_picker/picker/abs_file_picker.h"

#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace core_module {

QCoro::Task<std::optional<PavuFile>> AbsFilePicker::toFile(QVariant item) {
    co_return PavuFile{controller->nextId(), item.toString(), std::nullopt};
}

QCoro::Task<std::optional<std::vector<PavuFile>>> AbsFilePicker::pickFiles() {
    auto* owner = controller;
    const QStringList needed = co_await permissions();
    co_await owner->requestPermissions(needed);
    const auto picked = co_await pick();
    // A cancelled pick counts as 0 here. The limit refuses the whole selection, not just the
    // surplus: with a maximum of 6 and 4 files present, picking 3 gives 7 and adds none, while
    // picking 2 is accepted.
    const auto pickedCount = picked ? static_cast<int>(picked->size()) : 0;
    // also for a maximum of 1: an avatar field takes one file, whatever the dialog allowed
    if (owner->maxCount() < static_cast<int>(owner->files().size()) + pickedCount) {
        showToast(PavuFilePickerController::kExceededText);
        co_return std::nullopt;
    }
    const QString folder = owner->workingFolder();
    if (!picked) co_return std::nullopt;
    for (const auto& item : *picked) {
        const auto file = co_await toFile(item);
        if (!file) continue;
        const QFileInfo source(file->path);
        if (source.size() > owner->maxFileBytes()) {
            showToast(QStringLiteral("The file is larger than %1 MB: %2")
                          .arg(owner->maxFileBytes() / (1024 * 1024))
                          .arg(file->displayName()));
            continue;
        }
        // QFile::copy does not overwrite, so the id prefix keeps equal names apart: id 3 and a.jpg
        // give 3_a.jpg.
        const QString copy =
            QDir(folder).filePath(QString::number(file->id) + QLatin1Char('_') + file->displayName());
        if (!QFile::copy(file->path, copy)) {
            showToast(QStringLiteral("The file cannot be read: %1").arg(file->displayName()));
            continue;
        }
        files.push_back(PavuFile{file->id, copy, file->displayName()});
        items.push_back(item);
    }
    // a copy: GCC 12 moves from a member named in co_return
    co_return std::vector<PavuFile>(files);
}

void AbsFilePicker::removeFile(const PavuFile& file) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].id != file.id) continue;
        // Uses the same index for both lists, and must run before the erase below changes the size
        // of files.
        if (static_cast<qsizetype>(i) < items.size()) items.removeAt(static_cast<qsizetype>(i));
        files.erase(files.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

}  // namespace core_module
