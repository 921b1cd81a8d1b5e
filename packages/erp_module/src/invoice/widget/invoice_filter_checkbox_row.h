#pragma once

#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace core_module {
class PavuCheckbox;
}

namespace erp_module {

// A 40 high row with a check box and "Expired only (overdue & unpaid)"; a tap on either reports
// the flipped value, and the owner shows what it keeps with setValue.
class InvoiceFilterCheckboxRow : public QWidget {
    Q_OBJECT
public:
    InvoiceFilterCheckboxRow(bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);
    void setValue(bool value);
    bool value() const { return value_; }
    core_module::PavuCheckbox* checkbox() const { return checkbox_; }
    QWidget* tapTarget() const { return tap_; }

private:
    void placeCheckbox();

    bool value_;
    std::function<void(bool)> onChanged_;
    QHBoxLayout* line_ = nullptr;
    core_module::PavuCheckbox* checkbox_ = nullptr;
    QWidget* tap_ = nullptr;
};

}  // namespace erp_module
