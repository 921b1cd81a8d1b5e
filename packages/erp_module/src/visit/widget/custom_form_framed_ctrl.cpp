/*
 * Lays out the frame around a form control and shows the result of its rule's check. The body
 * layout is empty here; a subclass fills it from its own constructor, which runs after this one.
 * validate() asks the form model and updates the error line, and showsError() and errorText() read
 * their answers back from that line.
 */
#include "erp_module/src/visit/widget/custom_form_framed_ctrl.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/ui/red_star_text.h"
#include "erp_module/src/visit/vo/custom_form.h"

#include <QVBoxLayout>

namespace erp_module {

namespace {
constexpr qreal kCustomFormErrorSize = 12;
}  // namespace

CustomFormFramedCtrl::CustomFormFramedCtrl(CustomForm& form, std::size_t rule, bool readOnly, QWidget* parent)
    : CustomFormBaseCtrl(form, rule, readOnly, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(8);
    // Despite its name, isNull being true is what asks for the red star; false and unset both
    // leave it out.
    column->addWidget(new RedStarText(param().isNull == true, label()));
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(8);
    column->addLayout(body_);
    error_ = new core_module::TextView(QString(), core_module::R::style()
                                                      .bodySmall.withColor(core_module::R::color().red)
                                                      .withSize(kCustomFormErrorSize));
    error_->hide();
    column->addWidget(error_);
}

const CustomFormRuleParam& CustomFormFramedCtrl::param() const {
    return form().rules()[rule()];
}

QString CustomFormFramedCtrl::label() const {
    return QString::fromStdString(param().name.value_or(""));
}

bool CustomFormFramedCtrl::validate() {
    // A failure may be marked as not shown: the error line is then hidden, yet the control still
    // answers false. Passing depends on the failure alone, not on what the user sees.
    const auto failure = form().failureOf(rule());
    const bool shown = failure && failure->shown;
    if (shown) error_->setText(QString::fromStdString(failure->message));
    error_->setVisible(shown);
    return !failure;
}

bool CustomFormFramedCtrl::showsError() const {
    // isHidden() reflects this label's own state. isVisible() would also be false while the page
    // around it is not on screen.
    return !error_->isHidden();
}

QString CustomFormFramedCtrl::errorText() const {
    return showsError() ? error_->text() : QString();
}

}  // namespace erp_module
