/*
 * Turns a document's JSON form and its print template into the texts that the PDF shows. A
 * template entry may redirect a value with its own source path; otherwise the default path given
 * here applies. Lookup walks the path key by key and ends in one JSON-to-text conversion, so a
 * missing value becomes an empty text instead of an error. Currency codes stay optional, because
 * the foreign-currency test depends on their presence.
 */
#include "erp_module/src/pdf/print_pdf_values.h"

#include "core_base/src/helper/decimal.h"
#include "erp_module/src/entity/print_template_entity.h"
#include "zq_json_kit/src/json_depth.h"

#include <QLocale>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// Anything but an object has no children here, so a list or text in the middle of a path ends the
// lookup.
const Json* printValuesChild(const Json& map, std::string_view key) {
    if (!map.is_object()) return nullptr;
    const auto found = map.find(std::string(key));
    return found == map.end() ? nullptr : &*found;
}

// Keeps an absent or null value (nullopt) apart from a text that is present but empty, which
// printValueAtPath cannot do.
std::optional<QString> printValuesRaw(const Json& form, std::string_view key) {
    const Json* value = printValuesChild(form, key);
    if (!value || value->is_null()) return std::nullopt;
    return printJsonText(*value);
}

// The member pointer names the entry inside its section. A template without the section acts like
// one without the entry, and the default path is used. "enabled" is not looked at here: a value is
// read even when its entry is off.
template <class Section>
QString printValuesRead(const Json& form, const std::optional<Section>& section,
                        std::optional<PrintTemplateValueEntity> Section::*entry,
                        std::string_view defaultPath) {
    const std::optional<PrintTemplateValueEntity> none;
    return printValueAtPath(form, printEntryPath(section ? (*section).*entry : none, defaultPath));
}

QString printValuesJoined(const QStringList& parts) {
    QStringList kept;
    for (const auto& p : parts)
        if (!p.isEmpty()) kept.push_back(p);
    return kept.join(QStringLiteral(", "));
}

}  // namespace

QString printJsonText(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return QString::fromStdString(value.get_ref<const std::string&>());
    if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    // Dumping the integer keeps all its digits; going through a double would round large ids.
    if (value.is_number_integer() || value.is_number_unsigned()) return QString::fromStdString(value.dump());
    if (value.is_number_float())
        return QString::number(value.get<double>(), 'g', QLocale::FloatingPointShortest);
    return QString::fromStdString(zq_json_kit::compactJsonText(value));
}

QString printValueAtPath(const Json& map, std::string_view path) {
    const Json* current = &map;
    bool walked = false;
    std::size_t at = 0;
    // The bound includes path.size(), so an empty path or a trailing dot yields one last empty
    // segment, which is skipped. The next step sets `at` past the end and stops the loop.
    while (at <= path.size()) {
        const std::size_t dot = std::min(path.find('.', at), path.size());
        std::string_view segment = path.substr(at, dot - at);
        at = dot + 1;
        // "customerData..name,x" is walked as "customerData", then "name".
        segment = segment.substr(0, segment.find(','));
        if (segment.empty()) continue;
        current = printValuesChild(*current, segment);
        if (!current) return {};
        walked = true;
    }
    // A path without a usable segment, such as "" or ".", gives an empty text and not the whole
    // map as JSON.
    return walked ? printJsonText(*current) : QString();
}

QColor printColorOf(const std::optional<std::string>& text, const QColor& fallback) {
    if (!text) return fallback;
    QString hex = QString::fromStdString(*text).trimmed();
    if (hex.startsWith(QLatin1Char('#'))) hex.remove(0, 1);
    for (const QChar c : hex)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c)) return fallback;
    const auto byte = [&](qsizetype i) { return hex.mid(i, 2).toInt(nullptr, 16); };
    // "1af" becomes "11aaff", that is red 17, green 170, blue 255.
    if (hex.size() == 3) {
        QString doubled;
        for (const QChar c : hex) doubled += QString(2, c);
        hex = doubled;
    }
    if (hex.size() == 6) return QColor(byte(0), byte(2), byte(4));
    // Alpha comes last here: "FF000080" is red with alpha 128. QColor's own eight-digit text form
    // puts alpha first, so the bytes are passed one by one.
    if (hex.size() == 8) return QColor(byte(0), byte(2), byte(4), byte(6));
    return fallback;
}

bool printEntryOn(const std::optional<PrintTemplateValueEntity>& entry) {
    return entry && entry->enabled.value_or(false);
}

