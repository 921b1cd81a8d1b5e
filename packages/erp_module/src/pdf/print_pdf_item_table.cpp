/*
 * Turns document lines, template entries and prepared values into the texts of the item table, the
 * totals block and the tax summary. For the item table, a fixed rule list is filtered by the
 * template into columns, and each column then tells how to read and format a cell of a line. The
 * tax summary takes its rows from the eTIMS summary when the form holds one, and otherwise groups
 * the lines by tax. Amounts are added as decimals and formatted only when a row is made, so sums
 * do not suffer from display rounding. Missing data mostly yields empty lists or zero amounts, not
 * errors.
 */
#include "erp_module/src/pdf/print_pdf_item_table.h"
#include "erp_module/src/text/document_name_text.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/print_template_entity.h"
#include "erp_module/src/pdf/print_pdf_values.h"
#include "erp_module/src/pricing/tax_label.h"
#include "erp_module/src/tax/sale_line_tax_snapshot.h"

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

// Ties one template entry to its column. The member pointers let a single loop in printItemColumns
// read any entry of the table and any header text.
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
    // The order here is the order on paper. The array size must match the number of rules: too
    // many do not compile, but too few leave an empty rule at the end whose null pointers
    // printItemColumns would use.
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

// Text that cannot be read as a number counts as zero, so an absent amount adds nothing to a sum.
Decimal itemTableDecimal(const QString& text) {
    return core_module::parseDecimalOrZero(itemTableStd(text));
}

// Gives null for a missing key, for a JSON null and for a parent that is no map, so callers need
// one check only. The pointer leads into the given map and lives no longer than it.
const Json* itemTableChild(const Json& map, const char* key) {
    if (!map.is_object()) return nullptr;
    const auto found = map.find(key);
    return found == map.end() || found->is_null() ? nullptr : &*found;
}

// Guards the loops over lines: iterating a JSON map would visit its values as if they were lines.
// The empty array is static because a reference to it is returned.
const Json& itemTableList(const Json& lines) {
    static const Json empty = Json::array();
    return lines.is_array() ? lines : empty;
}

