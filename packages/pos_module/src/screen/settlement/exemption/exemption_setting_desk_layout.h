#pragma once

#include "pos_module/src/screen/settlement/exemption/exemption_setting_page.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QStringList>

#include <vector>

namespace pos_module {

class ExemptionToggleRow;

// The desktop form of "Exemption Settings": the toggle row, a table of the lines with their tax,
// then Close and Confirm.
class ExemptionSettingDeskLayout : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 800;

    explicit ExemptionSettingDeskLayout(ExemptionSettingValues values, QWidget* parent = nullptr);

    bool isSelected() const { return isSelected_; }
    ExemptionToggleRow* toggleRow() const { return toggle_; }
    // The five column texts of each listed line, in list order.
    std::vector<QStringList> rowTexts() const;
    QWidget* closeTextButton() const { return closeText_; }
    QWidget* confirmButton() const { return confirm_; }

private:
    QWidget* tableHeader();
    QWidget* tableRow(const data_module::SkuVoItem& line, int index, bool last);

    ExemptionSettingValues values_;
    bool isSelected_ = false;
    ExemptionToggleRow* toggle_ = nullptr;
    std::vector<QWidget*> rows_;
    QWidget* closeText_ = nullptr;
    QWidget* confirm_ = nullptr;
};

}  // namespace pos_module
