/*
 * Checks the goods wizard's state and reports the first problem as a message, or nothing when all
 * is in order. The list of shown steps drives everything: Next checks the current shown step and
 * then names the one after it, while the save walks the whole list and stops at the first failure.
 * Both go through the same per-step dispatcher, so a rule added to a step's check applies to both.
 * Typed texts are trimmed and parsed on copies, and the state is read but not changed. The form
 * pointers in the state are dereferenced without a test, so they must be set before a check runs.
 */
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_checks.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/string_ext.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/pricing/document_line_rules.h"
#include "erp_module/src/text/document_name_text.h"

#include <QRegularExpression>

#include <set>

namespace erp_module {

namespace {

// The bloc stores texts untrimmed, so the checks compare and measure a trimmed copy; a text of
// blanks alone then counts as empty.
QString goodsCheckTrimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed();
}

// Fills the label into the custom fields' required text, which the built-in fields share, so every
// missing value reads the same way.
QString goodsCheckRequired(const QString& label) {
    return core_module::StringExt::format(erp_module::ErpTexts::current().tip_custom_field_required(), label);
}

// A decimal number as typed; blank or no number counts as 0.
double goodsCheckDecimal(const std::string& text) {
    bool ok = false;
    const double value = goodsCheckTrimmed(text).toDouble(&ok);
    return ok ? value : 0.0;
}

// Decimal digits with an optional sign and blanks around them; anything else gives the fallback.
qlonglong goodsCheckWhole(const std::string& text, qlonglong fallback) {
    // Compiled on the first call and reused by later ones.
    static const QRegularExpression kWhole(QStringLiteral("^[+-]?[0-9]+$"));
    const auto trimmed = goodsCheckTrimmed(text);
    if (!kWhole.match(trimmed).hasMatch()) return fallback;
    bool ok = false;
    const auto value = trimmed.toLongLong(&ok);
    // Digits can match the pattern and still not fit 64 bits, for example twenty nines; the
    // conversion then fails and the fallback is returned.
    return ok ? value : fallback;
}

// Walks the fields in their listed order and stops at the first failure. A field without an entry
// in the value map is treated like one left blank: it fails when required and otherwise skips its
// pattern.
GoodsCheckFailure goodsCheckCustomFields(const GoodsCreateEditState& state) {
    for (const auto& field : state.customFields) {
        const auto entered = state.customFieldValueMap.find(field.field);
        const auto value =
            entered == state.customFieldValueMap.end() ? QString() : goodsCheckTrimmed(entered->second);
        if (field.isRequired && value.isEmpty())
            return goodsCheckRequired(QString::fromStdString(field.fieldName));
        // An optional field left blank must not be held to its pattern, and a blank pattern sets
        // no demand.
        if (value.isEmpty() || goodsCheckTrimmed(field.fieldMatch).isEmpty()) continue;
        // the pattern guard of the custom fields: a broken pattern checks nothing, a runaway one matches
        // nothing
        if (auto failure = customFieldFailure({field}, {{field.field, value.toStdString()}})) return failure;
    }
    return std::nullopt;
}

}  // namespace

// The decimals follow the configured currency symbol, with a negative setting held at 0. With 2
// decimals, 123456789.25 fits the digit limits and 1.255 does not.
core_module::TypedNumberRule goodsPriceRule() {
    return {.integerDigits = 9, .decimalDigits = std::max(config_module::Config::symbol().decimalDigits, 0)};
}

core_module::TypedNumberRule goodsUnitConversionQuantityRule() {
    return {.integerDigits = 9, .decimalDigits = 4};
}

core_module::TypedNumberRule goodsDaysRule() {
    return {.integerDigits = 9, .decimalDigits = 0};
}

