#pragma once

#include "pos_module/src/screen/settlement/exemption/exemption_setting_page.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

class QScrollArea;

namespace pos_module {

class ExemptionToggleRow;

// What the wide and the narrow "Exemption Settings" share: the lines' values, the toggle row and
// its choice, the white list and the Confirm button, which closes with the choice.
class ExemptionSettingFrame : public PosDialogFrame {
    Q_OBJECT
public:
    bool isSelected() const { return isSelected_; }
    ExemptionToggleRow* toggleRow() const { return toggle_; }
    QWidget* confirmButton() const { return confirm_; }

protected:
    ExemptionSettingFrame(int width, ExemptionSettingValues values, QWidget* parent);

    // The toggle row under the title: `label` with the tax amount.
    void addToggleRow(const QString& label, bool amountAtEnd);
    // A scroll of the list on the white dialog; `name` tells its list and viewport apart.
    static QScrollArea* whiteListScroll(QWidget* list, const QString& name);
    // Confirm, closing the dialog with the choice.
    QWidget* makeConfirmButton();

    ExemptionSettingValues values_;

private:
    bool isSelected_ = false;
    ExemptionToggleRow* toggle_ = nullptr;
    QWidget* confirm_ = nullptr;
};

}  // namespace pos_module
