/*
 * Builds the typed answer boxes of a custom form. The public constructors of all three controls
 * end in one protected constructor, where the Box kind chooses between a number formatter and a
 * character limit. The saved answer flows from the rule into the input field, and each edit goes
 * straight back to the form model under the rule's index.
 */
#include "erp_module/src/visit/widget/custom_ctrl_text_fields.h"

#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/src/visit/vo/custom_form.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace erp_module {

namespace {

// A limit that is missing or below 1 means no limit, so 0 gives nullopt. Larger values are capped
// before the cast to int: 5000000000 becomes 2147483647 instead of overflowing.
std::optional<int> customCtrlTextLimit(const std::optional<int64_t>& maxLength) {
    if (!maxLength || *maxLength < 1) return std::nullopt;
    return int(std::min<int64_t>(*maxLength, std::numeric_limits<int>::max()));
}

}  // namespace

// An unset isDecimal is not equal to true, so such a rule takes whole numbers only.
core_module::NumberInputLimit customFormNumberLimit(const CustomFormRuleParam& rule) {
    if (rule.isDecimal == true) {
        // The digits are clamped before they are narrowed to int: -3 becomes 0 and 100 becomes 64.
        // Unset digits stay unset and are not turned into 0.
        const auto digits =
            rule.digits ? std::optional<int>(int(std::clamp<int64_t>(*rule.digits, 0, 64))) : std::nullopt;
        return {.allowedChar = QStringLiteral("-.0123456789"), .decimal = digits, .maxValue = rule.max};
    }
    return {.allowedChar = QStringLiteral("0123456789"), .decimal = 0, .maxValue = rule.max};
}

CustomCtrlSingleTextField::CustomCtrlSingleTextField(CustomForm& form, std::size_t rule, bool readOnly,
                                                     QWidget* parent)
    : CustomCtrlSingleTextField(form, rule, readOnly, Box::singleLine, parent) {}

CustomCtrlSingleTextField::CustomCtrlSingleTextField(CustomForm& form, std::size_t rule, bool readOnly,
                                                     Box box, QWidget* parent)
    : CustomFormFramedCtrl(form, rule, readOnly, parent) {
    const CustomFormRuleParam& ruleParam = param();
    // The callback needs this->form() and this->rule() because the constructor's parameters of the
    // same names hide those members. It looks the rule up by index on each edit and keeps no
    // reference to ruleParam.
    core_module::PavuInputField::Params params{
        .value = QString::fromStdString(ruleParam.data.value_or("")),
        .onChanged = [this](const QString& text) { this->form().setText(this->rule(), text.toStdString()); },
        .hintText = QString::fromStdString(ruleParam.inputTips.value_or("")),
        .enabled = !readOnly,
        .readOnly = readOnly,
    };
    if (box == Box::number) {
        const auto limit = customFormNumberLimit(ruleParam);
        // The limit is captured by value because the formatter lives on in the input field after
        // this constructor returns.
        params.inputFormatters.push_back([limit](const core_module::TextEditingValue& oldValue,
                                                 const core_module::TextEditingValue& newValue) {
            return limit.formatEditUpdate(oldValue, newValue);
        });
    } else {
        params.maxLength = customCtrlTextLimit(ruleParam.maxLength);
    }
    input_ = new core_module::PavuInputField(std::move(params));
    input_->setAccessibleName(label());
    input_->textBox()->setAccessibleName(label());
    // This only advises the on-screen keyboard; the formatter above is what restricts the typed
    // characters.
    if (box == Box::number) input_->textBox()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    body()->addWidget(input_);
}

CustomCtrlMultiTextField::CustomCtrlMultiTextField(CustomForm& form, std::size_t rule, bool readOnly,
                                                   QWidget* parent)
    : CustomCtrlSingleTextField(form, rule, readOnly, Box::multiLine, parent) {}

CustomCtrlNumField::CustomCtrlNumField(CustomForm& form, std::size_t rule, bool readOnly, QWidget* parent)
    : CustomCtrlSingleTextField(form, rule, readOnly, Box::number, parent) {}

}  // namespace erp_module