QString printEntryValue(const std::optional<PrintTemplateValueEntity>& entry) {
    return entry && entry->value ? QString::fromStdString(*entry->value) : QString();
}

std::string printEntryPath(const std::optional<PrintTemplateValueEntity>& entry,
                           std::string_view defaultPath) {
    // An empty source counts as none, so clearing it in the template brings the default path back.
    if (entry && entry->source && !entry->source->empty()) return *entry->source;
    return std::string(defaultPath);
}

bool PrintPreparedValues::foreignCurrency() const {
    // Two absent codes are not a foreign currency, nor is one code alone.
    return foreignCurrencyCode && localCurrencyCode && *foreignCurrencyCode != *localCurrencyCode;
}

// The form may quote the rate for several units at once: "exchangeRate" 13050 with "magnifyNum"
// 100 gives 130.5 for one unit. Without a rate the text is empty.
QString printUnitExchangeRate(const Json& form) {
    const auto rate = printValuesRaw(form, "exchangeRate");
    if (!rate) return {};
    const auto magnify = printValuesRaw(form, "magnifyNum");
    const auto divisor =
        core_module::parseDecimalOrZero(magnify ? std::optional(magnify->toStdString()) : std::nullopt);
    // Covers an absent "magnifyNum" too, as it was parsed to zero above. Returning here avoids a
    // division by zero and leaves the rate text as it came, trailing zeros included.
    if (core_module::isZero(divisor)) return *rate;
    const auto unitRate =
        core_module::divideDecimal(core_module::parseDecimalOrZero(rate->toStdString()), divisor);
    return QString::fromStdString(core_module::decimalText(unitRate));
}

// Document values and totals can be redirected by their template entries; the customer's values
// and the currency data are read from fixed keys of the form.
PrintPreparedValues printPreparedValues(const Json& form, const PrintTemplateEntity& t) {
    using Doc = PrintTemplateDocument;
    using Total = PrintTemplateTotal;
    const auto& d = t.document;
    const auto& s = t.total;
    PrintPreparedValues v;
    v.documentNumber = printValuesRead(form, d, &Doc::documentNumber, "number");
    v.documentDate = printValuesRead(form, d, &Doc::documentDate, "timeStr");
    v.expiryDate = printValuesRead(form, d, &Doc::expirationDate, "accountPeriodTimeStr");
    v.paymentTerms = printValuesRead(form, d, &Doc::paymentTerms, "accountPeriodName");
    v.creator = printValuesRead(form, d, &Doc::creator, "userData.name");
    v.salesperson = printValuesRead(form, d, &Doc::salesperson, "peopleData.name");
    v.salespersonPhone = printValuesRead(form, d, &Doc::salespersonPhone, "peopleData.contactTel");
    v.salespersonEmail = printValuesRead(form, d, &Doc::salespersonEmail, "peopleData.contactEmail");
    v.paymentStatus = printValuesRead(form, d, &Doc::paymentStamp, "nucleus");
    v.printCount = printValuesRead(form, d, &Doc::printNum, "printNum");
    v.deliveryMethod = printValuesRead(form, d, &Doc::deliveryMethod, "deliveryMethodDesc");
    v.sourceWarehouse = printValuesRead(form, d, &Doc::sourceWarehouse, "outWarehouseName");
    v.destinationWarehouse = printValuesRead(form, d, &Doc::destinationWarehouse, "inWarehouseName");
    v.subTotal = printValuesRead(form, s, &Total::subtotal, "total");
    v.adjustment = printValuesRead(form, s, &Total::discountAmount, "discount");
    v.totalAmount = printValuesRead(form, s, &Total::totalAmount, "actual");
    v.paymentAmount = printValuesRead(form, s, &Total::paymentAmount, "amount");
    v.balanceDue = printValuesRead(form, s, &Total::payablesBalance, "uat");

    v.customerName = printValueAtPath(form, "customerData.name");
    v.customerPhone = printValueAtPath(form, "customerData.contactPhone");
    v.customerEmail = printValueAtPath(form, "customerData.email");
    v.customerAddress = printValuesJoined({printValueAtPath(form, "customerData.address"),
                                           printValueAtPath(form, "customerData.cityName"),
                                           printValueAtPath(form, "customerData.provinceName")});
    // Read as optionals, since foreignCurrency() must tell a missing code from an empty one.
    v.foreignCurrencyCode = printValuesRaw(form, "foreignCurrencyCode");
    v.localCurrencyCode = printValuesRaw(form, "localCurrencyCode");
    v.exchangeRate = printUnitExchangeRate(form);
    return v;
}

}  // namespace erp_module
