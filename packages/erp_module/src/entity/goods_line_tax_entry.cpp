/*
 * Checks the tax data and amount figures of one goods line while it is still raw JSON. The two
 * functions share no state: goodsLineTaxSnapshot throws on tax data it can't read, while
 * goodsLineUnreadFigures throws nothing for a bad figure and returns its key, leaving the decision
 * to the caller.
 */
#include "erp_module/src/entity/goods_line_tax_entry.h"

#include "erp_module/src/tax/sale_tax_selection_type.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace erp_module {

std::optional<SaleLineTaxSnapshot> goodsLineTaxSnapshot(const Json& map) {
    const auto type = map.find("taxSelectionType");
    // The type goes first, so when both it and the snapshot are bad, the type's error is the one
    // thrown.
    if (type != map.end() && !type->is_null()) {
        const auto parsed = parseSaleTaxSelectionType(*type);
        if (parsed.isLeft()) throw JsonConvertError(parsed.left().toString());
    }
    const auto snapshot = map.find("taxSnapshot");
    if (snapshot == map.end() || !snapshot->is_object()) return std::nullopt;
    auto read = SaleLineTaxSnapshot::fromJson(*snapshot);
    if (read.isLeft()) throw JsonConvertError(read.left().toString());
    return std::move(read).right();
}

namespace {

constexpr double kLineFigureBound = 1e15;

bool readsAsLineFigure(const Json& value) {
    // what is neither null, number nor text is for the field's own reader (a quantity carried in a map)
    if (!value.is_null() && !value.is_number() && !value.is_string()) return true;
    if (value.is_number()) {
        const double number = value.get<double>();
        // The bound is exclusive: 999999999999999 passes, 1e15 doesn't.
        return std::isfinite(number) && std::fabs(number) < kLineFigureBound;
    }
    if (value.is_null()) return false;
    // No exponent, grouping or bare point: " -.5 " and "5." match, "1e3", "1,000" and "" don't.
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    const QString text = QString::fromStdString(value.get<std::string>());
    if (!decimal.match(text).hasMatch()) return false;
    return std::fabs(text.trimmed().toDouble()) < kLineFigureBound;
}

}  // namespace

std::vector<std::string> goodsLineUnreadFigures(const Json& map) {
    std::vector<std::string> unread;
    for (const char* key : {"price", "priceIncludingTax", "nums", "discount"}) {
        const auto found = map.find(key);
        // An absent key isn't reported, but a key holding null is.
        if (found != map.end() && !readsAsLineFigure(*found)) unread.emplace_back(key);
    }
    return unread;
}

}  // namespace erp_module
