#pragma once

#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/ui/erp_selection_fields.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace core_module {
class PavuInputField;
}

namespace erp_module {

// The head of the other stock editor: party, warehouse, date, number and business type. A
// selection is one button named by its label; the number follows the bloc without taking the
// text being typed.
class OtherStockEditFormSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        OtherStockDocumentType type = OtherStockInDocumentType{};
        std::optional<std::string> partyName;
        std::optional<std::string> warehouseName;
        std::optional<QDateTime> dateTime;
        std::string number;
        std::optional<OtherStockBusinessType> businessType;
        std::function<void(const QString&)> onNumberChanged;
        std::function<void()> onSelectParty;
        std::function<void()> onSelectWarehouse;
        std::function<void()> onSelectDate;
        std::function<void()> onSelectType;
    };

    explicit OtherStockEditFormSection(Params params, QWidget* parent = nullptr);

    void rebuild(Params params);

    // "Customer" or "Vendor".
    QString partyLabel() const;
    // "Stock In#" or "Stock Out#".
    QString numberLabel() const;
    // The tap area of a selection, or the number's field, by its label.
    QWidget* field(const QString& label) const;
    QString valueOf(const QString& label) const;
    core_module::PavuInputField* numberField() const { return number_; }

private:
    QWidget* addSelection(const QString& label, bool required, const QString& hint);
    void renderSelection(const QString& label, const QString& value, const std::function<void()>& onTap);

    Params params_;
    ErpSelectionFields selections_;
    core_module::PavuInputField* number_ = nullptr;
};

}  // namespace erp_module
