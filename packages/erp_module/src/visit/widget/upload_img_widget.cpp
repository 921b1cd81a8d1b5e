/*
 * Draws one tile of a photo grid and loads its picture. The constructor places the tap area with
 * the picture and, on an editable photo tile, a delete mark over its corner. pictureFor() chooses
 * by tile type: the add icon for 0, a network image for 2, and otherwise a file that is decoded on
 * a worker thread and handed back to the UI thread.
 */
#include "erp_module/src/visit/widget/upload_img_widget.h"

#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/asset_image.h"
#include "erp_module/src/visit/service/visit_photo_utils.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QFutureWatcher>
#include <QImageReader>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace erp_module {

namespace {

// A photo of tens of megapixels is read off the UI thread, at the tile's size where the format allows.
QImage uploadImgWidgetThumbnail(const QString& path) {
    QImageReader reader(path);
    // Applies the orientation stored in the photo, so that pictures taken with a turned camera
    // stand upright.
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        // The shorter side becomes 160, twice the tile's 80, and the longer side follows: a
        // 4000×3000 photo is decoded at 213×160. Expanding instead of fitting leaves no gap when
        // the picture covers the square.
        const QSize cover = full.scaled(UploadImgWidget::kPictureSize * 2, UploadImgWidget::kPictureSize * 2,
                                        Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(cover);
    }
    const QImage image = reader.read();
    // A failed read returns the null image as it is. The scaling below matters for formats that
    // cannot decode at a reduced size and so arrive here at full size.
    if (image.isNull() || image.width() <= UploadImgWidget::kPictureSize * 2) return image;
    return image.scaled(UploadImgWidget::kPictureSize * 2, UploadImgWidget::kPictureSize * 2,
                        Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

}  // namespace

UploadImgWidget::UploadImgWidget(UploadImgTemp tile, int position, bool editable, std::function<void()> onTap,
                                 std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent), tile_(std::move(tile)) {
    setFixedSize(kSize, kSize);
    tap_ = new zu_devora_zar::SingleGestureDetector(this);
    // The picture fills the lower left of the tile, x 0 to 80 and y 14 to 94, which leaves room
    // above and to the right for the delete mark.
    tap_->setGeometry(0, kSize - kPictureSize, kPictureSize, kPictureSize);
    tap_->setChild(pictureFor(tap_));
    tap_->setOnTap(std::move(onTap));
    tap_->setAccessibleName(tile_.type == 0 ? QStringLiteral("Add photo")
                                            : QStringLiteral("Photo %1").arg(position));
    if (editable && tile_.type != 0) {
        delete_ = new zu_devora_zar::SingleGestureDetector(this);
        // With the sizes 94, 80 and 20 the mark starts at x = 94 - 20 - 7 = 67 and y = 0, so it
        // overlaps the picture's top right corner by 13×6.
        delete_->setGeometry(kSize - kDeleteSize - (kSize - kPictureSize) / 2, 0, kDeleteSize, kDeleteSize);
        delete_->setChild(new core_module::AssetImage(QStringLiteral("images/ic_red_xthin.svg"),
                                                      QSizeF(kDeleteSize, kDeleteSize)));
        delete_->setOnTap(std::move(onDelete));
        delete_->setAccessibleName(QStringLiteral("Delete photo %1").arg(position));
        // The mark has to lie above the tap area, or a tap on the overlapping corner would open
        // the photo instead of deleting it.
        delete_->raise();
    }
}

QWidget* UploadImgWidget::pictureFor(QWidget* parent) {
    if (tile_.type == 0)
        return new core_module::AssetImage(QStringLiteral("images/upload_photo.svg"),
                                           QSizeF(kPictureSize, kPictureSize), std::nullopt, false, parent);
    const QString source = VisitUtils::tileImageSource(tile_);
    if (tile_.type == 2) {
        core_module::NetworkImageOptions options;
        options.fit = core_module::ImageFit::cover;
        options.width = kPictureSize;
        options.height = kPictureSize;
        options.radius = 7;
        options.size = core_module::ImageSize::xLarge;
        return core_module::ImageUtils::networkImage(source, options, parent);
    }
    auto* view = new core_module::PictureView(parent);
    view->setFit(core_module::ImageFit::cover);
    view->setRadius(7);
    view->setFixedSize(kPictureSize, kPictureSize);
    // Without a path there is nothing to read: the view stays blank and loaded_ keeps its initial
    // true.
    if (source.isEmpty()) return view;
    loaded_ = false;
    // The watcher is a child of the tile, so deleting the tile during a read also drops the
    // callback. The read itself runs a free function on its own copy of the path and does not
    // touch the tile.
    auto* watcher = new QFutureWatcher<QImage>(this);
    // Connected before setFuture(), so that even a very quick read is reported. loaded_ also turns
    // true after a failed read, when the result is a null image.
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, shown = QPointer(view)] {
        if (shown) shown->setImage(watcher->result());
        loaded_ = true;
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(&uploadImgWidgetThumbnail, source));
    return view;
}

}  // namespace erp_module
