/*
 * Puts together one ready controller from an upload route, an image compressing step and four file
 * sources. It accepts every file type and passes maxFiles on unchanged.
 */
#include "erp_module/src/ui/erp_attachment_picker.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"

namespace erp_module {

std::shared_ptr<core_module::PavuFilePickerController> erpAttachmentPicker(
    int maxFiles, std::shared_ptr<core_module::AbsUploadFile> uploader) {
    // The caller's uploader wins. The registry is asked only when none was given, and the default
    // is built only when the registry has none either, so the controller never gets a null
    // uploader.
    if (!uploader) uploader = core_module::DI::tryGet<core_module::AbsUploadFile>();
    if (!uploader) uploader = std::make_shared<core_module::DefUploadFile>();
    auto controller = std::make_shared<core_module::PavuFilePickerController>(
        core_module::PavuFileType::all, std::make_shared<core_module::ImageCompressProcess>(), maxFiles,
        std::move(uploader));
    controller->setPicker(std::make_shared<core_module::AlbumPicker>());
    controller->addPicker(std::make_shared<core_module::CameraImagePicker>());
    controller->addPicker(std::make_shared<core_module::FilesPicker>());
    controller->addPicker(std::make_shared<core_module::HttpPicker>());
    return controller;
}

}  // namespace erp_module
