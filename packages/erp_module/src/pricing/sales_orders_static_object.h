#pragma once

#include "erp_module/src/entity/tax_type_entity.h"

#include <string>
#include <variant>

namespace erp_module {

// The rows of the totals block under the lines of ERP sales orders and invoices. Every row leads
// with its amount text.

// A plain row: the title and its amount text shown as it stands (not as money).
struct SalesOrdersStaticTitleValue {
    std::string amount;
    std::string title;

    bool operator==(const SalesOrdersStaticTitleValue&) const = default;
};

struct SalesOrdersStaticSubTotal {
    std::string amount;

    bool operator==(const SalesOrdersStaticSubTotal&) const = default;
};

// The lines' subtotal of the delivery editor, marked with its price mode.
struct SalesOrdersTaxSubTotal {
    std::string amount;
    bool taxInclusive = false;

    bool operator==(const SalesOrdersTaxSubTotal&) const = default;
};

struct SalesOrdersStaticTax {
    std::string amount;
    std::string rate;
    TaxTypeEntity taxType;
    // As the block shows it, set over the whole block (labelTaxRows, tax_label.h); empty: its own.
    std::string label;

    bool operator==(const SalesOrdersStaticTax&) const = default;
};

struct SalesOrdersAdjustment {
    std::string amount;

    bool operator==(const SalesOrdersAdjustment&) const = default;
};

// The document's costs in its currency (an editable row of the delivery editor).
struct SalesOrdersExpenses {
    std::string amount;

    bool operator==(const SalesOrdersExpenses&) const = default;
};

// The document total; label is the currency's symbol (sales order) or code (invoice).
struct SalesOrdersStaticTotal {
    std::string amount;
    std::string label;

    bool operator==(const SalesOrdersStaticTotal&) const = default;
};

// The total in the company's own currency.
struct SalesOrdersStaticTotalCopy {
    std::string amount;
    std::string currencySymbol;

    bool operator==(const SalesOrdersStaticTotalCopy&) const = default;
};

// A rule before the exchange rate; its amount is always empty.
struct SalesOrdersDivider {
    std::string amount;

    bool operator==(const SalesOrdersDivider&) const = default;
};

inline const SalesOrdersDivider kSalesOrdersDivider{};

// amount is the rate: one unit of the document currency in the company currency.
struct SalesOrdersExchangeRate {
    std::string amount;
    std::string currencyCode;         // the document's
    std::string companyCurrencyCode;  // the configured one
    std::string rateDate;

    bool operator==(const SalesOrdersExchangeRate&) const = default;
};

// Closed: every row kind is one of these, so a row of no known kind cannot be made.
using SalesOrdersStaticObject =
    std::variant<SalesOrdersStaticTitleValue, SalesOrdersStaticSubTotal, SalesOrdersTaxSubTotal,
                 SalesOrdersStaticTax, SalesOrdersAdjustment, SalesOrdersExpenses, SalesOrdersStaticTotal,
                 SalesOrdersStaticTotalCopy, SalesOrdersDivider, SalesOrdersExchangeRate>;

inline const std::string& amountOf(const SalesOrdersStaticObject& row) {
    return std::visit([](const auto& r) -> const std::string& { return r.amount; }, row);
}

}  // namespace erp_module