// The order built here is the order in which Next moves and the save checks. Basic, price and
// inventory are always in it, so the list has three to five entries and its front can be read
// without an empty test.
std::vector<GoodsCreateEditStep> goodsVisibleSteps(const GoodsCreateEditState& state) {
    std::vector<GoodsCreateEditStep> steps{GoodsCreateEditStep::basic};
    if (state.showEtims) steps.push_back(GoodsCreateEditStep::etims);
    if (state.enableMultiSpecification) steps.push_back(GoodsCreateEditStep::specification);
    steps.push_back(GoodsCreateEditStep::price);
    steps.push_back(GoodsCreateEditStep::inventory);
    return steps;
}

// The stored step can drop out of the list, for example when it is the specification step and
// multiple specifications are then switched off; the answer is then basic. The state itself keeps
// its old step.
GoodsCreateEditStep goodsCurrentVisibleStep(const GoodsCreateEditState& state) {
    const auto steps = goodsVisibleSteps(state);
    return std::find(steps.begin(), steps.end(), state.currentStep) != steps.end() ? state.currentStep
                                                                                   : steps.front();
}

// The built-in fields come before the custom ones, so a missing category is reported ahead of a
// missing required custom field.
GoodsCheckFailure goodsValidateBasic(const GoodsCreateEditState& state) {
    const auto s = erp_module::ErpTexts::current();
    const auto& basic = *state.basicForm;
    if (const auto fault = savedNameFault(basic.productName); fault != NameFault::none)
        return nameFaultText(fault, s.product_name(), goodsCheckRequired(s.product_name()));
    if (goodsCheckTrimmed(basic.productNumber).isEmpty()) return goodsCheckRequired(s.product_no());
    if (!basic.category) return goodsCheckRequired(s.category());
    if (!basic.unit) return goodsCheckRequired(s.unit_of_measure());
    return goodsCheckCustomFields(state);
}

// Unit conversion rows are checked by position: the first must be filled in, while later ones may
// stay empty. A later row that its own test does not call empty is held to the full check.
GoodsCheckFailure goodsValidateUnitConversions(const GoodsCreateEditState& state) {
    const auto s = erp_module::ErpTexts::current();
    std::set<int64_t> seen;
    for (std::size_t i = 0; i < state.unitConversions.size(); ++i) {
        const auto& row = *state.unitConversions[i];
        if (i > 0 && row.isEmpty()) continue;
        const QString label = i == 0   ? s.unit_conversion_1()
                              : i == 1 ? s.unit_conversion_2()
                                       : s.unit_conversion_3();
        if (!row.unit) return goodsCheckRequired(label);
        // The digit limits are tested before the value, so a quantity with five decimals gets the
        // rule's own refusal rather than the message about zero.
        if (!goodsUnitConversionQuantityRule().takes(goodsCheckTrimmed(row.quantity)))
            return goodsUnitConversionQuantityRule().refusal(label);
        if (goodsCheckDecimal(row.quantity) <= 0) return s.quantity_must_be_greater_than_zero();
        // The base unit may be unset when this check is called by itself; in the step's check the
        // basic fields have already required it.
        if (state.basicForm->unit && state.basicForm->unit->id == row.unit->id)
            return s.auxiliary_unit_cannot_same_as_base();
        // Units are compared by id. With base unit 3 and rows of units 5, 7 and 5, the third
        // insert finds 5 already there and fails.
        if (!seen.insert(row.unit->id).second) return s.auxiliary_unit_cannot_repeat();
    }
    return std::nullopt;
}

GoodsCheckFailure goodsValidateEtims(const GoodsEtimsFormData& form) {
    const auto s = erp_module::ErpTexts::current();
    if (goodsCheckTrimmed(form.productType).isEmpty()) return goodsCheckRequired(s.etims_product_type());
    if (!form.packagingUnit) return goodsCheckRequired(s.packaging_unit());
    if (!form.quantityUnit) return goodsCheckRequired(s.quantity_unit());
    if (!form.originCountry) return goodsCheckRequired(s.origin_country());
    if (!form.itemClassificationCode) return goodsCheckRequired(s.item_classification_code());
    return std::nullopt;
}

