#include "core_module/src/helper/share/receipt_share_files.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>

#include <stdexcept>

namespace core_module {

namespace {

// Qt maps PNG quality q to zlib level (100 - q) * 9 / 91: 35 gives level 6.
constexpr int kPngQuality = 35;

void removeShareFolderAtExit() {
    QDir(receiptShareFolder()).removeRecursively();
}

void registerShareFolderCleanup() {
    static const bool registered = [] {
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, &removeShareFolderAtExit);
        return true;
    }();
    (void)registered;
}

}  // namespace

QString pdfFileName(const std::optional<QString>& text) {
    static const QRegularExpression kForbidden(QStringLiteral("[\\\\/:*?\"<>|\\x{0000}-\\x{001F}]+"));
    static const QRegularExpression kUnderscores(QStringLiteral("_+"));
    QString name = text.value_or(QString()).trimmed();
    if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) name.chop(4);
    name.replace(kForbidden, QStringLiteral("_"));
    name = name.trimmed();
    name.replace(kUnderscores, QStringLiteral("_"));
    while (name.startsWith(QLatin1Char('_'))) name.remove(0, 1);
    while (name.endsWith(QLatin1Char('_'))) name.chop(1);
    if (name.isEmpty()) name = QStringLiteral("receipt");
    return name + QStringLiteral(".pdf");
}

QString pngFileName(const std::optional<QString>& text) {
    QString name = pdfFileName(text);
    name.chop(4);
    return name + QStringLiteral(".png");
}

QString pngPageFileName(const QString& pngName, int page, int pageCount) {
    if (pageCount == 1) return pngName;
    const auto dot = pngName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? pngName.left(dot) : pngName;
    const QString extension = dot > 0 ? pngName.mid(dot) : QStringLiteral(".png");
    return base + QLatin1Char('-') + QString::number(page) + extension;
}

QString uniqueFile(const QString& folder, const QString& fileName) {
    const auto dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    const QDir dir(folder);
    QString path = dir.filePath(fileName);
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + extension);
    return path;
}

QByteArray flattenImageOnWhite(const QImage& image) {
    QImage flat(image.size(), QImage::Format_ARGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(kPngQuality);
    writer.write(flat);
    return out;
}

QByteArray flattenPngOnWhite(const QByteArray& png) {
    const QImage decoded = QImage::fromData(png);
    if (decoded.isNull()) return png;
    return flattenImageOnWhite(decoded);
}

QString receiptShareFolder() {
    return QDir(QDir::tempPath()).filePath(QStringLiteral("pavupos_receipt_share"));
}

bool clearReceiptShareFolder() {
    registerShareFolderCleanup();
    QDir folder(receiptShareFolder());
    if (folder.exists() && !folder.removeRecursively()) return false;
    if (!QDir().mkpath(folder.path())) return false;
    // Only this user may read the customers' details in it.
    return QFile::setPermissions(folder.path(),
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

std::optional<QString> writeReceiptFile(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("Cannot create the folder of ") + path;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString() + QStringLiteral(": ") + path;
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString() + QStringLiteral(": ") + path;
    return std::nullopt;
}

QString writeSharePdf(const QByteArray& pdf, const std::optional<QString>& name) {
    if (!QDir(receiptShareFolder()).exists()) clearReceiptShareFolder();
    const QString path = uniqueFile(receiptShareFolder(), pdfFileName(name));
    if (auto error = writeReceiptFile(path, pdf)) throw std::runtime_error(error->toStdString());
    return path;
}

}  // namespace core_module
