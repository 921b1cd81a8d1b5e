#include "erp_module/src/presentation/widget/visit/custom_form_image_control.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/domain/visit/custom_form.h"
#include "erp_module/src/presentation/widget/visit/custom_form_framed_ctrl.h"

#include <QVBoxLayout>

namespace erp_module {

namespace {

// Stands for the photo grid until it is built: the rule's name and photo limit, and the form's
// check of the rule.
class CustomFormImagePlaceholder : public CustomFormFramedCtrl {
public:
    CustomFormImagePlaceholder(CustomForm& form, std::size_t rule, bool readOnly, QWidget* parent)
        : CustomFormFramedCtrl(form, rule, readOnly, parent) {
        body()->addWidget(new core_module::TextView(QString::fromStdString(customFormPhotoLimitHint(param())),
                                                    core_module::R::style().bodySmall));
    }
};

}  // namespace

CustomFormBaseCtrl* makeCustomFormImageControl(CustomForm& form, std::size_t rule, bool readOnly,
                                               std::optional<CustomFormWaterInfo> waterInfo,
                                               QWidget* parent) {
    (void)waterInfo;  // the photo grid captions its photos with it
    return new CustomFormImagePlaceholder(form, rule, readOnly, parent);
}

}  // namespace erp_module
