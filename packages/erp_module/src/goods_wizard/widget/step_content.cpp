/*
 * Holds the five step widgets of the wizard in a stack and shows one at a time. They are built
 * once, in the constructor. Each render() hands the state and the matching callbacks only to the
 * step being shown, so the hidden ones keep what they last received.
 */
#include "erp_module/src/goods_wizard/widget/step_content.h"

#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"

#include <QStackedLayout>

namespace erp_module {

StepContent::StepContent(std::shared_ptr<core_module::PavuFilePickerController> imagePicker, QWidget* parent)
    : QWidget(parent) {
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    basic_ = new BasicInformationStep(std::move(imagePicker));
    etims_ = new EtimsDetailsStep;
    specification_ = new SpecificationStep;
    price_ = new PriceStep;
    inventory_ = new InventoryStep;
    // Adding a step to the layout makes it a child of this widget, which then deletes it; the
    // steps need no parent argument above.
    for (QWidget* step : std::initializer_list<QWidget*>{basic_, etims_, specification_, price_, inventory_})
        stack_->addWidget(step);
}

void StepContent::render(const GoodsCreateEditState& state, GoodsCreateEditStep step,
                         const StepContentCallbacks& callbacks) {
    const bool isEditMode = state.goodsId.has_value();
    switch (step) {
        // Each branch renders its step before raising it, so a step coming back into view does not
        // appear with the state of its last visit.
        case GoodsCreateEditStep::basic:
            basic_->render(state, isEditMode, callbacks.basic);
            stack_->setCurrentWidget(basic_);
            return;
        case GoodsCreateEditStep::etims:
            etims_->render(state, isEditMode, callbacks.etims);
            stack_->setCurrentWidget(etims_);
            return;
        case GoodsCreateEditStep::specification:
            specification_->render(state, isEditMode, callbacks.specification);
            stack_->setCurrentWidget(specification_);
            return;
        case GoodsCreateEditStep::price:
            price_->render(state, isEditMode, callbacks.price);
            stack_->setCurrentWidget(price_);
            return;
        default:
            inventory_->render(state, isEditMode, callbacks.inventory);
            stack_->setCurrentWidget(inventory_);
            return;
    }
}

QWidget* StepContent::shownStep() const {
    return stack_->currentWidget();
}

}  // namespace erp_module
