/*
 * Puts a picked photo into the upload folder and answers the file name to save. The picture is
 * first re-encoded as JPEG; that copy is either the result or the input for the captioned picture.
 * If re-encoding fails, both ways continue from the picked file itself. storeVisitPhoto runs the
 * same work on a worker thread.
 */
#include "erp_module/src/visit/service/visit_photo_store.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/ui/file_picker/cache/upload_folders.h"
#include "core_module/src/ui/file_picker/image/watermark.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace erp_module {

namespace {

// Copies the bytes unchanged and keeps the last suffix, so "shop.PNG" is stored with ".PNG". The
// result is the bare name, empty when the file cannot be opened.
QString visitPhotoStoreCopy(const QString& pickedPath) {
    QFile picked(pickedPath);
    if (!picked.open(QIODevice::ReadOnly)) return {};
    const QString suffix = QFileInfo(pickedPath).suffix();
    return core_module::UploadFolders::writeTimedFile(
        core_module::UploadFolders::uploadBaseFolder(), {},
        suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix, picked.readAll());
}

}  // namespace

// Works on QImage, which unlike QPixmap may be used outside the GUI thread.
QString compressImage(const QString& pickedPath) {
    QImageReader reader(pickedPath);
    // Applies the orientation stored in the photo to its pixels; otherwise a rotated camera
    // picture could end up lying on its side in the new JPEG.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) return {};
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", kVisitPhotoJpegQuality)) return {};
    const QString folder = core_module::UploadFolders::uploadBaseFolder();
    const QString name = core_module::UploadFolders::writeTimedFile(folder, {}, QStringLiteral(".jpg"), jpeg);
    // The folder text must already end in a separator, because the name is appended directly.
    return name.isEmpty() ? QString() : folder + name;
}

std::optional<std::string> storeVisitPhotoNow(const QString& pickedPath,
                                              const std::optional<QString>& caption) {
    const QString jpeg = compressImage(pickedPath);
    if (!caption) {
        // compressImage answers a full path but visitPhotoStoreCopy a bare name, so only the
        // former is cut down to its file name.
        const QString name = jpeg.isEmpty() ? visitPhotoStoreCopy(pickedPath) : QFileInfo(jpeg).fileName();
        if (name.isEmpty()) {
            core_module::app_log::warn(QStringLiteral("visit photo not stored: ") + pickedPath);
            return std::nullopt;
        }
        return name.toStdString();
    }
    try {
        const QString name = core_module::writeWatermarkedCopy(jpeg.isEmpty() ? pickedPath : jpeg, *caption);
        if (!jpeg.isEmpty()) QFile::remove(jpeg);  // the captioned copy is the photo
        return name.toStdString();
    } catch (const std::exception& e) {
        // The intermediate JPEG goes on failure too, or it would stay in the upload folder with no
        // sub-task naming it.
        if (!jpeg.isEmpty()) QFile::remove(jpeg);
        core_module::app_log::warn(QStringLiteral("visit photo not captioned: ") +
                                   QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

QCoro::Task<std::optional<std::string>> storeVisitPhoto(QString pickedPath, std::optional<QString> caption) {
    // QtConcurrent::run copies both arguments into its task, so the worker does not depend on this
    // coroutine's variables.
    auto storing = QtConcurrent::run(&storeVisitPhotoNow, pickedPath, caption);
    std::optional<std::string> name = co_await storing;
    co_return name;
}

}  // namespace erp_module
