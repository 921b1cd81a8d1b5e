#pragma once

// The inventory step: batch and shelf-life tracking, then one barcode card per barcode row of
// the state, each with a scan button.

#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace core_module {
class PavuInputField;
}

namespace erp_module {

struct GoodsCreateEditState;
class FormSection;
class SwitchField;
class PriceRowsEmptyView;

struct InventoryStepCallbacks {
    std::function<void(bool)> onBatchManagementChanged;
    std::function<void(bool)> onShelfLifeManagementChanged;
    std::function<void(const std::string&)> onShelfLifeDaysChanged;
    std::function<void(const std::string&)> onEarlyWarningDaysChanged;
    std::function<void(const std::string& rowKey, const std::string& value)> onBarcodeChanged;
};

// A label at the left, its value at the right in up to two lines.
class InventoryInfoRow : public QWidget {
    Q_OBJECT
public:
    InventoryInfoRow(QString label, QWidget* parent = nullptr);
    void setValue(const QString& value);
    QString value() const;

private:
    QLabel* value_;
};

class InventoryBarcodeCard : public QWidget {
    Q_OBJECT
public:
    InventoryBarcodeCard(int number, QWidget* parent = nullptr);
    void render(const Immutable<GoodsBarcodeRowFormData>& row,
                std::function<void(const std::string& rowKey, const std::string& value)> onChanged);
    QString title() const;
    InventoryInfoRow* unitRow() const { return unit_; }
    InventoryInfoRow* specificationRow() const { return specification_; }
    bool showsSpecification() const;
    core_module::PavuInputField* barcodeInput() const { return barcode_; }
    QWidget* scanButton() const { return scan_; }

private:
    static QCoro::Task<> scanInto(QPointer<InventoryBarcodeCard> card);
    FormSection* section_;
    InventoryInfoRow* unit_;
    InventoryInfoRow* specification_;
    core_module::PavuInputField* barcode_;
    QWidget* scan_;
    std::string rowKey_;
    QString shown_;
    std::function<void(const std::string&, const std::string&)> onChanged_;
};

class InventoryStep : public QWidget {
    Q_OBJECT
public:
    explicit InventoryStep(QWidget* parent = nullptr);
    void render(const GoodsCreateEditState& state, bool isEditMode, InventoryStepCallbacks callbacks);

    SwitchField* batchRow() const { return batch_; }
    SwitchField* shelfLifeRow() const { return shelfLife_; }
    core_module::PavuInputField* shelfLifeDaysInput() const { return shelfLifeDays_; }
    core_module::PavuInputField* earlyWarningDaysInput() const { return earlyWarningDays_; }
    const std::vector<InventoryBarcodeCard*>& barcodeCards() const { return cards_; }
    bool showsEmptyView() const;

private:
    FormSection* tracking_;
    SwitchField* batch_;
    SwitchField* shelfLife_;
    core_module::PavuInputField* shelfLifeDays_;
    core_module::PavuInputField* earlyWarningDays_;
    QString shownShelfLifeDays_;
    QString shownEarlyWarningDays_;
    QVBoxLayout* cardsColumn_;
    PriceRowsEmptyView* empty_;
    std::vector<InventoryBarcodeCard*> cards_;
    InventoryStepCallbacks callbacks_;
};

}  // namespace erp_module
