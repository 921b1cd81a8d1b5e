/*
 * Supplies the concrete sources behind pickFiles(). The album and file sources share one coroutine
 * that opens a file dialog and waits for its finished signal, and they differ in start folder,
 * extensions and whether several files may be chosen. The camera source ends as a cancelled pick,
 * and HttpPicker only unwraps files that already exist.
 */
#include "core_module/src/ui/file_picker/picker/file_pickers.h"

#include "core_module/src/ui/file_picker/picker/runtime_permissions.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

#include <QCoro/QCoroSignal>

namespace core_module {

namespace {

// Builds a Qt name filter without a description: jpg and pdf become "(*.jpg *.pdf)".
QString dialogFilter(const QStringList& extensions) {
    QStringList patterns;
    for (const auto& ext : extensions) patterns << QStringLiteral("*.") + ext;
    return QStringLiteral("(") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// A dismissed dialog gives an empty list, which must become nullopt because pickFiles() treats
// only that as cancelled.
std::optional<QVariantList> pickedList(const QStringList& paths) {
    if (paths.isEmpty()) return std::nullopt;
    QVariantList list;
    for (const auto& p : paths) list << p;
    return list;
}

QString picturesOrHome() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
}

// The open-file dialog over the active window, opened with open(): the press that asked for it
// returns at once (an accessibility press waits for its handler), and the choice arrives later.
QCoro::Task<QStringList> chosenFiles(QString folder, QString filter, QFileDialog::FileMode mode) {
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow(), {}, folder, filter);
    dialog->setFileMode(mode);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // The dialog is a child of the active window and may be destroyed with it during the wait. The
    // QPointer is null then, and the result is an empty choice.
    if (!dialog) co_return {};
    const QStringList files = result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
    // deleteLater leaves the dialog alive until control is back in the event loop, since this code
    // may be resumed from the dialog's own finished signal.
    dialog->deleteLater();
    co_return files;
}

const QStringList kAlbumExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};

}  // namespace

QCoro::Task<std::optional<QVariantList>> AlbumPicker::pick() {
    auto choosing = chosenFiles(picturesOrHome(), dialogFilter(kAlbumExtensions), QFileDialog::ExistingFiles);
    co_return pickedList(co_await std::move(choosing));
}

// pickFiles() awaits this before pick(), so a refused camera permission throws before the pick is
// tried.
QCoro::Task<QStringList> CameraImagePicker::permissions() {
    co_return QStringList{kCameraPermission};
}

QCoro::Task<std::optional<QVariantList>> CameraImagePicker::pick() {
    co_return std::nullopt;
}

FilesPicker::FilesPicker(QStringList allowedExtensions, PavuFileType type, int priority)
    : allowedExtensions_(std::move(allowedExtensions)), type_(type), priority_(priority) {}

QCoro::Task<std::optional<QVariantList>> FilesPicker::pick() {
    auto choosing =
        chosenFiles(QDir::homePath(), dialogFilter(allowedExtensions_), QFileDialog::ExistingFiles);
    co_return pickedList(co_await std::move(choosing));
}

QCoro::Task<std::optional<QVariantList>> SingleAlbumPicker::pick() {
    auto choosing =
        chosenFiles(picturesOrHome(), dialogFilter(allowedExtensions_), QFileDialog::ExistingFile);
    co_return pickedList(co_await std::move(choosing));
}

QCoro::Task<std::optional<QVariantList>> HttpPicker::pick() {
    throw UnimplementedError("HttpPicker cannot pick");
    // Never reached, but co_return makes this function a coroutine, so the exception is stored in
    // the task and thrown where it is awaited.
    co_return std::nullopt;
}

// The raw item is already a PavuFile, so it keeps its id instead of drawing a new one from the
// controller.
QCoro::Task<std::optional<PavuFile>> HttpPicker::toFile(QVariant item) {
    co_return item.value<PavuFile>();
}

}  // namespace core_module
