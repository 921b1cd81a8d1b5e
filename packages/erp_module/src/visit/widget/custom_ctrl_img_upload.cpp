/*
 * Shows the photo question of a custom form: title, limit hint, photo tiles, error line and, if
 * the rule asks for it, sample pictures. The cubit is filled once from the form's saved images and
 * is the working copy from then on; each state it emits is written back to the form. A tap on a
 * tile previews the photos when read-only, and otherwise starts the camera or asks for the source.
 * Validation reads the cubit's tiles, not the form's images.
 */
#include "erp_module/src/visit/widget/custom_ctrl_img_upload.h"

#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/flow_layout.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/bottom_single_choose_dialog.h"
#include "erp_module/src/ui/red_star_text.h"
#include "erp_module/src/ui/sales_page_helpers.h"
#include "erp_module/src/visit/bloc/task_custom_img_upload_cubit.h"
#include "erp_module/src/visit/service/visit_photo_utils.h"
#include "erp_module/src/visit/vo/custom_form.h"
#include "erp_module/src/visit/widget/upload_img_wrap.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

// A plain frame that shows only its background, used as the short line on either side of the
// sample caption.
QFrame* customCtrlImgUploadRule() {
    auto* rule = new QFrame;
    rule->setFixedSize(24, 1);
    rule->setStyleSheet(QStringLiteral("background: %1;").arg(core_module::R::color().text3.name()));
    return rule;
}

}  // namespace

CustomCtrlImgUpload::CustomCtrlImgUpload(CustomForm& form, std::size_t rule, bool readOnly,
                                         std::optional<ImgWaterInfo> info, QWidget* parent)
    : CustomFormBaseCtrl(form, rule, readOnly, parent),
      info_(std::move(info)),
      cubit_(std::make_shared<TaskCustomImgUploadCubit>()) {
    const auto& param = this->form().rules().at(rule);
    // Inside the constructor rule and readOnly are the parameters, not the methods; the last
    // argument is true for a form that can be edited.
    cubit_->init(this->form().images(rule), param.photoMaxLimit, !readOnly);
    const auto s = erp_module::ErpTexts::current();
    const auto& colors = core_module::R::color();

    auto* column = core_module::columnLayout(this, {}, 8);
    // Despite its name, isNull set to true marks the question as required; validate reads it the
    // same way.
    column->addWidget(new RedStarText(param.isNull == true, QString::fromStdString(param.name.value_or(""))));
    auto* hint = new QLabel(QString::fromStdString(customFormPhotoLimitHint(param)));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(colors.text3.name()));
    column->addWidget(hint);
    row_ = new UploadImgTilesRow(cubit_,
                                 [this](const UploadImgTemp& tile, int index) { onTileTapped(tile, index); });
    column->addWidget(row_);
    error_ = new QLabel(s.please_upload_images());
    error_->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(colors.red.name()));
    // Stays hidden until validate finds a required question without photos, so a fresh form opens
    // without an error.
    error_->hide();
    column->addWidget(error_);
    if (param.isPhotoSample == true)
        column->addWidget(sampleSection(QString::fromStdString(param.photoSampleUrl.value_or(""))));

    // Attached last, when the cubit is filled and the widgets exist. The callback holds a bare
    // this, so the destructor has to cancel it.
    writeBackListener_ = cubit_->stream().listen([this](const VisitPhotoTiles&) { writeBack(); });
}

CustomCtrlImgUpload::~CustomCtrlImgUpload() {
    // Cancelled before the cubit is closed, so that no late state calls writeBack on a widget that
    // is being torn down.
    writeBackListener_.cancel();
    cubit_->close();
}

std::string CustomCtrlImgUpload::value() const {
    return VisitUtils::localPaths(cubit_->state().tiles);
}

bool CustomCtrlImgUpload::validate() {
    const bool required = form().rules().at(rule()).isNull == true;
    const bool fails = required && value().empty();
    // Also clears the line again once a photo is there, but only at the next validate; adding a
    // photo does not hide it by itself.
    error_->setVisible(fails);
    return !fails;
}

