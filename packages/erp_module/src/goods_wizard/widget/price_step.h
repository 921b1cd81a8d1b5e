#pragma once

// The price step: the pricing switches and taxes, then the price rows of the state, one card per
// SKU when prices are set per specification.

#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace core_module {
class PavuInputField;
}

namespace erp_module {

struct GoodsCreateEditState;
class FieldLabel;
class FormSection;
class SwitchField;
class PriceRowsEmptyView;

struct PriceStepCallbacks {
    std::function<void(bool)> onSetPriceBySpecificationChanged;
    std::function<void(bool)> onSetPriceByLevelChanged;
    std::function<void(const SaleTaxSelection&)> onSaleTaxChanged;
    std::function<void(const TaxTypeEntity&)> onPurchaseTaxChanged;
    std::function<void(const std::string& rowKey, const std::string& value)> onPurchasePriceChanged;
    std::function<void(const std::string& rowKey, const std::string& value)> onWholesalePriceChanged;
    std::function<void(const std::string& rowKey, const std::string& value)> onRetailPriceChanged;
    std::function<void(const std::string& rowKey, int64_t priceLevelId, const std::string& value)>
        onLevelPriceChanged;
};

// A label at the left and an amount box at the right; only a change of the text is reported.
class PriceAmountInputRow : public QWidget {
    Q_OBJECT
public:
    PriceAmountInputRow(QString label, QWidget* parent = nullptr);
    void render(bool isRequired, const std::string& text, std::function<void(const std::string&)> onChanged);
    core_module::PavuInputField* input() const { return input_; }
    FieldLabel* label() const { return label_; }

private:
    QString labelText_;
    FieldLabel* label_;
    core_module::PavuInputField* input_;
    QString shown_;
    std::function<void(const std::string&)> onChanged_;
};

// A tappable row with a label, a value text and an arrow; the tap opens a sheet.
class PriceDividerPickRow : public QWidget {
    Q_OBJECT
public:
    PriceDividerPickRow(QString label, bool isRequired, bool withDivider, QWidget* parent = nullptr);
    // An absent value shows "Select" in the hint colour; an empty one shows nothing.
    void render(std::optional<QString> value, std::function<void()> onTap);
    QString valueText() const;
    Q_INVOKABLE void press();

private:
    QLabel* value_;
    std::function<void()> onTap_;
};

class PriceUomRowCard : public QWidget {
    Q_OBJECT
public:
    PriceUomRowCard(const GoodsPriceRowFormData& row,
                    const std::vector<Immutable<GoodsCreateEditOptionData>>& levels, bool grouped,
                    bool showLevels, QWidget* parent = nullptr);
    void render(const Immutable<GoodsPriceRowFormData>& row, bool showEtims,
                const PriceStepCallbacks& callbacks);
    PriceAmountInputRow* purchase() const { return purchase_; }
    PriceAmountInputRow* wholesale() const { return wholesale_; }
    PriceAmountInputRow* retail() const { return retail_; }
    const std::vector<PriceAmountInputRow*>& levelRows() const { return levelRows_; }
    bool showsLevels() const { return !levelRows_.empty(); }

private:
    std::vector<int64_t> levelIds_;
    PriceAmountInputRow* purchase_;
    PriceAmountInputRow* wholesale_;
    PriceAmountInputRow* retail_;
    std::vector<PriceAmountInputRow*> levelRows_;
};

class PriceStep : public QWidget {
    Q_OBJECT
public:
    explicit PriceStep(QWidget* parent = nullptr);
    void render(const GoodsCreateEditState& state, bool isEditMode, PriceStepCallbacks callbacks);

    SwitchField* bySpecificationRow() const { return bySpecification_; }
    SwitchField* byLevelRow() const { return byLevel_; }
    PriceDividerPickRow* saleTaxRow() const { return saleTax_; }
    PriceDividerPickRow* purchaseTaxRow() const { return purchaseTax_; }
    // The group cards' titles, empty for a card without one.
    std::vector<QString> groupTitles() const;
    const std::vector<PriceUomRowCard*>& rowCards() const { return rowCards_; }
    bool showsEmptyView() const;

private:
    void rebuildRows(const GoodsCreateEditState& state);
    void openSaleTaxSheet();
    void openPurchaseTaxSheet();

    FormSection* settings_;
    SwitchField* bySpecification_;
    SwitchField* byLevel_;
    PriceDividerPickRow* saleTax_;
    PriceDividerPickRow* purchaseTax_;
    QVBoxLayout* rows_;
    PriceRowsEmptyView* empty_;
    std::vector<FormSection*> groupCards_;
    std::vector<PriceUomRowCard*> rowCards_;
    std::string structure_;
    std::optional<SaleTaxSelection> saleTaxSelection_;
    std::optional<TaxTypeEntity> purchaseTaxType_;
    PriceStepCallbacks callbacks_;
};

}  // namespace erp_module