bool itemTableIsNumber(const QString& text) {
    // Accepts "12", "12.", ".5", "-3.25" and "1e3"; refuses empty text, "2 pcs" and "1,000".
    // Callers trim first, since surrounding spaces are refused too.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

// Running totals over the summary rows, filled while the rows are made and used for the closing
// total row.
struct ItemTableSums {
    Decimal taxable;
    Decimal tax;
};

// Makes a row for each class the summary mentions, in the order A to E, and adds its amounts to
// the sums. One key of the four is enough for a row; the missing amounts then print as zero.
std::vector<PrintTaxSummaryRow> itemTableEtimsRows(const Json& summary, ItemTableSums& sums) {
    std::vector<PrintTaxSummaryRow> rows;
    for (const char* cls : {"A", "B", "C", "D", "E"}) {
        const std::string c(cls);
        const Json* rate = itemTableChild(summary, ("taxRate" + c).c_str());
        const Json* name = itemTableChild(summary, ("taxRate" + c + "Name").c_str());
        const Json* taxable = itemTableChild(summary, ("taxableAmount" + c).c_str());
        const Json* tax = itemTableChild(summary, ("taxAmount" + c).c_str());
        if (!rate && !name && !taxable && !tax) continue;  // a class the summary does not hold
        // The summary's own name wins over the class letter.
        QString label = name ? printJsonText(*name) : QString::fromStdString(c);
        const QString rateText = rate ? printJsonText(*rate).trimmed() : QString();
        // Compared as a number, so "0" and "0.00" both count as zero and add no rate to the label.
        // With class B, no name and rate 16 the label is "B(16%)".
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

// A line's saved tax breakdown when it holds one with parts: such a line counts with its parts,
// as on the detail pages, never once more under its tax type or its bare rate.
std::optional<SaleLineTaxSnapshot> itemTableSnapshot(const Json& line) {
    // No value sends the line on to its tax type or bare rate. That covers a breakdown that is
    // absent, unreadable, without a selection or without parts.
    const Json* saved = itemTableChild(line, "taxSnapshot");
    if (!saved || !saved->is_object()) return std::nullopt;
    auto read = SaleLineTaxSnapshot::fromJson(*saved);
    if (read.isLeft() || read.right().selectionType == SaleTaxSelectionType::none ||
        read.right().items.empty())
        return std::nullopt;
    return std::move(read).right();
}

// `part` of the document's `whole` in local money: `local` in proportion, exact when they agree.
Decimal itemTableLocalShare(const std::string& part, const QString& whole, const QString& local) {
    // A zero whole would mean a division by zero, and equal amounts need no conversion, so both
    // return the part as it is. Otherwise a part of 40 in a whole of 200 with 26000 local gives 40
    // * 26000 / 200 = 5200. Multiplying first leaves the division as the only step that can lose
    // digits.
    const Decimal wholeNumber = itemTableDecimal(whole);
    if (core_module::isZero(wholeNumber) || core_module::compare(wholeNumber, itemTableDecimal(local)) == 0)
        return core_module::parseDecimalOrZero(part);
    return core_module::parseDecimalOrZero(core_module::CalculatorCore(part)
                                               .multiply(itemTableStd(local))
                                               .divide(itemTableStd(whole))
                                               .exactText());
}

// Collects taxable and tax amounts per tax. Typed taxes and bare rates are kept apart, so an id
// can never meet a rate with the same text. Rows come out typed first, then rated, each in the
// order the lines first named them.
class ItemTableTaxGroups {
public:
    void addTyped(const QString& id, const QString& label, const Decimal& taxable, const Decimal& tax) {
        add(typed_, typedAt_, id, label, taxable, tax);
    }
    void addRated(const QString& key, const Decimal& taxable, const Decimal& tax) {
        add(rated_, ratedAt_, key, key + QStringLiteral("%"), taxable, tax);
    }
    // Adds to the sums it is given instead of resetting them, so the caller must pass fresh ones.
    std::vector<PrintTaxSummaryRow> rows(ItemTableSums& sums) const {
        std::vector<PrintTaxSummaryRow> rows;
        for (const auto* groups : {&typed_, &rated_})
            for (const auto& g : *groups) {
                sums.taxable = sums.taxable + g.taxable;
                sums.tax = sums.tax + g.tax;
                rows.push_back({g.label, itemTableMoney(g.taxable), itemTableMoney(g.tax)});
            }
        return rows;
    }

private:
    static void add(std::vector<ItemTableGroup>& groups, std::map<QString, std::size_t>& at,
                    const QString& key, const QString& label, const Decimal& taxable, const Decimal& tax) {
        // emplace leaves an existing key alone, so a known tax keeps its index and its first
        // label. The size is read before the push and is thus the new group's index. Indexes are
        // stored, not pointers, because growing the vector moves the groups.
        auto [found, added] = at.emplace(key, groups.size());
        if (added) groups.push_back({.label = label});
        auto& group = groups[found->second];
        group.taxable = group.taxable + taxable;
        group.tax = group.tax + tax;
    }

    std::vector<ItemTableGroup> typed_;
    std::vector<ItemTableGroup> rated_;
    std::map<QString, std::size_t> typedAt_;
    std::map<QString, std::size_t> ratedAt_;
};

// Splits a line's local amounts over its tax parts. With tax 30, local tax 3900 and parts of 10
// and 20, the first part gets 10 * 3900 / 30 = 1300 and the last the remaining 2600. Taxable
// amounts are scaled one by one without such a remainder, so they need not add up to the line's
// local total.
void itemTableAddParts(ItemTableTaxGroups& groups, const Json& line, const SaleLineTaxSnapshot& snapshot) {
    const QString total = printValueAtPath(line, "total");
    const QString localTotal = printValueAtPath(line, "localTotal");
    const QString tax = printValueAtPath(line, "goodTaxAmount");
    const QString localTax = printValueAtPath(line, "localGoodTaxAmount");
    // Starts as the whole local tax and shrinks with each part; a single part therefore takes all
    // of it.
    Decimal taxLeft = itemTableDecimal(localTax);
    for (std::size_t i = 0; i < snapshot.items.size(); ++i) {
        const auto& item = snapshot.items[i];
        // the last part takes what is left, so the parts add up to the line's local tax
        const Decimal partTax =
            i + 1 == snapshot.items.size() ? taxLeft : itemTableLocalShare(item.taxAmount, tax, localTax);
        taxLeft = taxLeft - partTax;
        // A positive id groups the part with other parts of that id and with lines whose tax type
        // has the same id. Without one, name and rate form the key, such as "VAT|16", so equal
        // names with different rates stay apart.
        const std::string key =
            item.taxItemId >= 1 ? std::to_string(item.taxItemId) : item.taxName + "|" + item.taxRate;
        groups.addTyped(QString::fromStdString(key),
                        QString::fromStdString(item.taxName + "(" + item.taxRate + "%)"),
                        itemTableLocalShare(item.taxableAmount, total, localTotal), partTax);
    }
}

// Each line is counted by the first of three sources it has: saved tax parts, tax type, bare rate.
// The continue statements keep it from being counted again under a later one.
std::vector<PrintTaxSummaryRow> itemTableLineRows(const Json& lines, ItemTableSums& sums) {
    ItemTableTaxGroups groups;
    for (const auto& line : itemTableList(lines)) {
        const Decimal taxable = itemTableDecimal(printValueAtPath(line, "localTotal"));
        const Decimal tax = itemTableDecimal(printValueAtPath(line, "localGoodTaxAmount"));
        if (const auto snapshot = itemTableSnapshot(line)) {
            itemTableAddParts(groups, line, *snapshot);
            continue;
        }
        const Json* taxType = itemTableChild(line, "goodTaxTypeData");
        if (taxType && taxType->is_object()) {
            groups.addTyped(printValueAtPath(*taxType, "id"),
                            printValueAtPath(*taxType, "taxName") + QStringLiteral("(") +
                                printValueAtPath(*taxType, "taxRate") + QStringLiteral("%)"),
                            taxable, tax);
            continue;
        }
        // A missing or null rate is grouped as "0". The two-place form is the key, so that rates
        // written differently can share one row.
        const Json* rate = itemTableChild(line, "goodTaxRate");
        groups.addRated(rateWithTwoPlaces(itemTableStd(rate ? printJsonText(*rate) : QStringLiteral("0"))),
                        taxable, tax);
    }
    return groups.rows(sums);
}

// Empty for a document in local currency; a foreign one gets its code in brackets, such as
// "(USD)".
QString itemTableCurrencySuffix(const PrintPreparedValues& values, const std::optional<QString>& code) {
    return values.foreignCurrency() ? QStringLiteral("(") + code.value_or(QString()) + QStringLiteral(")")
                                    : QString();
}

}  // namespace

// A template without a table gives no columns. A column's path and width come from the template
// where it sets them, otherwise from the rule's default path and a width of 1.
std::vector<PrintItemColumn> printItemColumns(const PrintTemplateEntity& printTemplate) {
    std::vector<PrintItemColumn> columns;
    if (!printTemplate.table) return columns;
    const auto s = S::current();
    for (const auto& rule : itemTableColumnRules()) {
        const auto& entry = (*printTemplate.table).*rule.entry;
        // Also protects the lines below, which read the entry without checking again that it is
        // there.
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

// The index counts from zero and is used by the line number column alone, which prints it from 1.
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
    // Reached only by a cell value that has no case above.
    return {};
}

QString printDiscountText(const Json& line) {
    // Type "1" is a percentage, rounded to two places: 33.3333 prints as "33.33%". Any other type,
    // or none, prints "discountAmount" as money instead.
    if (printValueAtPath(line, "discountType") == QStringLiteral("1")) {
        const auto rounded =
            core_module::roundedDecimalText(itemTableDecimal(printValueAtPath(line, "discount")), 2);
        return QString::fromStdString(core_module::decimalText(core_module::parseDecimalOrZero(rounded))) +
               QStringLiteral("%");
    }
    return itemTableMoney(printValueAtPath(line, "discountAmount"));
}

// Quantities may be JSON numbers or numeric text. Anything else is left out of the sum without an
// error: "2", 3.5 and "n/a" give 5.5.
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

// Each row needs its template entry on and a value worth showing. The currency code is added to
// the total and the balance due only.
std::vector<PrintTotalsRow> printTotalsRows(const PrintTemplateEntity& printTemplate,
                                            const PrintPreparedValues& v, const Json& lines) {
    std::vector<PrintTotalsRow> rows;
    if (!printTemplate.total) return rows;
    const auto& t = *printTemplate.total;
    const auto s = S::current();
    const auto colon = QStringLiteral(":");
    // Adjustment, tax and payment disappear at zero, whereas subtotal, total and balance due
    // disappear only when their text is empty, so a balance of 0 is still printed.
    const auto notZero = [](const QString& text) { return !core_module::isZero(itemTableDecimal(text)); };

    Decimal taxTotal;
    // The tax total is summed from the lines through the template's own path for tax; the other
    // rows come from the prepared values.
    const std::string taxPath = printEntryPath(t.tax, "goodTaxAmount");
    for (const auto& line : itemTableList(lines))
        taxTotal = taxTotal + itemTableDecimal(printValueAtPath(line, taxPath));
    const QString currency = itemTableCurrencySuffix(v, v.foreignCurrencyCode);

    if (printEntryOn(t.subtotal) && !v.subTotal.isEmpty())
        rows.push_back({s.sbu_total() + colon, itemTableMoney(v.subTotal), false});
    if (printEntryOn(t.tax) && !core_module::isZero(taxTotal))
        rows.push_back({s.tax_amount() + colon, itemTableMoney(taxTotal), false});
    // The template's discount entry switches the adjustment row, which shows the prepared
    // adjustment under its own title.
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

// Adds the rate for a foreign document only, for example "(1 USD = 129 KES)" after the title.
QString printTaxSummaryHeading(const PrintPreparedValues& v) {
    QString heading = S::current().tax_summary();
    if (v.foreignCurrency())
        heading += QStringLiteral("(1 ") + *v.foreignCurrencyCode + QStringLiteral(" = ") + v.exchangeRate +
                   QStringLiteral(" ") + *v.localCurrencyCode + QStringLiteral(")");
    return heading;
}

// Carries the local currency code, not the document's, because the line rows are summed from local
// amounts.
std::vector<QString> printTaxSummaryHeader(const PrintPreparedValues& v) {
    const auto s = S::current();
    const QString local = itemTableCurrencySuffix(v, v.localCurrencyCode);
    return {s.tax_rate(), s.taxable_amount() + local, s.tax() + local};
}

// An eTIMS summary map replaces the lines completely, even when it names no class. The total row
// closes the list in either case, so the result is never empty.
std::vector<PrintTaxSummaryRow> printTaxSummaryRows(const Json& form, const Json& lines) {
    ItemTableSums sums;
    const Json* etims = itemTableChild(form, "etimsInfo");
    const Json* summary = etims ? itemTableChild(*etims, "taxSummary") : nullptr;
    auto rows =
        summary && summary->is_object() ? itemTableEtimsRows(*summary, sums) : itemTableLineRows(lines, sums);
    // Has to follow the row building above, which fills the sums.
    rows.push_back({S::current().total_t2(), itemTableMoney(sums.taxable), itemTableMoney(sums.tax)});
    return rows;
}

}  // namespace erp_module
