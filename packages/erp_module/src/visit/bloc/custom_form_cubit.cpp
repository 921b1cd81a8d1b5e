/*
 * Opens the custom form of a sub-task, lists the controls a page has to make for it, and sends the
 * answers. init() has to run before submit(), because it fills form_, from which both the control
 * list and the answers are taken.
 */
#include "erp_module/src/visit/bloc/custom_form_cubit.h"

#include "core_base/src/bloc/state_text.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/visit/bloc/visit_sub_task_completion.h"

#include <QStringList>

#include <utility>

namespace erp_module {

namespace {

constexpr int64_t kCustomFormFinishedVisit = 1;

}  // namespace

// Prints only the rule index of each control: controls for the rules 0 and 2 give
// "CustomFormInitial(controls: [0, 2])".
QString CustomFormInitial::toString() const {
    QStringList rules;
    for (const auto& control : controls) rules << QString::number(control.rule);
    return QStringLiteral("CustomFormInitial(controls: [") + rules.join(QStringLiteral(", ")) +
           QStringLiteral("])");
}

QString CusCtrlButtonState::toString() const {
    return core_module::stateText(*this);
}

CustomFormCubit::CustomFormCubit() : BaseCubit(CustomFormInitial{}) {}

void CustomFormCubit::init(std::string subTaskValue, std::string customForms, std::string buyerId,
                           int64_t arriveStatus, std::string buyerName, std::string subRuleName) {
    form_ = CustomForm::open(customForms, subTaskValue);
    // A form with a message has nothing to list, so the state is left as it was.
    if (form_.emptyMessage()) {
        core_module::showToast(QString::fromStdString(*form_.emptyMessage()));
        return;
    }
    const bool readOnly = arriveStatus == kCustomFormFinishedVisit;
    CustomFormInitial next;
    // controls() gives indices into rules(), which need not match the position in the list: for 0
    // and 2, the second control carries rule 2.
    for (const std::size_t rule : form_.controls()) {
        CustomFormControlSpec control{.rule = rule, .kind = form_.kind(rule), .readOnly = readOnly};
        if (customFormKindIsWatermarked(form_.rules()[rule].formType))
            control.waterInfo = ImgWaterInfo{.customerName = buyerName, .subTaskName = subRuleName};
        if (control.kind == CustomFormControlKind::button) control.buyerId = buyerId;
        next.controls.push_back(std::move(control));
    }
    emit(std::move(next));
}

// No coroutine itself: it hands on the task of submitCustomForm(), so no member is read after it
// returns.
QCoro::Task<bool> CustomFormCubit::submit(QPointer<QWidget> page, std::string buyerId, int64_t taskId) const {
    // the answers are read now: the page (and this cubit) may be gone before the save answers
    return submitCustomForm(form_.answersText(), taskId, std::move(buyerId), std::move(page));
}

}  // namespace erp_module
