/*
 * Starts a photo grid with the fixed limit kMaxVisitPhotos; the rest is the base class's work.
 */
#include "erp_module/src/visit/bloc/upload_img_wrap_cubit.h"

#include "erp_module/src/visit/service/visit_photo_utils.h"

#include <utility>

namespace erp_module {

void UploadImgWrapCubit::init(std::vector<UploadImgTemp> tiles, bool editable) {
    start(std::move(tiles), VisitUtils::kMaxVisitPhotos, editable);
}

}  // namespace erp_module
