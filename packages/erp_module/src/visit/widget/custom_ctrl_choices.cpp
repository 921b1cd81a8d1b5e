/*
 * Lays out the options of a checkbox or radio rule as check rows and keeps them in step with the
 * form, which holds the answer. A tap is passed to the form, and all rows are then redrawn from
 * the form's options, so how one choice affects the others is not decided here. The two concrete
 * classes differ only in their icons.
 */
#include "erp_module/src/visit/widget/custom_ctrl_choices.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/src/visit/vo/custom_form.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace erp_module {

CustomCtrlChoiceGroup::CustomCtrlChoiceGroup(CustomForm& form, std::size_t rule, bool readOnly,
                                             QString selectedIcon, QString unselectedIcon, QWidget* parent)
    : CustomFormFramedCtrl(form, rule, readOnly, parent) {
    const CustomFormRuleParam& ruleParam = param();
    if (ruleParam.inputTips && !ruleParam.inputTips->empty()) {
        auto* tips = new core_module::TextView(
            QString::fromStdString(*ruleParam.inputTips),
            core_module::R::style().bodySmall.withColor(core_module::R::color().text3));
        body()->addWidget(tips);
    }
    if (ruleParam.showSetting) {
        const auto& options = *ruleParam.showSetting;
        for (std::size_t i = 0; i < options.size(); ++i) {
            auto* row = new ErpCheckRow({.text = QString::fromStdString(options[i].value.value_or("")),
                                         .selectedIcon = selectedIcon,
                                         .unselectedIcon = unselectedIcon,
                                         .verticalPadding = 6,
                                         .onTap = [this, i] { tap(i); }});
            // rows_[i] stands for option i of the rule; tap and render both rely on the two lists
            // keeping the same order.
            rows_.push_back(row);
            body()->addWidget(row);
            // Only the first option marked as "other" gets the text box; a later one is a plain
            // row.
            if (options[i].other == true && !otherOption_) {
                otherOption_ = i;
                otherHolder_ = new QWidget;
                auto* holder = new QVBoxLayout(otherHolder_);
                holder->setContentsMargins(28, 0, 0, 0);
                body()->addWidget(otherHolder_);
                // Must come after the row, otherOption_ and otherHolder_ are set, as
                // showOtherField uses all three.
                showOtherField(QString::fromStdString(this->form().otherText(this->rule())));
            }
        }
    }
    render();
}

void CustomCtrlChoiceGroup::showOtherField(const QString& text) {
    if (other_) {
        // deleteLater acts only once control is back in the event loop, so without hide the old
        // box would show beside the new one until then.
        other_->hide();
        other_->deleteLater();  // its own edit may still be running
    }
    const QString name = rows_[*otherOption_]->text();
    other_ = new core_module::PavuInputField(
        {.value = text,
         .onChanged = [this](const QString& typed) { form().setOtherText(rule(), typed.toStdString()); },
         .enabled = !readOnly(),
         .readOnly = readOnly()});
    other_->setAccessibleName(name);
    other_->textBox()->setAccessibleName(name);
    otherHolder_->layout()->addWidget(other_);
}

void CustomCtrlChoiceGroup::tap(std::size_t option) {
    // Tested here and not in the rows, so that direct callers of tap are held back as well.
    if (readOnly()) return;
    form().tapOption(rule(), option);
    render();
}

void CustomCtrlChoiceGroup::render() {
    const auto& options = param().showSetting;
    // A row without a matching option in the form shows unchecked, which also keeps the index
    // inside the list.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->setChecked(options && i < options->size() && (*options)[i].selected == true);
    // Without an "other" option, other_ and otherHolder_ are still null and must not be touched
    // below.
    if (!otherOption_) return;
    // a checkbox empties the text when its option goes off
    const QString text = QString::fromStdString(form().otherText(rule()));
    // Typing writes each change to the form, so the two texts normally agree and the box is kept
    // with its cursor. It is replaced only when the form changed the text itself, for example from
    // "abc" to "".
    if (other_->text() != text) showOtherField(text);
    // The holder is hidden rather than the box, so the visibility holds when the box is replaced.
    otherHolder_->setVisible(rows_[*otherOption_]->checked());
}

CustomCtrlCheckbox::CustomCtrlCheckbox(CustomForm& form, std::size_t rule, bool readOnly, QWidget* parent)
    : CustomCtrlChoiceGroup(form, rule, readOnly, QStringLiteral("images/icon_multi_select.svg"),
                            QStringLiteral("images/icon_multi_unselect.svg"), parent) {}

CustomCtrlRadio::CustomCtrlRadio(CustomForm& form, std::size_t rule, bool readOnly, QWidget* parent)
    : CustomCtrlChoiceGroup(form, rule, readOnly, QStringLiteral("images/icon_collect_select.svg"),
                            QStringLiteral("images/icon_collect_unselect.svg"), parent) {}

}  // namespace erp_module
