#pragma once

// Where a picked visit photo is kept until it is uploaded after the visit: the upload folder of the
// application data folder, under a plain file name that the sub-task saves.

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <string>

namespace erp_module {

inline constexpr int kVisitPhotoJpegQuality = 85;

// The picked picture re-encoded as JPEG into the upload folder ("<milliseconds>.jpg"): the full
// path, or empty when it is no picture or cannot be written.
QString compressImage(const QString& pickedPath);

// Stores the picked photo off the UI thread and answers its name in the upload folder: with a
// caption the captioned PNG "-watermark-<milliseconds>.png" (the JPEG step's copy is removed),
// without one the JPEG copy, or a copy of the picked file when it could not be re-encoded.
// Nothing when no picture could be stored (logged).
QCoro::Task<std::optional<std::string>> storeVisitPhoto(QString pickedPath, std::optional<QString> caption);
// The same on the calling thread.
std::optional<std::string> storeVisitPhotoNow(const QString& pickedPath,
                                              const std::optional<QString>& caption);

}  // namespace erp_module
