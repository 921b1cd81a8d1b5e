#pragma once

#include "core_module/src/helper/input_formatters.h"
#include "erp_module/src/visit/widget/custom_form_framed_ctrl.h"

namespace core_module {
class PavuInputField;
}

namespace erp_module {

// The typed controls of a custom form: a bordered one-line box with the rule's "inputTips" as
// hint, starting with the saved answer; every change of its text is the rule's answer. Read-only
// boxes take no typing.
class CustomCtrlSingleTextField : public CustomFormFramedCtrl {
    Q_OBJECT
public:
    CustomCtrlSingleTextField(CustomForm& form, std::size_t rule, bool readOnly, QWidget* parent = nullptr);
    core_module::PavuInputField* input() const { return input_; }

protected:
    enum class Box { singleLine, multiLine, number };
    CustomCtrlSingleTextField(CustomForm& form, std::size_t rule, bool readOnly, Box box, QWidget* parent);

private:
    core_module::PavuInputField* input_;
};

// The same one-line box for the longer answers.
class CustomCtrlMultiTextField : public CustomCtrlSingleTextField {
    Q_OBJECT
public:
    CustomCtrlMultiTextField(CustomForm& form, std::size_t rule, bool readOnly, QWidget* parent = nullptr);
};

// A number box under the rule's limits (customFormNumberLimit), without a character limit.
class CustomCtrlNumField : public CustomCtrlSingleTextField {
    Q_OBJECT
public:
    CustomCtrlNumField(CustomForm& form, std::size_t rule, bool readOnly, QWidget* parent = nullptr);
};

// "isDecimal" true: "-.0123456789" with "digits" decimals; otherwise "0123456789" and none; the
// largest value "max" either way.
core_module::NumberInputLimit customFormNumberLimit(const CustomFormRuleParam& rule);

}  // namespace erp_module
