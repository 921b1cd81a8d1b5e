#include "erp_module/src/pdf/print_pdf_item_table.h"
#include "erp_module/src/text/document_name_text.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/print_template_entity.h"
#include "erp_module/src/pdf/print_pdf_values.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <map>

namespace erp_module {

namespace {

using core_module::Decimal;
using S = erp_module::ErpTexts;
using Cell = PrintItemColumn::Cell;

struct ItemTableColumnRule {
    std::optional<PrintTemplateValueEntity> PrintTemplateTable::*entry;
    const char* key;
    QString (S::*header)() const;
    const char* defaultPath;  // "" for the columns of fixed keys
    Cell cell;
};

// The drawing order: the reference column comes after the total column.
const std::array<ItemTableColumnRule, 17>& itemTableColumnRules() {
    using T = PrintTemplateTable;
    static const std::array<ItemTableColumnRule, 17> rules{{
        {&T::lineNumber, "lineNumber", &S::no_t, "", Cell::lineNumber},
        {&T::fundAccount, "fundAccount", &S::fund_account, "accountData.name", Cell::text},
        {&T::skuNo, "skuNo", &S::sku_code, "specData.skuCode", Cell::text},
        {&T::goodsName, "goodsName", &S::item_name, "goodsData.name", Cell::goodsName},
        {&T::category, "category", &S::category, "goodsData.categoryData.name", Cell::text},
        {&T::brand, "brand", &S::brand, "goodsData.brandData.name", Cell::text},
        {&T::spec, "spec", &S::variant, "specData.attributeValue", Cell::text},
        {&T::warehouse, "warehouse", &S::warehouse_t, "warehouseData.name", Cell::text},
        {&T::unit, "unit", &S::uom, "multiUnitInfoName", Cell::text},
        {&T::quantity, "quantity", &S::quantity, "nums", Cell::text},
        {&T::price, "price", &S::unit_price, "priceIncludingTax", Cell::money},
        {&T::taxRate, "taxRate", &S::tax_rate, "goodTaxRate", Cell::rate},
        {&T::tax, "tax", &S::tax, "goodTaxAmount", Cell::money},
        {&T::discount, "discount", &S::discount, "", Cell::discount},
        {&T::amount, "amount", &S::total_t, "priceTaxIncluded", Cell::money},
        {&T::settlementNumber, "settlementNumber", &S::reference_no, "settle", Cell::text},
        {&T::remark, "remark", &S::note_t, "data", Cell::text},
    }};
    return rules;
}

std::string itemTableStd(const QString& text) {
    return text.toStdString();
}

QString itemTableMoney(const QString& text) {
    return core_module::MoneyFormatter::format(itemTableStd(text));
}

QString itemTableMoney(const Decimal& number) {
    return core_module::MoneyFormatter::format(core_module::decimalText(number));
}

Decimal itemTableDecimal(const QString& text) {
    return core_module::parseDecimalOrZero(itemTableStd(text));
}

const Json* itemTableChild(const Json& map, const char* key) {
    if (!map.is_object()) return nullptr;
    const auto found = map.find(key);
    return found == map.end() || found->is_null() ? nullptr : &*found;
}

const Json& itemTableList(const Json& lines) {
    static const Json empty = Json::array();
    return lines.is_array() ? lines : empty;
}

bool itemTableIsNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

// Exactly two decimal places: a rate of 16 gives 16.00.
QString itemTableTwoPlaces(const Decimal& number) {
    QString text = QString::fromStdString(core_module::roundedDecimalText(number, 2));
    qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0) {
        point = text.size();
        text += QLatin1Char('.');
    }
    return text + QString(2 - (text.size() - point - 1), QLatin1Char('0'));
}

struct ItemTableSums {
    Decimal taxable;
    Decimal tax;
};

std::vector<PrintTaxSummaryRow> itemTableEtimsRows(const Json& summary, ItemTableSums& sums) {
    std::vector<PrintTaxSummaryRow> rows;
    for (const char* cls : {"A", "B", "C", "D", "E"}) {
        const std::string c(cls);
        const Json* rate = itemTableChild(summary, ("taxRate" + c).c_str());
        const Json* name = itemTableChild(summary, ("taxRate" + c + "Name").c_str());
        const Json* taxable = itemTableChild(summary, ("taxableAmount" + c).c_str());
        const Json* tax = itemTableChild(summary, ("taxAmount" + c).c_str());
        if (!rate && !name && !taxable && !tax) continue;  // a class the summary does not hold
        QString label = name ? printJsonText(*name) : QString::fromStdString(c);
        const QString rateText = rate ? printJsonText(*rate).trimmed() : QString();
        const bool zeroRate = itemTableIsNumber(rateText) && core_module::isZero(itemTableDecimal(rateText));
        if (rate && !zeroRate) label += QStringLiteral("(") + rateText + QStringLiteral("%)");
        const Decimal taxableAmount = itemTableDecimal(taxable ? printJsonText(*taxable) : QString());
        const Decimal taxAmount = itemTableDecimal(tax ? printJsonText(*tax) : QString());
        sums.taxable = sums.taxable + taxableAmount;
        sums.tax = sums.tax + taxAmount;
        rows.push_back({label, itemTableMoney(taxableAmount), itemTableMoney(taxAmount)});
    }
    return rows;
}

struct ItemTableGroup {
    QString label;
    Decimal taxable;
    Decimal tax;
};

std::vector<PrintTaxSummaryRow> itemTableLineRows(const Json& lines, ItemTableSums& sums) {
    std::vector<ItemTableGroup> typed;
    std::vector<ItemTableGroup> rated;
    std::map<QString, std::size_t> typedAt;
    std::map<QString, std::size_t> ratedAt;
    for (const auto& line : itemTableList(lines)) {
        ItemTableGroup* group = nullptr;
        const Json* taxType = itemTableChild(line, "goodTaxTypeData");
        if (taxType && taxType->is_object()) {
            const QString id = printValueAtPath(*taxType, "id");
            auto [at, added] = typedAt.emplace(id, typed.size());
            if (added)
                typed.push_back({.label = printValueAtPath(*taxType, "taxName") + QStringLiteral("(") +
                                          printValueAtPath(*taxType, "taxRate") + QStringLiteral("%)")});
            group = &typed[at->second];
        } else {
            const Json* rate = itemTableChild(line, "goodTaxRate");
            const QString key =
                itemTableTwoPlaces(itemTableDecimal(rate ? printJsonText(*rate) : QStringLiteral("0")));
            auto [at, added] = ratedAt.emplace(key, rated.size());
            if (added) rated.push_back({.label = key + QStringLiteral("%")});
            group = &rated[at->second];
        }
        group->taxable = group->taxable + itemTableDecimal(printValueAtPath(line, "localTotal"));
        group->tax = group->tax + itemTableDecimal(printValueAtPath(line, "localGoodTaxAmount"));
    }
    std::vector<PrintTaxSummaryRow> rows;
    for (const auto* groups : {&typed, &rated})
        for (const auto& g : *groups) {
            sums.taxable = sums.taxable + g.taxable;
            sums.tax = sums.tax + g.tax;
            rows.push_back({g.label, itemTableMoney(g.taxable), itemTableMoney(g.tax)});
        }
    return rows;
}

QString itemTableCurrencySuffix(const PrintPreparedValues& values, const std::optional<QString>& code) {
    return values.foreignCurrency() ? QStringLiteral("(") + code.value_or(QString()) + QStringLiteral(")")
                                    : QString();
}

}  // namespace

