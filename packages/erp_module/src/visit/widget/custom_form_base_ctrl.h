#pragma once

#include <QWidget>

#include <cstddef>

namespace erp_module {

class CustomForm;

// One control of a visit's custom form. The answers live in the form model that the page's cubit
// owns (it outlives its controls); a control edits its own rule through it and shows the error line
// when the page asks it to check itself.
class CustomFormBaseCtrl : public QWidget {
public:
    // readOnly: the visit is finished (its "arriveStatus" is 1); taps and typing change nothing.
    CustomFormBaseCtrl(CustomForm& form, std::size_t rule, bool readOnly, QWidget* parent = nullptr)
        : QWidget(parent), form_(form), rule_(rule), readOnly_(readOnly) {}

    std::size_t rule() const { return rule_; }
    bool readOnly() const { return readOnly_; }

    // Checks this control's answer, shows or hides its error line, and answers whether it passes.
    virtual bool validate() = 0;

protected:
    CustomForm& form() const { return form_; }

private:
    CustomForm& form_;
    std::size_t rule_;
    bool readOnly_;
};

}  // namespace erp_module
