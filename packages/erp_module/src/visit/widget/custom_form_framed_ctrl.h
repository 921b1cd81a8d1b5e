#pragma once

#include "erp_module/src/visit/widget/custom_form_base_ctrl.h"

#include <QString>

class QVBoxLayout;

namespace core_module {
class TextView;
}

namespace erp_module {

struct CustomFormRuleParam;

// The frame the text, choice and button controls share: the rule's name with the red star of a
// required answer, the control's own body, and the red error line its last check left.
class CustomFormFramedCtrl : public CustomFormBaseCtrl {
    Q_OBJECT
public:
    CustomFormFramedCtrl(CustomForm& form, std::size_t rule, bool readOnly, QWidget* parent = nullptr);

    // The form's check of this rule; the error line shows when it fails visibly and goes otherwise.
    bool validate() override;

    bool showsError() const;
    QString errorText() const;

protected:
    const CustomFormRuleParam& param() const;
    QString label() const;
    // Where a subclass puts its body, between the name and the error line.
    QVBoxLayout* body() const { return body_; }

private:
    QVBoxLayout* body_;
    core_module::TextView* error_;
};

}  // namespace erp_module
