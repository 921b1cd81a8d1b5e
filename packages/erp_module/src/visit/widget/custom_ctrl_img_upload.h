#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/entity/upload_img_temp.h"
#include "erp_module/src/visit/widget/custom_form_base_ctrl.h"
#include "erp_module/src/visit/widget/img_water_info.h"

#include <memory>
#include <optional>
#include <string>

class QLabel;

namespace erp_module {

class TaskCustomImgUploadCubit;
class UploadImgTilesRow;

// The photo control of a custom form: its label, the limit hint, the tiles and, when the rule
// asks for it, the sample pictures. Photos are captioned when the control has caption
// information (the "pic", "PhoneModel" and "BrandPOSM" kinds) and kept as plain files of the
// upload folder otherwise. Every change is written back into the form model.
class CustomCtrlImgUpload : public CustomFormBaseCtrl {
    Q_OBJECT
public:
    CustomCtrlImgUpload(CustomForm& form, std::size_t rule, bool readOnly, std::optional<ImgWaterInfo> info,
                        QWidget* parent = nullptr);
    ~CustomCtrlImgUpload() override;

    // Required and without a device photo: fails and shows "Please upload images" (server pictures
    // alone do not count).
    bool validate() override;
    // The device photos' names joined by ",".
    std::string value() const;

    const std::shared_ptr<TaskCustomImgUploadCubit>& cubit() const { return cubit_; }
    UploadImgTilesRow* tilesRow() const { return row_; }
    QLabel* errorLine() const { return error_; }

private:
    void onTileTapped(const UploadImgTemp& tile, int index);
    void writeBack();
    QWidget* sampleSection(const QString& addresses);

    std::optional<ImgWaterInfo> info_;
    std::shared_ptr<TaskCustomImgUploadCubit> cubit_;
    UploadImgTilesRow* row_ = nullptr;
    QLabel* error_ = nullptr;
    core_module::StreamSubscription writeBackListener_;
};

}  // namespace erp_module
