#pragma once

#include "pos_module/src/screen/settlement/exemption/exemption_setting_page.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QStringList>

#include <vector>

namespace pos_module {

class ExemptionToggleRow;

// The mobile form of "Exemption Settings": the toggle row, one card per line with its taxable
// amount, rate and tax, then Cancel and Confirm.
class ExemptionSettingMobileLayout : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kInset = 24;

    explicit ExemptionSettingMobileLayout(ExemptionSettingValues values, QWidget* parent = nullptr);

    bool isSelected() const { return isSelected_; }
    ExemptionToggleRow* toggleRow() const { return toggle_; }
    // The texts of each card, in list order.
    std::vector<QStringList> cardTexts() const;
    QWidget* cancelButton() const { return cancel_; }
    QWidget* confirmButton() const { return confirm_; }

private:
    QWidget* lineCard(const data_module::SkuVoItem& line);

    ExemptionSettingValues values_;
    bool isSelected_ = false;
    ExemptionToggleRow* toggle_ = nullptr;
    std::vector<QWidget*> cards_;
    QWidget* cancel_ = nullptr;
    QWidget* confirm_ = nullptr;
};

}  // namespace pos_module
