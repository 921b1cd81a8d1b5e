#pragma once

#include "erp_module/src/ui/erp_check_row.h"
#include "erp_module/src/visit/widget/custom_form_framed_ctrl.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace core_module {
class PavuInputField;
}  // namespace core_module

namespace erp_module {

// The options of a checkbox or radio rule, under the rule's "inputTips" when it has one. Under a
// chosen option that takes a free text, a box edits the "other" text. A read-only group ignores
// taps.
class CustomCtrlChoiceGroup : public CustomFormFramedCtrl {
    Q_OBJECT
public:
    const std::vector<ErpCheckRow*>& options() const { return rows_; }
    // The "other" text box; shown under its option while that is chosen.
    core_module::PavuInputField* otherField() const { return other_; }
    // What a tap on an option does, for the page's tests and assistive technology alike.
    void tap(std::size_t option);

protected:
    CustomCtrlChoiceGroup(CustomForm& form, std::size_t rule, bool readOnly, QString selectedIcon,
                          QString unselectedIcon, QWidget* parent);

private:
    void render();
    void showOtherField(const QString& text);

    std::vector<ErpCheckRow*> rows_;
    QWidget* otherHolder_ = nullptr;
    core_module::PavuInputField* other_ = nullptr;
    std::optional<std::size_t> otherOption_;
};

// Several options: the answer is the chosen values in option order joined by ",".
class CustomCtrlCheckbox : public CustomCtrlChoiceGroup {
    Q_OBJECT
public:
    CustomCtrlCheckbox(CustomForm& form, std::size_t rule, bool readOnly, QWidget* parent = nullptr);
};

// One option: the answer is its value.
class CustomCtrlRadio : public CustomCtrlChoiceGroup {
    Q_OBJECT
public:
    CustomCtrlRadio(CustomForm& form, std::size_t rule, bool readOnly, QWidget* parent = nullptr);
};

}  // namespace erp_module
