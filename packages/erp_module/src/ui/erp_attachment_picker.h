#pragma once

#include <memory>

namespace core_module {
class AbsUploadFile;
class PavuFilePickerController;
}  // namespace core_module

namespace erp_module {

// The picker of a document's attachments: album, camera, files, and the saved attachments by their
// addresses; over the given uploader, else the application's, else the default one.
std::shared_ptr<core_module::PavuFilePickerController> erpAttachmentPicker(
    int maxFiles, std::shared_ptr<core_module::AbsUploadFile> uploader = nullptr);

}  // namespace erp_module
