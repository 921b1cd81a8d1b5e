#pragma once

#include "data_module/src/entity/enterprise_entity.h"
#include "user_module/src/presentation/widget/choice/choice_cell_box.h"

namespace core_module {
class AssetImage;
}

namespace user_module {

// One enterprise of the enterprise step: an icon (the selected one when chosen) and the name.
// Banned (isBan 1): grey and never shown as chosen.
class EnterpriseCell : public ChoiceCellBox {
    Q_OBJECT
public:
    EnterpriseCell(const data_module::EnterpriseEntity& enterprise, bool selected, QWidget* parent = nullptr);

    static bool isDisabled(const data_module::EnterpriseEntity& enterprise);
    core_module::AssetImage* icon() const;
};

}  // namespace user_module