GoodsCheckFailure goodsValidateSpecification(const GoodsCreateEditState& state) {
    if (!state.enableMultiSpecification) return std::nullopt;
    const auto s = erp_module::ErpTexts::current();
    const auto& dimensions = state.specificationDimensions;
    // Each dimension needs at least one value; a single one without values fails the step even
    // when the others are filled in.
    if (dimensions.empty() ||
        std::any_of(dimensions.begin(), dimensions.end(), [](const auto& d) { return d.values.empty(); }))
        return s.no_specification_information();
    if (state.specificationSkus.empty()) return goodsCheckRequired(s.generated_skus());
    // Codes are compared trimmed and with their case, so "A1" and " A1 " repeat each other while
    // "a1" counts as another code.
    std::set<QString> codes;
    for (const auto& sku : state.specificationSkus) {
        const auto code = goodsCheckTrimmed(sku->skuCode);
        if (code.isEmpty()) return goodsCheckRequired(s.sku_code());
        if (sku->attributes.empty()) return s.no_specification_information();
        if (!codes.insert(code).second) return s.sku_code_cannot_repeat();
    }
    return std::nullopt;
}

// A price typed or loaded: blank (no price) or a price the field takes, never negative.
GoodsCheckFailure goodsCheckPriceText(const std::string& text, const QString& label, std::size_t row) {
    const auto rule = goodsPriceRule();
    const QString typed = goodsCheckTrimmed(text);
    // Both tests must pass: the rule looks at the trimmed text, the amount test at the text as
    // stored.
    if (typed.isEmpty() || (rule.takes(typed) && isDocumentAmount(text))) return std::nullopt;
    // The row index starts at 0 and the message counts from 1, so index 2 is shown as row 3.
    return core_module::StringExt::fillEach(
        erp_module::ErpTexts::current().tip_row_price_not_an_amount(),
        {label, QString::number(row + 1), QString::number(rule.decimalDigits)});
}

GoodsCheckFailure goodsCheckPriceRow(const GoodsPriceRowFormData& row, std::size_t index) {
    const auto s = erp_module::ErpTexts::current();
    if (auto failure = goodsCheckPriceText(row.purchasePrice, s.purchase_price(), index)) return failure;
    if (auto failure = goodsCheckPriceText(row.wholesalePrice, s.wholesale_price(), index)) return failure;
    if (auto failure = goodsCheckPriceText(row.retailPrice, s.retail_price(), index)) return failure;
    // Level prices share one label, so the message gives the row but not which level failed.
    for (const auto& [level, price] : row.levelPrices)
        if (auto failure = goodsCheckPriceText(price, s.price_levels(), index)) return failure;
    return std::nullopt;
}

GoodsCheckFailure goodsValidatePrice(const GoodsCreateEditState& state) {
    const auto s = erp_module::ErpTexts::current();
    const auto& form = *state.priceForm;
    if (!form.saleTaxSelection) return goodsCheckRequired(s.sale_tax_rate());
    for (std::size_t i = 0; i < form.rows.size(); ++i)
        if (auto failure = goodsCheckPriceRow(*form.rows[i], i)) return failure;
    // The goods' own prices are copied into a temporary row to pass through the same check as the
    // price rows; its level prices stay empty, and index 0 makes a failure read as row 1.
    GoodsPriceRowFormData goodsLevel;
    goodsLevel.purchasePrice = form.purchasePrice;
    goodsLevel.wholesalePrice = form.wholesalePrice;
    goodsLevel.retailPrice = form.retailPrice;
    if (auto failure = goodsCheckPriceRow(goodsLevel, 0)) return failure;
    if (state.showEtims) {
        const bool missing =
            form.rows.empty() || std::any_of(form.rows.begin(), form.rows.end(), [](const auto& row) {
                return goodsCheckDecimal(row->wholesalePrice) <= 0;
            });
        if (missing) return s.wholesale_price_required_and_greater_than_zero();
    }
    return std::nullopt;
}

