#pragma once

#include "core_module/src/base/base_page_state.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"

#include <QPointer>
#include <QString>
#include <QVariantAnimation>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QScrollArea;

namespace core_module {
class PrimaryButton;
}

namespace erp_module {

class CustomFormBaseCtrl;
class CustomFormCubit;
struct CustomFormControlSpec;

inline constexpr const char* kCustomFormRouteName = "CustomFormRoute";

// The custom-form sub-task of a visit. `type` and `isFromCommission` are carried, not read.
struct CustomFormRouteArgs : core_module::NamedRouteArgs<"CustomFormRouteArgs", false> {
    int64_t type = 1;
    int64_t arriveStatus = 0;  // 1: the visit is finished and the form read-only
    QString buyerId;           // the customer's id as the visit holds it
    QString buyerName;
    int64_t taskId = 0;  // the sub-task's id, 0 when none
    QString subTaskValue;
    QString customForms;
    QString subRuleName;
    bool isFromCommission = false;
    // "CustomFormRouteArgs{key: null, type: 1, arriveStatus: 0, buyerId: 30460, ...}"
    QString toString() const override;
};

core_module::PageRouteInfo customFormRoute(CustomFormRouteArgs args);

// One control per rule of the sub-task's form, the saved answers filled in, under the sub-task's
// name. Submit checks the controls in order and stops at the first that fails, scrolling it into
// view when it lies 10 or more away; a form that passes is sent, and once saved the page closes.
// A finished visit shows the form read-only, without the Submit bar.
class CustomFormPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit CustomFormPage(const CustomFormRouteArgs& args, QWidget* parent = nullptr);
    ~CustomFormPage() override;

    CustomFormCubit& cubit() const { return *cubit_; }
    const std::vector<CustomFormBaseCtrl*>& controls() const { return controls_; }
    // Null for a finished visit.
    core_module::PrimaryButton* submitButton() const { return submit_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The scrolls Submit has started towards a failed control.
    int scrollsStarted() const { return scrollsStarted_; }

    void submit();

private:
    CustomFormBaseCtrl* makeControl(const CustomFormControlSpec& spec);
    void scrollTo(const CustomFormBaseCtrl* control);

    std::unique_ptr<CustomFormCubit> cubit_;
    QString buyerId_;
    int64_t taskId_ = 0;
    std::vector<CustomFormBaseCtrl*> controls_;
    QScrollArea* scroll_ = nullptr;
    core_module::PrimaryButton* submit_ = nullptr;
    QPointer<QVariantAnimation> scrolling_;
    int scrollsStarted_ = 0;
};

}  // namespace erp_module
