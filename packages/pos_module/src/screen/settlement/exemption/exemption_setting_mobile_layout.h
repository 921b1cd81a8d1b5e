#pragma once

#include "pos_module/src/screen/settlement/exemption/exemption_setting_frame.h"

#include <QStringList>

#include <vector>

namespace pos_module {

// The mobile form of "Exemption Settings": the toggle row, one card per line with its taxable
// amount, rate and tax, then Cancel and Confirm.
class ExemptionSettingMobileLayout : public ExemptionSettingFrame {
    Q_OBJECT
public:
    static constexpr int kInset = 24;

    explicit ExemptionSettingMobileLayout(ExemptionSettingValues values, QWidget* parent = nullptr);

    // The texts of each card, in list order.
    std::vector<QStringList> cardTexts() const;
    QWidget* cancelButton() const { return cancel_; }

private:
    QWidget* lineCard(const data_module::SkuVoItem& line);

    std::vector<QWidget*> cards_;
    QWidget* cancel_ = nullptr;
};

}  // namespace pos_module
