#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/entity/upload_img_temp.h"
#include "erp_module/src/visit/widget/img_water_info.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace core_module {
class FlowLayout;
}

namespace erp_module {

class UploadImgWidget;
class UploadImgWrapCubit;
class VisitPhotoGridCubit;

// The wrapping row of tiles of a visit photo grid, redrawn from each state of its cubit. A tap on
// a tile calls onTap with the tile and its index; the delete mark removes the photo.
class UploadImgTilesRow : public QWidget {
    Q_OBJECT
public:
    using OnTap = std::function<void(const UploadImgTemp& tile, int index)>;
    UploadImgTilesRow(std::shared_ptr<VisitPhotoGridCubit> cubit, OnTap onTap, QWidget* parent = nullptr);
    ~UploadImgTilesRow() override;

    std::vector<UploadImgWidget*> tileWidgets() const;

private:
    void render();

    std::shared_ptr<VisitPhotoGridCubit> cubit_;
    OnTap onTap_;
    core_module::FlowLayout* flow_ = nullptr;
    core_module::StreamSubscription listener_;
};

// The photo grid of the store-photo, goods-display and feedback sub-tasks: "Photos" with the red
// star (unless isShowRedStar is false), the "n/6" counter (unless maxPicLength is 1 or less), and
// the tiles. An editable grid takes every photo with the camera and captions it; a read-only one
// has no add tile and previews its photos.
class UploadImgWrap : public QWidget {
    Q_OBJECT
public:
    UploadImgWrap(ImgWaterInfo info, bool readOnly, std::vector<UploadImgTemp> tiles,
                  std::optional<bool> isShowRedStar = std::nullopt,
                  std::optional<int> maxPicLength = std::nullopt, QWidget* parent = nullptr);
    ~UploadImgWrap() override;

    // Tile by tile the photo's name or the picture's address, joined by ",".
    std::string photoPaths() const;
    const std::shared_ptr<UploadImgWrapCubit>& cubit() const { return cubit_; }
    UploadImgTilesRow* tilesRow() const { return row_; }
    QLabel* counter() const { return counter_; }

private:
    void onTileTapped(const UploadImgTemp& tile, int index);
    void showCount();

    ImgWaterInfo info_;
    bool readOnly_;
    std::shared_ptr<UploadImgWrapCubit> cubit_;
    UploadImgTilesRow* row_ = nullptr;
    QLabel* counter_ = nullptr;
    core_module::StreamSubscription countListener_;
};

}  // namespace erp_module
