#pragma once

#include "erp_module/src/visit/bloc/visit_photo_grid_cubit.h"

#include <cstdint>

namespace erp_module {

using TaskCustomImgUploadInitial = VisitPhotoTiles;

// The tiles of a custom form's photo control: at most "photoMaxLimit" photos (6 when it is absent
// or below 1), from the camera or the album.
class TaskCustomImgUploadCubit : public VisitPhotoGridCubit {
public:
    using VisitPhotoGridCubit::VisitPhotoGridCubit;

    void init(std::vector<UploadImgTemp> tiles, std::optional<int64_t> photoMaxLimit, bool editable);
    // The album for the tile of this key, then savePhoto.
    QCoro::Task<> pickFromAlbum(std::string tileKey, std::optional<ImgWaterInfo> info);
};

}  // namespace erp_module
