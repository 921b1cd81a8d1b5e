#pragma once

#include "data_module/src/entity/company_entity.h"
#include "user_module/src/presentation/widget/choice/choice_cell_box.h"

namespace user_module {

// One company of the company step: its logo in a circle (a smaller placeholder without a logo
// address) and the name. Banned (isBan 1): grey, logo at half opacity, never shown as chosen.
class CompanyCell : public ChoiceCellBox {
    Q_OBJECT
public:
    static constexpr int kLogoSize = 48;
    static constexpr int kPlaceholderSize = 28;

    CompanyCell(const data_module::CompanyEntity& company, bool selected, QWidget* parent = nullptr);

    static bool isDisabled(const data_module::CompanyEntity& company) { return company.isBan == 1; }
    static bool hasLogo(const data_module::CompanyEntity& company);
    // The logo's opacity: 0.5 for a banned company, 1 otherwise.
    qreal logoOpacity() const { return logoOpacity_; }

private:
    qreal logoOpacity_ = 1.0;
};

}  // namespace user_module