GoodsCheckFailure goodsValidateInventory(const GoodsInventoryFormData& form) {
    const auto s = erp_module::ErpTexts::current();
    std::set<QString> barcodes;
    for (const auto& row : form.barcodeRows) {
        const auto barcode = goodsCheckTrimmed(row->barcode);
        // Rows without a barcode are left out of the comparison, so several may stay blank.
        if (!barcode.isEmpty() && !barcodes.insert(barcode).second) return s.barcode_cannot_repeat();
    }
    // With shelf life management off, the day texts are not looked at, and leftovers in them
    // cannot block the step.
    if (!form.shelfLifeManagement) return std::nullopt;
    // whole days within the field's digits: a longer number is no shelf life
    const auto shelfLife = goodsCheckWhole(form.shelfLifeDays, 0);
    // The fallback 0 makes a blank or non-numeric text fail the lower bound. The rule adds the
    // upper one: 1234567890 is above 0 but has ten digits.
    if (shelfLife < 1 || !goodsDaysRule().takes(goodsCheckTrimmed(form.shelfLifeDays)))
        return s.shelf_life_is_incorrect();
    if (goodsCheckTrimmed(form.earlyWarningDays).isEmpty()) return std::nullopt;
    // The fallback -1 lets a text that is no whole number, such as 1.5, fail the same test as a
    // typed negative.
    const auto warning = goodsCheckWhole(form.earlyWarningDays, -1);
    if (warning < 0) return s.quantity_must_be_greater_than_zero();
    if (!goodsDaysRule().takes(goodsCheckTrimmed(form.earlyWarningDays)))
        return goodsDaysRule().refusal(s.early_warning_days());
    return std::nullopt;
}

GoodsCheckFailure goodsValidateStep(const GoodsCreateEditState& state, GoodsCreateEditStep step) {
    switch (step) {
        case GoodsCreateEditStep::basic:
            if (auto failure = goodsValidateBasic(state)) return failure;
            // Unit conversions belong to the basic step and are checked after its fields, while
            // multiple units are on.
            return state.enableMultiUnits ? goodsValidateUnitConversions(state) : std::nullopt;
        case GoodsCreateEditStep::etims:
            return goodsValidateEtims(*state.etimsForm);
        case GoodsCreateEditStep::specification:
            return goodsValidateSpecification(state);
        case GoodsCreateEditStep::price:
            return goodsValidatePrice(state);
        case GoodsCreateEditStep::inventory:
            return goodsValidateInventory(*state.inventoryForm);
    }
    return std::nullopt;
}

// A failure comes back without a target. On the last step both parts are empty, which tells the
// caller that the checks passed and nothing follows. With eTIMS hidden and multiple specifications
// on, basic leads to specification.
GoodsNextStep goodsNextStep(const GoodsCreateEditState& state) {
    const auto steps = goodsVisibleSteps(state);
    const auto current = goodsCurrentVisibleStep(state);
    if (auto failure = goodsValidateStep(state, current)) return {std::move(failure), std::nullopt};
    const auto at = std::find(steps.begin(), steps.end(), current);
    if (at == steps.end() || std::next(at) == steps.end()) return {std::nullopt, std::nullopt};
    return {std::nullopt, *std::next(at)};
}

// Steps that are not shown are skipped, so unfinished eTIMS data cannot block a save while eTIMS
// is hidden. If basic passes and price fails, the result holds the price message and the price
// step, and inventory is not checked.
GoodsSaveCheck goodsSaveCheck(const GoodsCreateEditState& state) {
    for (const auto step : goodsVisibleSteps(state)) {
        if (auto failure = goodsValidateStep(state, step)) return {std::move(failure), step};
    }
    return {};
}

}  // namespace erp_module
