#pragma once

#include "erp_module/src/entity/upload_img_temp.h"

#include <QWidget>

#include <functional>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

// One 94×94 tile of a visit photo grid: the add tile, a photo of the upload folder or a server
// picture, covering 80×80 with corners rounded by 7; the red delete mark at the top right when the
// grid is editable and the tile holds a photo. `position` (from 1) names it for accessibility.
class UploadImgWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 94;
    static constexpr int kPictureSize = 80;
    static constexpr int kDeleteSize = 20;

    UploadImgWidget(UploadImgTemp tile, int position, bool editable, std::function<void()> onTap,
                    std::function<void()> onDelete, QWidget* parent = nullptr);

    const UploadImgTemp& tile() const { return tile_; }
    zu_devora_zar::SingleGestureDetector* tapArea() const { return tap_; }
    // Null without the mark.
    zu_devora_zar::SingleGestureDetector* deleteMark() const { return delete_; }
    // True once the photo of a device tile was read (at once for the other tiles).
    bool pictureLoaded() const { return loaded_; }

private:
    QWidget* pictureFor(QWidget* parent);

    UploadImgTemp tile_;
    zu_devora_zar::SingleGestureDetector* tap_ = nullptr;
    zu_devora_zar::SingleGestureDetector* delete_ = nullptr;
    bool loaded_ = true;
};

}  // namespace erp_module
