#include "core_module/src/ui/file_picker/picker/file_pickers.h"

#include "core_module/src/ui/file_picker/picker/runtime_permissions.h"

#include <QFileDialog>

namespace core_module {

namespace {

QString dialogFilter(const QStringList& extensions) {
    QStringList patterns;
    for (const auto& ext : extensions) patterns << QStringLiteral("*.") + ext;
    return QStringLiteral("(") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

std::optional<QVariantList> pickedList(const QStringList& paths) {
    if (paths.isEmpty()) return std::nullopt;
    QVariantList list;
    for (const auto& p : paths) list << p;
    return list;
}

const QStringList kAlbumExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};

}  // namespace

QCoro::Task<std::optional<QVariantList>> AlbumPicker::pick() {
    co_return pickedList(QFileDialog::getOpenFileNames(nullptr, {}, {}, dialogFilter(kAlbumExtensions)));
}

QCoro::Task<QStringList> CameraImagePicker::permissions() {
    co_return QStringList{kCameraPermission};
}

QCoro::Task<std::optional<QVariantList>> CameraImagePicker::pick() {
    co_return std::nullopt;
}

FilesPicker::FilesPicker(QStringList allowedExtensions, PavuFileType type, int priority)
    : allowedExtensions_(std::move(allowedExtensions)), type_(type), priority_(priority) {}

QCoro::Task<std::optional<QVariantList>> FilesPicker::pick() {
    co_return pickedList(QFileDialog::getOpenFileNames(nullptr, {}, {}, dialogFilter(allowedExtensions_)));
}

QCoro::Task<std::optional<QVariantList>> SingleAlbumPicker::pick() {
    const QString path = QFileDialog::getOpenFileName(nullptr, {}, {}, dialogFilter(allowedExtensions_));
    co_return pickedList(path.isEmpty() ? QStringList() : QStringList{path});
}

QCoro::Task<std::optional<QVariantList>> HttpPicker::pick() {
    throw UnimplementedError("HttpPicker cannot pick");
    co_return std::nullopt;
}

QCoro::Task<std::optional<PavuFile>> HttpPicker::toFile(QVariant item) {
    co_return item.value<PavuFile>();
}

}  // namespace core_module
