/*
 * Builds the page for a visit's custom form and sends its answers. The constructor has the cubit
 * turn the saved value and the form definition into control specs, makes one widget per spec in
 * that order, and puts them in a scroll area above an optional submit button. The widgets work on
 * the cubit's form object by reference, so what they edit and what is sent share one state, and
 * the cubit must outlive them. Submitting walks the widgets and either scrolls to the first
 * failure or hands over to the cubit.
 */
#include "erp_module/src/visit/screen/custom_form_page.h"

#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/button/primary_button.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/visit/bloc/custom_form_cubit.h"
#include "erp_module/src/visit/widget/custom_ctrl_button.h"
#include "erp_module/src/visit/widget/custom_ctrl_choices.h"
#include "erp_module/src/visit/widget/custom_ctrl_img_upload.h"
#include "erp_module/src/visit/widget/custom_ctrl_text_fields.h"

#include <QEasingCurve>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cstdlib>
#include <utility>

namespace erp_module {

namespace {

constexpr int64_t kCustomFormPageFinishedVisit = 1;
constexpr int kCustomFormSubmitBarHeight = 74;
constexpr int kCustomFormSubmitHeight = 44;
constexpr int kCustomFormScrollMs = 200;
constexpr int kCustomFormScrollFrom = 10;  // nearer than this, the failed control is in view

}  // namespace

QString CustomFormRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName,
        {{"key", core_module::routeArgsValue(key)},
         {"type", QString::number(type)},
         {"arriveStatus", QString::number(arriveStatus)},
         {"buyerId", buyerId},
         {"buyerName", buyerName},
         {"taskId", QString::number(taskId)},
         {"subTaskValue", subTaskValue},
         {"customForms", customForms},
         {"subRuleName", subRuleName},
         {"isFromCommission", isFromCommission ? QStringLiteral("true") : QStringLiteral("false")}});
}

core_module::PageRouteInfo customFormRoute(CustomFormRouteArgs args) {
    return core_module::argsRoute(kCustomFormRouteName, std::move(args));
}

CustomFormPage::CustomFormPage(const CustomFormRouteArgs& args, QWidget* parent)
    : BasePageState(parent),
      cubit_(std::make_unique<CustomFormCubit>()),
      buyerId_(args.buyerId),
      taskId_(args.taskId) {
    setObjectName(QStringLiteral("CustomFormPage"));
    // Must come before the loop below, which reads the control specs from the cubit's state.
    cubit_->init(args.subTaskValue.toStdString(), args.customForms.toStdString(), args.buyerId.toStdString(),
                 args.arriveStatus, args.buyerName.toStdString(), args.subRuleName.toStdString());

    auto* column = core_module::appBarColumn(this, {.title = args.subRuleName, .backgroundColor = Qt::white});

    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("customFormBody"));
    form->setAttribute(Qt::WA_StyledBackground);
    form->setStyleSheet(QStringLiteral("#customFormBody { background: white; }"));
    auto* controls = new QVBoxLayout(form);
    controls->setContentsMargins(10, 6, 10, 10);
    controls->setSpacing(0);
    for (const auto& spec : cubit_->state().controls) {
        // Kept in spec order, the order submit() checks them in. The layout gives each control its
        // parent, so the form widget owns it and this vector does not.
        controls_.push_back(makeControl(spec));
        controls->addWidget(controls_.back());
    }
    controls->addStretch(1);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(form);
    column->addWidget(scroll_, 1);

    if (args.arriveStatus != kCustomFormPageFinishedVisit) {
        auto* bar = new QWidget;
        // 74 high less 15 above and 15 below leaves 44, exactly the button's height; change these
        // numbers together.
        bar->setFixedHeight(kCustomFormSubmitBarHeight);
        auto* barRow = new QVBoxLayout(bar);
        barRow->setContentsMargins(16, 15, 16, 15);
        const QString text = erp_module::ErpTexts().submit_t();
        submit_ = core_module::PrimaryButton::full(
            text, {.onTap = [this] { submit(); }, .height = kCustomFormSubmitHeight});
        submit_->setObjectName(QStringLiteral("customFormSubmit"));
        submit_->setAccessibleName(text);
        barRow->addWidget(submit_);
        column->addWidget(bar);
    }
    disposeBag().add([] { core_module::ToastUtils::dismissLoading(); });
    initState();
}

