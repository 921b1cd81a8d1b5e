#pragma once

#include "erp_module/src/visit/bloc/visit_photo_grid_cubit.h"

namespace erp_module {

using UploadImgWrapInitial = VisitPhotoTiles;

// The tiles of a sub-task's photo grid (store photos, goods display, feedback): at most 6 photos,
// from the camera, each captioned.
class UploadImgWrapCubit : public VisitPhotoGridCubit {
public:
    using VisitPhotoGridCubit::VisitPhotoGridCubit;

    void init(std::vector<UploadImgTemp> tiles, bool editable);
};

}  // namespace erp_module
