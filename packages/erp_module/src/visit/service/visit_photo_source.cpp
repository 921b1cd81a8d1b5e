/*
 * Gets one picture path for the visit's photo grids, from the camera or from a file pick. Both
 * ways first await a permission request, then a picker, and reduce the picker's list to its first
 * path. visitPhotoSource decides which implementation the callers get.
 */
#include "erp_module/src/visit/service/visit_photo_source.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/picker/runtime_permissions.h"

#include <QStringList>

namespace erp_module {

namespace {

const QStringList kVisitPhotoExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
const QString kVisitPhotoStoragePermission = QStringLiteral("storage");

// The permission is taken by value so that the coroutine keeps its own copy while suspended. Only
// a denial is swallowed; another exception passes through the co_await to the caller.
QCoro::Task<> visitPhotoAskPermission(QString permission) {
    try {
        auto asking = core_module::requestPermissions(QStringList{permission});
        co_await std::move(asking);
    } catch (const core_module::PermissionDeniedException&) {
        // the permission routine showed its dialog; the pick is tried all the same
    }
}

// No list, an empty list and an empty first entry all become nullopt, so callers have one case to
// test; entries after the first are ignored.
std::optional<QString> visitPhotoFirstPath(const std::optional<QVariantList>& picked) {
    if (!picked || picked->isEmpty()) return std::nullopt;
    const QString path = picked->first().toString();
    if (path.isEmpty()) return std::nullopt;
    return path;
}

QCoro::Task<std::optional<QString>> visitPhotoPickFile() {
    core_module::SingleAlbumPicker album(kVisitPhotoExtensions);
    auto picking = album.pick();
    const auto picked = co_await std::move(picking);
    co_return visitPhotoFirstPath(picked);
}

}  // namespace

QCoro::Task<std::optional<QString>> DesktopVisitPhotoSource::takePhoto() {
    auto asking = visitPhotoAskPermission(core_module::kCameraPermission);
    co_await std::move(asking);
    core_module::CameraImagePicker camera;
    auto taking = camera.pick();
    const auto taken = co_await std::move(taking);
    // Without a path from the camera the method goes on to the file pick, and that answer is then
    // final, nullopt included.
    if (auto path = visitPhotoFirstPath(taken)) co_return path;
    // the desktop stand-in has no camera: a picture file instead
    auto picking = visitPhotoPickFile();
    co_return co_await std::move(picking);
}

QCoro::Task<std::optional<QString>> DesktopVisitPhotoSource::pickFromAlbum() {
    auto asking = visitPhotoAskPermission(kVisitPhotoStoragePermission);
    co_await std::move(asking);
    auto picking = visitPhotoPickFile();
    co_return co_await std::move(picking);
}

// The fallback is created anew on each call, which costs nothing in behaviour because
// DesktopVisitPhotoSource holds no state.
std::shared_ptr<VisitPhotoSource> visitPhotoSource() {
    if (auto registered = core_module::DI::tryGet<VisitPhotoSource>()) return registered;
    return std::make_shared<DesktopVisitPhotoSource>();
}

}  // namespace erp_module
