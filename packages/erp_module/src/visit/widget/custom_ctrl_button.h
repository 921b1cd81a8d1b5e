#pragma once

#include "erp_module/src/visit/widget/custom_form_framed_ctrl.h"

#include <memory>
#include <string>

namespace core_module {
class PrimaryButton;
class TextView;
}  // namespace core_module

namespace erp_module {

class CusCtrlButtonCubit;

// The retailer's log-in check: a "Submit" button whose check changes nothing, and the red line
// "The retailer has not logged in" while the rule holds an answer. The answer stays as saved.
class CustomCtrlButton : public CustomFormFramedCtrl {
    Q_OBJECT
public:
    CustomCtrlButton(CustomForm& form, std::size_t rule, bool readOnly, std::string buyerId,
                     QWidget* parent = nullptr);
    ~CustomCtrlButton() override;

    core_module::PrimaryButton* button() const { return button_; }
    bool showsNotLoggedIn() const;

private:
    std::string buyerId_;  // handed over by the page; the check does not use it
    std::unique_ptr<CusCtrlButtonCubit> cubit_;
    core_module::PrimaryButton* button_;
    core_module::TextView* notLoggedIn_;
};

}  // namespace erp_module