void CustomCtrlImgUpload::writeBack() {
    std::vector<UploadImgTemp> photos;
    // Tiles of type 0 are left out and the rest keep their order: types 2, 1, 0 give the form two
    // images. The whole list is handed over each time, not just the change.
    for (const auto& tile : cubit_->state().tiles)
        if (tile.type != 0) photos.push_back(tile);
    form().setImages(rule(), photos);
}

void CustomCtrlImgUpload::onTileTapped(const UploadImgTemp& tile, int index) {
    // A read-only tap ends in the preview and never reaches the camera or the album.
    if (readOnly()) {
        core_module::PavuImagePreview(index, VisitUtils::previewImages(cubit_->state().tiles)).show();
        return;
    }
    hideKeyboard(this);
    // A camera-only rule skips the source dialog, so the album is not offered.
    if (form().rules().at(rule()).isCamera == true) {
        // The tile is named by its key and not by its index, since a key still fits if the tiles
        // move while the photo is being taken.
        auto taking = cubit_->takePhoto(tile.randomKey, info_);
        (void)taking;  // runs on by itself
        return;
    }
    const auto& s = erp_module::ErpTexts::current();
    BottomSingleChooseDialog::show(
        {{.text = s.take_photo(), .code = 1}, {.text = s.select_album(), .code = 2}},
        [self = QPointer<CustomCtrlImgUpload>(this), key = tile.randomKey](const BottomDialogTemp& source) {
            // The dialog may answer after this widget is gone; the QPointer is null by then and
            // the choice is dropped. The key is copied into the callback because tile is a
            // reference that may not last until the answer.
            if (!self) return;
            // Code 1 is the camera entry of the list above; the other entry, 2, leads to the
            // album.
            auto picking = source.code == 1 ? self->cubit_->takePhoto(key, self->info_)
                                            : self->cubit_->pickFromAlbum(key, self->info_);
            (void)picking;  // runs on by itself
        });
}

QWidget* CustomCtrlImgUpload::sampleSection(const QString& addresses) {
    // Created without a parent; the constructor adds it to its column, and the control owns it
    // from then on.
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 8, 0, 0);
    auto* caption = new QHBoxLayout;
    caption->addStretch();
    caption->addWidget(customCtrlImgUploadRule());
    auto* text = new QLabel(erp_module::ErpTexts::current().take_photo_like_below());
    text->setStyleSheet(QStringLiteral("color: %1;").arg(core_module::R::color().text3.name()));
    caption->addWidget(text);
    caption->addWidget(customCtrlImgUploadRule());
    caption->addStretch();
    column->addLayout(caption);
    QStringList samples;
    // The samples come as one comma-separated text, and empty parts are dropped: "a.png,,b.png"
    // gives two. With no address at all the caption still shows, above an empty strip.
    for (const auto& address : addresses.split(QLatin1Char(','), Qt::SkipEmptyParts)) samples << address;
    auto* pictures = new QWidget;
    auto* flow = new core_module::FlowLayout(10, 10, pictures);
    flow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < samples.size(); ++i) {
        core_module::NetworkImageOptions options;
        options.fit = core_module::ImageFit::cover;
        options.width = 80;
        options.height = 80;
        options.radius = 7;
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setFixedSize(80, 80);
        tap->setChild(core_module::ImageUtils::networkImage(samples[i], options));
        tap->setAccessibleName(QStringLiteral("Sample %1").arg(i + 1));
        // The list is captured by value, since the local one is gone when a tap comes; QStringList
        // shares its data, so a copy for each picture costs little. The preview gets all samples
        // and starts at the tapped one.
        tap->setOnTap([samples, i] { core_module::PavuImagePreview(i, samples).show(); });
        flow->addWidget(tap);
    }
    column->addWidget(pictures);
    return section;
}

}  // namespace erp_module
