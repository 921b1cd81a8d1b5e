#pragma once

// The body of the wizard: the control of one step, handed its group of callbacks.

#include "erp_module/src/goods_wizard/widget/basic_information_step.h"
#include "erp_module/src/goods_wizard/widget/etims_details_step.h"
#include "erp_module/src/goods_wizard/widget/inventory_step.h"
#include "erp_module/src/goods_wizard/widget/price_step.h"
#include "erp_module/src/goods_wizard/widget/specification_step.h"

#include <QWidget>

#include <memory>

class QStackedLayout;

namespace erp_module {

struct StepContentCallbacks {
    BasicStepCallbacks basic;
    EtimsStepCallbacks etims;
    SpecificationStepCallbacks specification;
    PriceStepCallbacks price;
    InventoryStepCallbacks inventory;
};

class StepContent : public QWidget {
    Q_OBJECT
public:
    explicit StepContent(std::shared_ptr<core_module::PavuFilePickerController> imagePicker,
                         QWidget* parent = nullptr);
    // Shows the step's control; any step without one of its own shows the inventory step.
    void render(const GoodsCreateEditState& state, GoodsCreateEditStep step,
                const StepContentCallbacks& callbacks);

    QWidget* shownStep() const;
    BasicInformationStep* basicStep() const { return basic_; }
    EtimsDetailsStep* etimsStep() const { return etims_; }
    SpecificationStep* specificationStep() const { return specification_; }
    PriceStep* priceStep() const { return price_; }
    InventoryStep* inventoryStep() const { return inventory_; }

private:
    QStackedLayout* stack_;
    BasicInformationStep* basic_;
    EtimsDetailsStep* etims_;
    SpecificationStep* specification_;
    PriceStep* price_;
    InventoryStep* inventory_;
};

}  // namespace erp_module
