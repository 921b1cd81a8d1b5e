#pragma once

// The rules by which the document PDF reads a document map and its print template: the value
// lookup, colour texts, the prepared values of "form" and the foreign-currency flag.

#include "zq_json_kit/src/json_value.h"

#include <QColor>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace erp_module {

struct PrintTemplateEntity;
struct PrintTemplateValueEntity;

using zq_json_kit::Json;

// The text form of a JSON value: texts as they are, integers without a point, other numbers in
// their shortest form, booleans "true"/"false", maps and lists as compact JSON, null as "".
QString printJsonText(const Json& value);

// The text at a dotted path: empty segments are dropped and each segment is cut at its first ",";
// a missing key, a null, or a list or text on the way give "".
QString printValueAtPath(const Json& map, std::string_view path);

// Hexadecimal RGB with an optional "#": 3 digits (each doubled), 6 (RRGGBB) or 8 (RRGGBB then
// alpha); anything else gives the fallback.
QColor printColorOf(const std::optional<std::string>& text, const QColor& fallback);

// Drawn only when present and its "enabled" is true.
bool printEntryOn(const std::optional<PrintTemplateValueEntity>& entry);
// The entry's "value", "" when absent.
QString printEntryValue(const std::optional<PrintTemplateValueEntity>& entry);
// The entry's "source" when it has one, else the default path.
std::string printEntryPath(const std::optional<PrintTemplateValueEntity>& entry,
                           std::string_view defaultPath);

// The values read from "form" before layout, each through its entry's "source" or its default path.
struct PrintPreparedValues {
    QString documentNumber;
    QString documentDate;
    QString expiryDate;
    QString paymentTerms;
    QString creator;
    QString salesperson;
    QString salespersonPhone;
    QString salespersonEmail;
    QString paymentStatus;
    QString printCount;
    QString deliveryMethod;
    QString sourceWarehouse;
    QString destinationWarehouse;
    QString subTotal;
    QString adjustment;
    QString totalAmount;
    QString paymentAmount;
    QString balanceDue;

    QString customerName;
    QString customerPhone;
    QString customerEmail;
    QString customerAddress;  // address, city and province, empty ones left out, joined by ", "

    std::optional<QString> foreignCurrencyCode;
    std::optional<QString> localCurrencyCode;
    // the rate of one unit of the foreign currency: "exchangeRate" / "magnifyNum" (absent or 0: 1)
    QString exchangeRate;

    // Both currency codes present and different.
    bool foreignCurrency() const;

    bool operator==(const PrintPreparedValues&) const = default;
};

PrintPreparedValues printPreparedValues(const Json& form, const PrintTemplateEntity& printTemplate);

// "exchangeRate" divided by "magnifyNum" as exact decimal text without trailing zeros.
QString printUnitExchangeRate(const Json& form);

}  // namespace erp_module
