/*
 * Keeps the tiles of a photo grid and the add tile that goes with them. start() stores the limit
 * and the editable flag before anything else, since appendAddSlot() depends on both. A photo goes
 * from takePhoto() through savePicked() to savePhoto(), which stores it and then finds its tile by
 * key. Changes are made on a copy of the tiles, and the whole list is emitted.
 */
#include "erp_module/src/visit/bloc/visit_photo_grid_cubit.h"

#include "core_module/src/manager/navigator/toast_utils.h"
#include "erp_module/src/location/service/location_utils.h"
#include "erp_module/src/visit/service/visit_photo_source.h"
#include "erp_module/src/visit/service/visit_photo_store.h"
#include "erp_module/src/visit/service/visit_photo_utils.h"

#include <QDateTime>

#include <algorithm>
#include <utility>

namespace erp_module {

// A tile prints as its type and key: a photo (type 1) with the key "ab" gives "1:ab".
QString VisitPhotoTiles::toString() const {
    QStringList keys;
    for (const auto& tile : tiles)
        keys << QString::number(tile.type) + QLatin1Char(':') + QString::fromStdString(tile.randomKey);
    return QStringLiteral("VisitPhotoTiles(") + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
}

VisitPhotoGridCubit::VisitPhotoGridCubit(std::shared_ptr<VisitPhotoSource> source)
    : BaseCubit(VisitPhotoTiles{}), source_(source ? std::move(source) : visitPhotoSource()) {}

void VisitPhotoGridCubit::appendAddSlot(std::vector<UploadImgTemp>& tiles) const {
    VisitUtils::appendAddSlot(tiles, maximum_, editable_);
}

void VisitPhotoGridCubit::start(std::vector<UploadImgTemp> tiles, int maximum, bool editable) {
    maximum_ = maximum;
    editable_ = editable;
    appendAddSlot(tiles);
    emit(VisitPhotoTiles{std::move(tiles)});
    auto looking = lookUpLocation();
    (void)looking;  // runs on by itself
}

QCoro::Task<> VisitPhotoGridCubit::lookUpLocation() {
    const auto alive = lifetime();
    auto asking = LocationUtils::getCurrentLocation(true);
    auto found = co_await std::move(asking);
    if (!alive) co_return;
    location_ = std::move(found);
    // Set even when no place was found, so that an ended look-up can be told from one still
    // running.
    locationLookupEnded_ = true;
}

QCoro::Task<> VisitPhotoGridCubit::takePhoto(std::string tileKey, std::optional<ImgWaterInfo> info) {
    const auto alive = lifetime();
    // The local copy keeps the source alive during the wait, even if the cubit is destroyed
    // meanwhile.
    auto source = source_;
    auto taking = source->takePhoto();
    auto picked = co_await std::move(taking);
    if (!alive) co_return;
    auto saving = savePicked(std::move(picked), std::move(tileKey), std::move(info));
    co_await std::move(saving);
}

QCoro::Task<> VisitPhotoGridCubit::savePicked(std::optional<QString> picked, std::string tileKey,
                                              std::optional<ImgWaterInfo> info) {
    if (!picked || picked->isEmpty()) co_return;  // cancelled: nothing changes, no overlay
    auto saving = savePhoto(std::move(*picked), std::move(tileKey), std::move(info));
    co_await std::move(saving);
}

QCoro::Task<> VisitPhotoGridCubit::savePhoto(QString pickedPath, std::string tileKey,
                                             std::optional<ImgWaterInfo> info) {
    const auto alive = lifetime();
    core_module::ToastUtils::showLoading();
    std::optional<QString> caption;
    // Uses the place known at this moment; a look-up that ends later does not change the caption.
    if (info) caption = VisitUtils::watermarkText(*info, location_, QDateTime::currentDateTime());
    // A counter and not a flag, because two photos may be in storage at once: isStoring() turns
    // false only after the last.
    ++storing_;
    auto storing = storeVisitPhoto(std::move(pickedPath), std::move(caption));
    const auto name = co_await std::move(storing);
    // Comes before the check of alive, because the overlay shown above has to go even when the
    // cubit has closed.
    core_module::ToastUtils::dismissLoading();
    if (!alive) co_return;
    --storing_;
    if (!name) co_return;
    // Read after the wait, so tiles added or removed meanwhile are not overwritten by an older
    // list.
    auto tiles = state().tiles;
    const auto tapped = std::find_if(tiles.begin(), tiles.end(),
                                     [&](const UploadImgTemp& tile) { return tile.randomKey == tileKey; });
    if (tapped == tiles.end()) co_return;  // removed while the photo was stored
    tapped->type = 1;
    tapped->localFilePath = *name;
    tapped->imageURL = "";
    // If the tapped tile was the add tile, it is a photo now, and the grid may need a new one.
    appendAddSlot(tiles);
    emit(VisitPhotoTiles{std::move(tiles)});
}

void VisitPhotoGridCubit::removeImage(std::string tileKey) {
    auto tiles = state().tiles;
    VisitUtils::removeTile(tiles, tileKey);
    // A grid that was full has room again, so the add tile may have to come back.
    appendAddSlot(tiles);
    emit(VisitPhotoTiles{std::move(tiles)});
}

}  // namespace erp_module
