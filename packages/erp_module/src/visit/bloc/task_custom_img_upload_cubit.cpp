/*
 * Runs a photo grid whose limit is given by the caller and whose photos may come from the album;
 * storing them and changing the tiles is left to the base class.
 */
#include "erp_module/src/visit/bloc/task_custom_img_upload_cubit.h"

#include "erp_module/src/visit/service/visit_photo_source.h"
#include "erp_module/src/visit/service/visit_photo_utils.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace erp_module {

void TaskCustomImgUploadCubit::init(std::vector<UploadImgTemp> tiles, std::optional<int64_t> photoMaxLimit,
                                    bool editable) {
    // Capped before the cast, so a huge limit cannot wrap to a negative int. A limit of 3 stays 3;
    // 0 gives kMaxVisitPhotos.
    const int maximum = photoMaxLimit && *photoMaxLimit >= 1
                            ? static_cast<int>(std::min<int64_t>(*photoMaxLimit, INT_MAX))
                            : VisitUtils::kMaxVisitPhotos;
    start(std::move(tiles), maximum, editable);
}

QCoro::Task<> TaskCustomImgUploadCubit::pickFromAlbum(std::string tileKey, std::optional<ImgWaterInfo> info) {
    const auto alive = lifetime();
    auto picking = source().pickFromAlbum();
    auto picked = co_await std::move(picking);
    // savePicked() works on members, so it must not start on a closed cubit.
    if (!alive) co_return;
    auto saving = savePicked(std::move(picked), std::move(tileKey), std::move(info));
    co_await std::move(saving);
}

}  // namespace erp_module
