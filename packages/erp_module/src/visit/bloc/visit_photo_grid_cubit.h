#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/entity/location_desc.h"
#include "erp_module/src/entity/upload_img_temp.h"
#include "erp_module/src/visit/widget/img_water_info.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

class VisitPhotoSource;

// The tiles of a visit photo grid, the add tile included.
struct VisitPhotoTiles {
    std::vector<UploadImgTemp> tiles;

    bool operator==(const VisitPhotoTiles&) const = default;
    QString toString() const;
};

// What both visit photo grids share: the tiles, their limit, whether photos may be added, and the
// place of the device kept for the caption. A picked photo replaces the tapped tile in place
// (position and key kept); a cancelled pick changes nothing.
class VisitPhotoGridCubit : public core_module::BaseCubit<VisitPhotoTiles> {
public:
    // The source of DI, else the desktop's.
    explicit VisitPhotoGridCubit(std::shared_ptr<VisitPhotoSource> source = nullptr);

    int maximum() const { return maximum_; }
    bool editable() const { return editable_; }
    // Known once the look-up after init ended with a place; photos stored before carry no address.
    const std::optional<LocationDesc>& location() const { return location_; }
    bool locationLookupEnded() const { return locationLookupEnded_; }
    // True while a picked photo is being stored.
    bool isStoring() const { return storing_ > 0; }

    void appendAddSlot(std::vector<UploadImgTemp>& tiles) const;
    // The camera for the tile of this key, then savePhoto.
    QCoro::Task<> takePhoto(std::string tileKey, std::optional<ImgWaterInfo> info);
    // Under the loading overlay: the photo is stored in the upload folder (captioned when there is
    // caption information) and the tile of this key becomes that photo.
    QCoro::Task<> savePhoto(QString pickedPath, std::string tileKey, std::optional<ImgWaterInfo> info);
    void removeImage(std::string tileKey);

protected:
    // Emits the tiles with the add tile, then looks the place up.
    void start(std::vector<UploadImgTemp> tiles, int maximum, bool editable);
    QCoro::Task<> savePicked(std::optional<QString> picked, std::string tileKey,
                             std::optional<ImgWaterInfo> info);
    VisitPhotoSource& source() const { return *source_; }

private:
    QCoro::Task<> lookUpLocation();

    std::shared_ptr<VisitPhotoSource> source_;
    int maximum_ = 6;
    bool editable_ = true;
    std::optional<LocationDesc> location_;
    bool locationLookupEnded_ = false;
    int storing_ = 0;
};

}  // namespace erp_module
