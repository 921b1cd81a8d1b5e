/*
 * Translates between the bloc's typed sort, a field and a direction, and the string-keyed values
 * that the sort popup works with. values() goes one way, fieldOf() and directionOf() the other,
 * and the options in sections() carry the same strings. A new sort field therefore has to be added
 * to sections(), sortFieldValue() and fieldOf() together, or it will read back as sales.
 */
#include "pos_module/src/screen/cashier/page/goods_sort_filter_config.h"

#include "pos_module/generated/l10n/pos_texts.h"

namespace pos_module {
namespace {

using data_module::GoodsSortField;

// Internal values, not shown to the user; the visible labels come from the localised texts.
const QString kSortSales = QStringLiteral("sales");
const QString kSortStock = QStringLiteral("stock");
const QString kSortNew = QStringLiteral("newProducts");
const QString kSortHighToLow = QStringLiteral("highToLow");
const QString kSortLowToHigh = QStringLiteral("lowToHigh");

QString sortFieldValue(GoodsSortField field) {
    // There is no default label, so a compiler can warn about a field left out. Sales leaves the
    // switch and shares the final return.
    switch (field) {
        case GoodsSortField::stock:
            return kSortStock;
        case GoodsSortField::newProducts:
            return kSortNew;
        case GoodsSortField::sales:
            break;
    }
    return kSortSales;
}

// A missing sort key counts as not new.
bool sortIsNew(const core_module::PavuSortFilterValues& values) {
    return values.value(QString::fromLatin1(GoodsSortFilterConfig::kSortBy)).toString() == kSortNew;
}

}  // namespace

QList<core_module::PavuSortFilterSection> GoodsSortFilterConfig::sections() {
    const auto texts = pos_module::PosTexts::current();
    core_module::PavuSortFilterSection sortBy{.key = QString::fromLatin1(kSortBy),
                                              .title = texts.sort_by(),
                                              .options = {
                                                  {.label = texts.sales(), .value = kSortSales},
                                                  {.label = texts.stock(), .value = kSortStock},
                                                  {.label = texts.new_t(), .value = kSortNew},
                                              }};
    core_module::PavuSortFilterSection direction{
        .key = QString::fromLatin1(kSortDirection),
        .title = texts.sort_direction(),
        .options = {
            {.label = texts.high_to_low(),
             .labelBuilder = [](const core_module::PavuSortFilterValues& values) -> std::optional<QString> {
                 // No value means the plain label above applies. Only the wording depends on the
                 // chosen field: "newest first" is still stored as highToLow.
                 if (!sortIsNew(values)) return std::nullopt;
                 return pos_module::PosTexts::current().newest_listed_first();
             },
             .value = kSortHighToLow},
            {.label = texts.low_to_high(),
             .labelBuilder = [](const core_module::PavuSortFilterValues& values) -> std::optional<QString> {
                 if (!sortIsNew(values)) return std::nullopt;
                 return pos_module::PosTexts::current().oldest_listed_first();
             },
             .value = kSortLowToHigh},
        }};
    return {sortBy, direction};
}

core_module::PavuSortFilterValues GoodsSortFilterConfig::values(GoodsSortField field,
                                                                GoodsSortDirection direction) {
    // For example, stock with lowToHigh gives sort_by "stock" and sort_direction "lowToHigh",
    // which fieldOf() and directionOf() turn back into the same pair.
    return {{QString::fromLatin1(kSortBy), sortFieldValue(field)},
            {QString::fromLatin1(kSortDirection),
             direction == GoodsSortDirection::lowToHigh ? kSortLowToHigh : kSortHighToLow}};
}

// The same pair that fieldOf() and directionOf() fall back to, so a reset and an empty set of
// picks mean the same sort.
core_module::PavuSortFilterValues GoodsSortFilterConfig::resetValues() {
    return values(GoodsSortField::sales, GoodsSortDirection::highToLow);
}

GoodsSortField GoodsSortFilterConfig::fieldOf(const core_module::PavuSortFilterValues& values) {
    const QString value = values.value(QString::fromLatin1(kSortBy)).toString();
    if (value == kSortStock) return GoodsSortField::stock;
    if (value == kSortNew) return GoodsSortField::newProducts;
    // Reached by "sales" itself as well as by a missing or unknown value.
    return GoodsSortField::sales;
}

GoodsSortDirection GoodsSortFilterConfig::directionOf(const core_module::PavuSortFilterValues& values) {
    return values.value(QString::fromLatin1(kSortDirection)).toString() == kSortLowToHigh
               ? GoodsSortDirection::lowToHigh
               : GoodsSortDirection::highToLow;
}

}  // namespace pos_module
