/*
 * Holds the value types that describe picked files and the helpers that read meaning out of a
 * path. Whether a file counts as a picture is decided by its name alone, through lastPathSegment()
 * and the MIME database; the content is never opened.
 */
#include "core_module/src/ui/file_picker/entity/pavu_file.h"

#include <QMimeDatabase>
#include <QStringList>

namespace core_module {

QString PavuFileType::toString() const {
    QStringList names;
    if (flags & 1) names << QStringLiteral("file");
    if (flags & 2) names << QStringLiteral("image");
    if (flags & 4) names << QStringLiteral("camera_image");
    return QStringLiteral("FileType(") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString PavuFileMode::toString() const {
    if (value == 0) return QStringLiteral("PavuImageMode.network");
    if (value == 1) return QStringLiteral("PavuImageMode.offline");
    return QStringLiteral("PavuImageMode.unknown");
}

QString PavuFile::toString() const {
    return QStringLiteral("PavuFile{id: %1, path: %2}").arg(id).arg(path);
}

// Also strips folders from an explicit name, so "x/b.png" shows as "b.png".
QString PavuFile::displayName() const {
    return lastPathSegment(name.value_or(path));
}

namespace {
std::string notUploadedText(const std::vector<PavuFile>& files) {
    QString text = QStringLiteral("ImageNotUploaded: ");
    for (const auto& f : files) text += f.toString() + QStringLiteral("  ");
    return text.toStdString();
}
}  // namespace

// The base class is initialised before files_, so the message is built from the list before the
// list is moved away.
ImageNotUploaded::ImageNotUploaded(std::vector<PavuFile> files)
    : std::runtime_error(notUploadedText(files)), files_(std::move(files)) {}

bool isRemotePath(const QString& path) {
    return path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"));
}

QString mimeTypeOf(const QString& path) {
    static const QMimeDatabase db;
    QString name = path;
    // Turns "a.png?w=20" into "a.png", which the lookup by extension needs. Local paths are left
    // alone, since "?" can be part of a file name there.
    if (isRemotePath(name)) name = name.section(QLatin1Char('?'), 0, 0);
    const auto types = db.mimeTypesForFileName(lastPathSegment(name));
    return types.isEmpty() ? QString() : types.first().name();
}

bool isImagePath(const QString& path) {
    return mimeTypeOf(path).startsWith(QLatin1String("image/"));
}

QString lastPathSegment(const QString& path) {
    // lastIndexOf() gives -1 when nothing is found, so a bare name is returned whole from position
    // 0, and a path ending in a separator gives an empty string.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

}  // namespace core_module
