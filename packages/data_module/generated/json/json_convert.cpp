#include "data_module/generated/json/json_convert.h"

#include "data_module/src/helper/number_text.h"

#include <QDebug>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace data_module::json {

namespace {

thread_local std::unique_ptr<JsonConvert> tGlobalConvert;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Optional sign and decimal digits; nothing when it is not one or leaves the 64-bit range.
std::optional<int64_t> parseWhole(std::string_view text) {
    std::string_view s = trimmed(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::string dumpText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string textForm(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: return value.get_ref<const std::string&>();
        case Json::value_t::number_integer: return std::to_string(value.get<int64_t>());
        case Json::value_t::number_unsigned: return std::to_string(value.get<uint64_t>());
        case Json::value_t::number_float: return numberText(value.get<double>());
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::null: return "null";
        default: return dumpText(value);
    }
}

JsonConvert::JsonConvert() { fillDataModuleRegistry(registry_); }
JsonConvert::JsonConvert(JsonConvertClassCollection registry) : registry_(std::move(registry)) {}
JsonConvert::~JsonConvert() = default;

std::optional<QuantityElement> JsonConvert::convertQuantity(const Json& value) const {
    reportFailure(typeName<QuantityElement>(), unimplemented(typeName<QuantityElement>()).what(), value);
    return std::nullopt;
}

std::optional<int64_t> JsonConvert::asInt(const Json& value) {
    double real = 0;
    if (value.is_number_float()) {
        real = value.get<double>();
    } else {
        const std::string text = textForm(value);
        if (auto whole = parseWhole(text)) return whole;
        auto parsed = parseNumberText(text);
        if (!parsed) return std::nullopt;  // not a number at all: nothing, and no line
        real = *parsed;
    }
    if (!std::isfinite(real)) throw std::domain_error("Unsupported operation: Infinity or NaN toInt");
    const double cut = std::trunc(real);
    if (cut >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (cut <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(cut);
}

double JsonConvert::asDouble(const Json& value) {
    if (value.is_number()) return value.get<double>();
    const std::string text = textForm(value);
    auto parsed = parseNumberText(text);
    if (!parsed) throw std::invalid_argument("FormatException: Invalid double " + text);
    return *parsed;
}

QDateTime JsonConvert::asDateTime(const Json& value) {
    const QString text = QString::fromStdString(textForm(value)).trimmed();
    QString iso = text;
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
    QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!parsed.isValid() && iso.size() == 10) {
        const QDate day = QDate::fromString(iso, Qt::ISODate);
        if (day.isValid()) parsed = day.startOfDay();
    }
    if (!parsed.isValid()) throw std::invalid_argument("FormatException: Invalid date format " + text.toStdString());
    // A time given with an offset is one instant: keep it as UTC so the writer's "Z" form reads back the same.
    if (parsed.timeSpec() == Qt::OffsetFromUTC) parsed = parsed.toUTC();
    return parsed;
}

bool JsonConvert::asBool(const Json& value) {
    if (value.is_number_integer()) return value.get<int64_t>() == 1;
    const std::string text = textForm(value);
    if (text == "0" || text == "1") return text == "1";
    return text == "true";
}

std::runtime_error JsonConvert::unimplemented(const std::string& name) {
    return std::runtime_error(name + " unimplemented,you can try running the app again");
}

void JsonConvert::reportFailure(const std::string& name, std::string_view error, const Json& value) {
    // No stack trace in C++20: the value that failed stands in its place.
    std::string shown = dumpText(value);
    if (shown.size() > 120) {
        std::size_t cut = 117;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;  // whole characters
        shown = shown.substr(0, cut) + "...";
    }
    debugPrint("asT<" + name + "> " + std::string(error) + " #0 " + shown);
}

std::optional<QuantityElement> DataModuleJsonConvert::convertQuantity(const Json& value) const {
    return QuantityElement::from(value);
}

JsonConvert& jsonConvert() {
    if (!tGlobalConvert) tGlobalConvert = std::make_unique<JsonConvert>();
    return *tGlobalConvert;
}

void initDataJsonConvert() { tGlobalConvert = std::make_unique<DataModuleJsonConvert>(); }

void debugPrint(const std::string& line) { qDebug().noquote() << QString::fromStdString(line); }

}  // namespace data_module::json
