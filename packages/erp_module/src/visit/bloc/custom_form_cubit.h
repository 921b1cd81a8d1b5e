#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/visit/vo/custom_form.h"
#include "erp_module/src/visit/widget/img_water_info.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// One control the page makes, in form order.
struct CustomFormControlSpec {
    std::size_t rule = 0;  // index into the form's rules
    CustomFormControlKind kind = CustomFormControlKind::text;
    bool readOnly = false;                  // the visit is finished
    std::optional<ImgWaterInfo> waterInfo;  // "pic", "PhoneModel" and "BrandPOSM" only
    std::string buyerId;                    // given to the button

    bool operator==(const CustomFormControlSpec&) const = default;
};

struct CustomFormInitial {
    std::vector<CustomFormControlSpec> controls;

    bool operator==(const CustomFormInitial&) const = default;
    QString toString() const;
};

// Owns the form the page's controls edit; it outlives them.
class CustomFormCubit : public core_module::BaseCubit<CustomFormInitial> {
public:
    CustomFormCubit();

    // Opens the form from the sub-task's texts and lists its controls ("Scancode" makes none),
    // read-only when the visit's arriveStatus is 1. Rules that give no list toast "data is
    // empty,please try again later" and list none.
    void init(std::string subTaskValue, std::string customForms, std::string buyerId, int64_t arriveStatus,
              std::string buyerName, std::string subRuleName);

    CustomForm& form() { return form_; }
    const CustomForm& form() const { return form_; }

    // Sends every control's answer, in form order, as the sub-task's value under taskId; once
    // saved: the toast "Submit", the visit page reloads and `page` closes. True when saved.
    QCoro::Task<bool> submit(QPointer<QWidget> page, std::string buyerId, int64_t taskId) const;

private:
    CustomForm form_;
};

struct CusCtrlButtonState {
    PAVU_STATE(CusCtrlButtonState);
    PAVU_FIELD(bool, checking) = false;
    PAVU_FIELD(bool, loggedIn) = false;

    QString toString() const;
};

// The button control's holder. What its check should ask is not settled: it changes nothing.
class CusCtrlButtonCubit : public core_module::BaseCubit<CusCtrlButtonState> {
public:
    CusCtrlButtonCubit() : BaseCubit(CusCtrlButtonState{}) {}
    void verify() {}
};

}  // namespace erp_module
