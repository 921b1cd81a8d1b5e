#pragma once

#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/pricing/sku_price.h"

#include "core_module/src/helper/typed_number_rule.h"
#include "core_module/src/ui/input/pavu_input_field.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace core_module {
class BottomSheetBox2;
class TWElevatedButton;
}  // namespace core_module

namespace erp_module {

// "Set Price": the unit price, the discount rate in percent and the discounted price of a line (or
// of every row of a unit, opened without one), each recomputing the others as the user types. A
// field answers only edits made while it has the focus, so texts the sheet writes trigger nothing.
// All arithmetic is exact decimal. Save reports the SkuPrice and closes; the close button reports
// nothing.
class GoodsModifyPricePage : public QWidget {
    Q_OBJECT
public:
    GoodsModifyPricePage(std::optional<SkuItem> skuItem, std::function<void(const SkuPrice&)> onSave,
                         QWidget* parent = nullptr);

    // The page in its frame: the close button at the start, "Set Price", "Save" at the end.
    static core_module::BottomSheetBox2* buildSheet(GoodsModifyPricePage* page);
    // Over the current page through the application's navigator; nothing without one.
    static void show(std::optional<SkuItem> skuItem, std::function<void(const SkuPrice&)> onSave);

    core_module::PavuInputField* priceField() const { return price_; }
    core_module::PavuInputField* discountRateField() const { return discountRate_; }
    core_module::PavuInputField* discountField() const { return discount_; }
    core_module::TWElevatedButton* saveButton() const { return save_; }
    const std::string& rawPrice() const { return rawPrice_; }
    const std::string& discountRate() const { return rate_; }
    bool priceChanged() const { return priceChanged_; }

    // What Save returns now.
    SkuPrice result() const;
    void save();

private:
    void priceEdited(const QString& text);
    void discountRateEdited(const QString& text);
    void discountEdited(const QString& text);
    // The discounted price of rawPrice at the current rate, to the currency's places.
    std::string discountedPriceText() const;
    enum class Field { price, discountRate, discount };
    core_module::PavuInputField* field(Field which) const;
    core_module::PavuInputField::Params fieldParams(Field which);
    core_module::TypedNumberRule fieldRule(Field which) const;
    static QString fieldName(Field which);
    // The first field's refusal of its text, or nothing.
    std::optional<QString> refusal() const;
    // Writes a text the sheet computed; the field's own listener does not hear it.
    void write(Field which, const std::string& text);

    std::optional<SkuItem> skuItem_;
    std::function<void(const SkuPrice&)> onSave_;
    int places_;
    std::string rawPrice_ = "0";
    std::string rate_ = "0";
    bool priceChanged_ = false;
    core_module::PavuInputField* price_ = nullptr;
    core_module::PavuInputField* discountRate_ = nullptr;
    core_module::PavuInputField* discount_ = nullptr;
    core_module::TWElevatedButton* save_ = nullptr;
};

}  // namespace erp_module
