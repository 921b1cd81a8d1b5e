#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace core_module {
class PavuInputField;
}

namespace erp_module {

// "Total Amount" over the minimum and maximum inputs side by side: unsigned amounts of at most
// 9 integer digits and the company's decimal digits; a refused keystroke keeps the text.
class InvoiceFilterAmountRangeSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString minHint;
        QString maxHint;
        QString minValue;
        QString maxValue;
        std::function<void(const QString&)> onMinChanged;
        std::function<void(const QString&)> onMaxChanged;
    };

    explicit InvoiceFilterAmountRangeSection(Params params, QWidget* parent = nullptr);
    // Shows these texts (a reset), without a change report.
    void setValues(const QString& minValue, const QString& maxValue);
    core_module::PavuInputField* minField() const { return min_; }
    core_module::PavuInputField* maxField() const { return max_; }

private:
    core_module::PavuInputField* field(const QString& hint, const QString& value,
                                       std::function<void(const QString&)> onChanged);

    Params params_;
    core_module::PavuInputField* min_ = nullptr;
    core_module::PavuInputField* max_ = nullptr;
};

}  // namespace erp_module