CustomFormPage::~CustomFormPage() {
    if (scrolling_) scrolling_->stop();
    // Deleting the scroll area deletes the form and its controls with it. Left to the QWidget
    // base, that would happen only after the members, cubit_ among them, were destroyed. The
    // pointers in controls_ dangle from here on, hence the clear.
    delete scroll_;  // the controls edit the cubit's form: they go first
    controls_.clear();
    cubit_->close();
}

// Returns a control without a parent; the caller's layout adopts it. The switch has no default
// label, so a kind that is not handled in it ends up as an image upload.
CustomFormBaseCtrl* CustomFormPage::makeControl(const CustomFormControlSpec& spec) {
    CustomForm& form = cubit_->form();
    switch (spec.kind) {
        case CustomFormControlKind::text:
            return new CustomCtrlSingleTextField(form, spec.rule, spec.readOnly);
        case CustomFormControlKind::textarea:
            return new CustomCtrlMultiTextField(form, spec.rule, spec.readOnly);
        case CustomFormControlKind::number:
            return new CustomCtrlNumField(form, spec.rule, spec.readOnly);
        case CustomFormControlKind::checkbox:
            return new CustomCtrlCheckbox(form, spec.rule, spec.readOnly);
        case CustomFormControlKind::radio:
            return new CustomCtrlRadio(form, spec.rule, spec.readOnly);
        case CustomFormControlKind::button:
            return new CustomCtrlButton(form, spec.rule, spec.readOnly, spec.buyerId);
        case CustomFormControlKind::image:
        case CustomFormControlKind::scanCode:  // never listed
            break;
    }
    return new CustomCtrlImgUpload(form, spec.rule, spec.readOnly, spec.waterInfo);
}

// Later controls are not validated once one fails. With no controls at all the loop passes and the
// form goes straight to the cubit.
void CustomFormPage::submit() {
    for (auto* control : controls_) {
        if (!control->validate()) {
            scrollTo(control);
            return;
        }
    }
    // The page goes as a QPointer because it may be destroyed while the sending runs; the pointer
    // then reads null.
    auto sending = cubit_->submit(QPointer<QWidget>(this), buyerId_.toStdString(), taskId_);
    (void)sending;  // closes the page once saved
}

// By how far the control's top lies from the top of the form's view, as the user sees it.
void CustomFormPage::scrollTo(const CustomFormBaseCtrl* control) {
    // Negative when the control lies above the visible area. With the bar at 300 and the control
    // 120 above the view, the distance is -120 and the bar moves from 300 to 180.
    const int distance = control->mapTo(scroll_->viewport(), QPoint(0, 0)).y();
    if (std::abs(distance) < kCustomFormScrollFrom) return;
    QScrollBar* bar = scroll_->verticalScrollBar();
    // An earlier scroll still running would go on setting the same bar, so it is ended first.
    if (scrolling_) scrolling_->stop();
    scrolling_ = new QVariantAnimation(this);
    scrolling_->setDuration(kCustomFormScrollMs);
    scrolling_->setEasingCurve(QEasingCurve::InOutCubic);
    scrolling_->setStartValue(bar->value());
    // May lie beyond the bar's range: at 300 of a maximum of 350, a distance of 120 gives 420, and
    // QScrollBar holds the value at 350.
    scrolling_->setEndValue(bar->value() + distance);
    connect(scrolling_, &QVariantAnimation::valueChanged, bar,
            [bar](const QVariant& value) { bar->setValue(value.toInt()); });
    ++scrollsStarted_;
    scrolling_->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace erp_module