std::vector<PrintItemColumn> printItemColumns(const PrintTemplateEntity& printTemplate) {
    std::vector<PrintItemColumn> columns;
    if (!printTemplate.table) return columns;
    const auto s = S::current();
    for (const auto& rule : itemTableColumnRules()) {
        const auto& entry = (*printTemplate.table).*rule.entry;
        if (!printEntryOn(entry)) continue;
        columns.push_back(
            {.key = rule.key,
             .header = (s.*rule.header)(),
             .path = *rule.defaultPath ? printEntryPath(entry, rule.defaultPath) : std::string(),
             .width = double(entry->width.value_or(1)),
             .cell = rule.cell});
    }
    return columns;
}

QString printItemCellText(const PrintItemColumn& column, const Json& line, std::size_t index) {
    switch (column.cell) {
        case Cell::lineNumber:
            return QString::number(index + 1);
        case Cell::discount:
            return printDiscountText(line);
        case Cell::money:
            return itemTableMoney(printValueAtPath(line, column.path));
        case Cell::rate:
            return printValueAtPath(line, column.path) + QStringLiteral("%");
        case Cell::text:
            return printValueAtPath(line, column.path);
        case Cell::goodsName:
            return shownNameText(printValueAtPath(line, column.path));
    }
    return {};
}

