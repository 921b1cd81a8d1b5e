#pragma once

#include "core_module/src/ui/file_picker/picker/abs_file_picker.h"

namespace core_module {

// Several pictures (jpg, jpeg, png) through the system file dialog.
class AlbumPicker : public AbsFilePicker {
public:
    PavuFileType type() const override { return PavuFileType::image; }
    QCoro::Task<std::optional<QVariantList>> pick() override;
};

// One photo from the camera. A desktop has no camera capture: the pick is cancelled.
class CameraImagePicker : public AbsFilePicker {
public:
    PavuFileType type() const override { return PavuFileType::cameraImage; }
    QCoro::Task<QStringList> permissions() override;
    QCoro::Task<std::optional<QVariantList>> pick() override;
};

// Several files of the allowed extensions through the system file dialog. The POS member picture
// uses one of type image and priority 5 (PosFilePicker).
class FilesPicker : public AbsFilePicker {
public:
    explicit FilesPicker(QStringList allowedExtensions = {QStringLiteral("jpg"), QStringLiteral("pdf")},
                         PavuFileType type = PavuFileType::file, int priority = 0);
    PavuFileType type() const override { return type_; }
    int priority() const override { return priority_; }
    QCoro::Task<std::optional<QVariantList>> pick() override;
    const QStringList& allowedExtensions() const { return allowedExtensions_; }

private:
    QStringList allowedExtensions_;
    PavuFileType type_;
    int priority_;
};

// The POS member picture's source on the desktop.
class PosFilePicker : public FilesPicker {
public:
    PosFilePicker() : FilesPicker({QStringLiteral("jpg"), QStringLiteral("pdf")}, PavuFileType::image, 5) {}
};

// One file of the allowed extensions.
class SingleAlbumPicker : public AbsFilePicker {
public:
    explicit SingleAlbumPicker(QStringList allowedExtensions = {QStringLiteral("jpg"), QStringLiteral("pdf")})
        : allowedExtensions_(std::move(allowedExtensions)) {}
    PavuFileType type() const override { return PavuFileType::file; }
    QCoro::Task<std::optional<QVariantList>> pick() override;

private:
    QStringList allowedExtensions_;
};

// Files already on the server (path = address), given by setInitialFiles; never picks.
class HttpPicker : public AbsFilePicker {
public:
    PavuFileType type() const override { return PavuFileType::all; }
    int priority() const override { return -5; }
    // Throws UnimplementedError.
    QCoro::Task<std::optional<QVariantList>> pick() override;
    QCoro::Task<std::optional<PavuFile>> toFile(QVariant item) override;
};

}  // namespace core_module
