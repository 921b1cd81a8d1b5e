#pragma once

#include "erp_module/src/presentation/bloc/visit/custom_form_cubit.h"

#include <cstddef>
#include <optional>

class QWidget;

namespace erp_module {

class CustomForm;
class CustomFormBaseCtrl;

// The control of an image rule; waterInfo only for the kinds whose photos are captioned.
CustomFormBaseCtrl* makeCustomFormImageControl(CustomForm& form, std::size_t rule, bool readOnly,
                                               std::optional<CustomFormWaterInfo> waterInfo,
                                               QWidget* parent = nullptr);

}  // namespace erp_module
