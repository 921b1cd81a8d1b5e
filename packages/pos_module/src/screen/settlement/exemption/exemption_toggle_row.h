#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class CellIcon;

// The exemption row of the dialog: a check box, the label and the amount on a grey box; the
// whole row is the tap target.
class ExemptionToggleRow : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        QString amountText;
        bool selected = false;
        bool amountAtEnd = false;
        std::function<void()> onTap;
    };

    explicit ExemptionToggleRow(Params params, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    zu_devora_zar::SingleGestureDetector* tapTarget() const { return target_; }
    // The icon shown now, "images/checkbox_select.svg" or "images/checkbox_normal.svg".
    QString iconPath() const;

private:
    bool selected_ = false;
    zu_devora_zar::SingleGestureDetector* target_;
    CellIcon* icon_;
};

}  // namespace pos_module
