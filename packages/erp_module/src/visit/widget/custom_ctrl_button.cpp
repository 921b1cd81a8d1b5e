/*
 * Builds the body of the log-in check rule: a submit button that starts the cubit's check and,
 * below it, a red line that depends on the saved answer. The line is set once, on construction,
 * and nothing here listens to the cubit, so a tap does not change it.
 */
#include "erp_module/src/visit/widget/custom_ctrl_button.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/visit/bloc/custom_form_cubit.h"
#include "erp_module/src/visit/vo/custom_form.h"

#include <QVBoxLayout>

#include <utility>

namespace erp_module {

CustomCtrlButton::CustomCtrlButton(CustomForm& form, std::size_t rule, bool readOnly, std::string buyerId,
                                   QWidget* parent)
    : CustomFormFramedCtrl(form, rule, readOnly, parent),
      buyerId_(std::move(buyerId)),
      cubit_(std::make_unique<CusCtrlButtonCubit>()) {
    const erp_module::ErpTexts s;
    button_ = core_module::PrimaryButton::full(s.submit_t(), {.onTap = [this] {
                                                   // The constructor's readOnly parameter hides the
                                                   // method of that name, hence this->.
                                                   if (!this->readOnly()) cubit_->verify();
                                               }});
    button_->setAccessibleName(s.submit_t());
    body()->addWidget(button_);
    notLoggedIn_ =
        new core_module::TextView(s.the_retailer_not_logged_in(),
                                  core_module::R::style().bodySmall.withColor(core_module::R::color().red));
    // Only whether an answer is present counts, not what it says.
    notLoggedIn_->setVisible(param().data && !param().data->empty());
    body()->addWidget(notLoggedIn_);
}

CustomCtrlButton::~CustomCtrlButton() {
    cubit_->close();
}

bool CustomCtrlButton::showsNotLoggedIn() const {
    // isHidden reads the line's own flag; isVisible would also be false while the page around it
    // is not shown.
    return !notLoggedIn_->isHidden();
}

}  // namespace erp_module