QString printDiscountText(const Json& line) {
    if (printValueAtPath(line, "discountType") == QStringLiteral("1")) {
        const auto rounded =
            core_module::roundedDecimalText(itemTableDecimal(printValueAtPath(line, "discount")), 2);
        return QString::fromStdString(core_module::decimalText(core_module::parseDecimalOrZero(rounded))) +
               QStringLiteral("%");
    }
    return itemTableMoney(printValueAtPath(line, "discountAmount"));
}

QString printQuantitySum(const Json& lines) {
    Decimal sum;
    for (const auto& line : itemTableList(lines)) {
        const Json* nums = itemTableChild(line, "nums");
        if (!nums || !(nums->is_number() || nums->is_string())) continue;
        const QString text = printJsonText(*nums).trimmed();
        if (itemTableIsNumber(text)) sum = sum + itemTableDecimal(text);
    }
    // an integer sum of integer terms and a decimal sum both read best without trailing zeros
    return QString::fromStdString(core_module::decimalText(sum));
}

std::vector<PrintTotalsRow> printTotalsRows(const PrintTemplateEntity& printTemplate,
                                            const PrintPreparedValues& v, const Json& lines) {
    std::vector<PrintTotalsRow> rows;
    if (!printTemplate.total) return rows;
    const auto& t = *printTemplate.total;
    const auto s = S::current();
    const auto colon = QStringLiteral(":");
    const auto notZero = [](const QString& text) { return !core_module::isZero(itemTableDecimal(text)); };

    Decimal taxTotal;
    const std::string taxPath = printEntryPath(t.tax, "goodTaxAmount");
    for (const auto& line : itemTableList(lines))
        taxTotal = taxTotal + itemTableDecimal(printValueAtPath(line, taxPath));
    const QString currency = itemTableCurrencySuffix(v, v.foreignCurrencyCode);

    if (printEntryOn(t.subtotal) && !v.subTotal.isEmpty())
        rows.push_back({s.sbu_total() + colon, itemTableMoney(v.subTotal), false});
    if (printEntryOn(t.tax) && !core_module::isZero(taxTotal))
        rows.push_back({s.tax_amount() + colon, itemTableMoney(taxTotal), false});
    if (printEntryOn(t.discountAmount) && notZero(v.adjustment))
        rows.push_back({s.adjustment_account() + colon, itemTableMoney(v.adjustment), false});
    if (printEntryOn(t.totalAmount) && !v.totalAmount.isEmpty())
        rows.push_back({s.total_amount() + currency + colon, itemTableMoney(v.totalAmount), true});
    if (printEntryOn(t.paymentAmount) && notZero(v.paymentAmount))
        rows.push_back({s.payment_amount() + colon, itemTableMoney(v.paymentAmount), false});
    if (printEntryOn(t.payablesBalance) && !v.balanceDue.isEmpty())
        rows.push_back({s.balance_due() + currency + colon, itemTableMoney(v.balanceDue), true});
    return rows;
}

QString printTaxSummaryHeading(const PrintPreparedValues& v) {
    QString heading = S::current().tax_summary();
    if (v.foreignCurrency())
        heading += QStringLiteral("(1 ") + *v.foreignCurrencyCode + QStringLiteral(" = ") + v.exchangeRate +
                   QStringLiteral(" ") + *v.localCurrencyCode + QStringLiteral(")");
    return heading;
}

std::vector<QString> printTaxSummaryHeader(const PrintPreparedValues& v) {
    const auto s = S::current();
    const QString local = itemTableCurrencySuffix(v, v.localCurrencyCode);
    return {s.tax_rate(), s.taxable_amount() + local, s.tax() + local};
}

std::vector<PrintTaxSummaryRow> printTaxSummaryRows(const Json& form, const Json& lines) {
    ItemTableSums sums;
    const Json* etims = itemTableChild(form, "etimsInfo");
    const Json* summary = etims ? itemTableChild(*etims, "taxSummary") : nullptr;
    auto rows =
        summary && summary->is_object() ? itemTableEtimsRows(*summary, sums) : itemTableLineRows(lines, sums);
    rows.push_back({S::current().total_t2(), itemTableMoney(sums.taxable), itemTableMoney(sums.tax)});
    return rows;
}

}  // namespace erp_module
