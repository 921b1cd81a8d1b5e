/*
 * Shows a photo grid whose state lives in a cubit. The tile row and the surrounding widget listen
 * to the same stream: one rebuilds the tiles, the other refreshes the counter. A tap travels from
 * the tile through the row's callback to the surrounding widget, which opens the preview or asks
 * the cubit for a photo, while a delete goes from the tile directly to the cubit.
 */
#include "erp_module/src/visit/widget/upload_img_wrap.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/flow_layout.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/red_star_text.h"
#include "erp_module/src/ui/sales_page_helpers.h"
#include "erp_module/src/visit/bloc/upload_img_wrap_cubit.h"
#include "erp_module/src/visit/service/visit_photo_utils.h"
#include "erp_module/src/visit/widget/upload_img_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

UploadImgTilesRow::UploadImgTilesRow(std::shared_ptr<VisitPhotoGridCubit> cubit, OnTap onTap, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), onTap_(std::move(onTap)) {
    flow_ = new core_module::FlowLayout(10, 10, this);
    flow_->setContentsMargins(0, 0, 0, 0);
    // Draws the state the cubit already holds, so the cubit must be initialised before the row is
    // built; the listener then redraws on later states.
    render();
    listener_ = cubit_->stream().listen([this](const VisitPhotoTiles&) { render(); });
}

UploadImgTilesRow::~UploadImgTilesRow() {
    // The cubit is shared and can outlive this row, so the listener, which captures this, must be
    // gone first.
    listener_.cancel();
}

std::vector<UploadImgWidget*> UploadImgTilesRow::tileWidgets() const {
    std::vector<UploadImgWidget*> widgets;
    for (int i = 0; i < flow_->count(); ++i)
        if (auto* tile = qobject_cast<UploadImgWidget*>(flow_->itemAt(i)->widget())) widgets.push_back(tile);
    return widgets;
}

void UploadImgTilesRow::render() {
    while (auto* item = flow_->takeAt(0)) {
        // A redraw can start inside a tile's own delete tap, through removeImage() and the stream.
        // deleteLater() keeps that tile alive until its handler has returned; the layout item is
        // not in use there and can go at once.
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    const auto tiles = cubit_->state().tiles;
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        const auto& tile = tiles[i];
        // The tile is captured by value, since the local list ends with this function while the
        // callback lives as long as the widget.
        auto onTap = [this, tile, i] { onTap_(tile, i); };
        // Photos are removed by key, not by index, so the callback does not depend on the tile's
        // position. The weak pointer keeps a tile that awaits deletion from holding the cubit
        // alive.
        auto onDelete = [cubit = std::weak_ptr<VisitPhotoGridCubit>(cubit_), key = tile.randomKey] {
            if (auto held = cubit.lock()) held->removeImage(key);
        };
        flow_->addWidget(
            new UploadImgWidget(tile, i + 1, cubit_->editable(), std::move(onTap), std::move(onDelete)));
    }
    // The number of tile lines may have changed, so the parent layout has to ask for the size
    // again.
    updateGeometry();
}

UploadImgWrap::UploadImgWrap(ImgWaterInfo info, bool readOnly, std::vector<UploadImgTemp> tiles,
                             std::optional<bool> isShowRedStar, std::optional<int> maxPicLength,
                             QWidget* parent)
    : QWidget(parent),
      info_(std::move(info)),
      readOnly_(readOnly),
      cubit_(std::make_shared<UploadImgWrapCubit>()) {
    // Must come before the row and the counter are built, as both read the cubit's state at once.
    cubit_->init(std::move(tiles), !readOnly_);
    const auto s = erp_module::ErpTexts::current();
    auto* column = core_module::columnLayout(this, {}, 10);
    auto* header = new QHBoxLayout;
    header->addWidget(new RedStarText(isShowRedStar.value_or(true), s.photos_t()));
    header->addStretch();
    // An unset maximum shows the counter, as does 2 or more; with 1 or less counter_ stays null,
    // which showCount() checks for.
    if (!maxPicLength || *maxPicLength > 1) {
        counter_ = new QLabel;
        counter_->setStyleSheet(QStringLiteral("color: %1;").arg(core_module::R::color().text2.name()));
        header->addWidget(counter_);
    }
    column->addLayout(header);
    row_ = new UploadImgTilesRow(cubit_,
                                 [this](const UploadImgTemp& tile, int index) { onTileTapped(tile, index); });
    auto* indented = new QHBoxLayout;
    indented->setContentsMargins(10, 0, 0, 0);
    indented->addWidget(row_);
    column->addLayout(indented);
    showCount();
    countListener_ = cubit_->stream().listen([this](const VisitPhotoTiles&) { showCount(); });
}

// The row is a child widget and is destroyed after this body and the members. It holds its own
// share of the cubit, so its listener can still be cancelled then.
UploadImgWrap::~UploadImgWrap() {
    countListener_.cancel();
    cubit_->close();
}

std::string UploadImgWrap::photoPaths() const {
    return VisitUtils::photoPaths(cubit_->state().tiles);
}

void UploadImgWrap::showCount() {
    if (counter_)
        counter_->setText(QString::number(VisitUtils::photoCount(cubit_->state().tiles)) +
                          QStringLiteral("/6"));
}

void UploadImgWrap::onTileTapped(const UploadImgTemp& tile, int index) {
    if (readOnly_) {
        core_module::PavuImagePreview(index, VisitUtils::previewImages(cubit_->state().tiles)).show();
        return;
    }
    hideKeyboard(this);
    // Nothing waits for the task; its outcome reaches the screen as a new cubit state, which
    // redraws the row and the counter.
    auto taking = cubit_->takePhoto(tile.randomKey, info_);
    (void)taking;  // runs on by itself
}

}  // namespace erp_module
