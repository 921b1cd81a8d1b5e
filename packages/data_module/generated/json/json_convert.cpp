#include "data_module/generated/json/json_convert.h"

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

// Decimal notation with optional sign, point and exponent, plus NaN and Infinity.
std::optional<double> parseReal(std::string_view text) {
    std::string_view s = trimmed(text);
    if (s.empty()) return std::nullopt;
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s == "Infinity") return negative ? -HUGE_VAL : HUGE_VAL;
    std::size_t i = 0, digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    double d = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec == std::errc::result_out_of_range) {
        const bool tiny = s.find("e-") != std::string_view::npos || s.find("E-") != std::string_view::npos;
        d = tiny ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return negative ? -d : d;
}

// Shortest round-trip digits in the usual script form: fixed between 1e-7 and 1e21,
// exponential outside, ".0" after a whole number.
std::string realText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    if (d == 0) return std::signbit(d) ? "-0.0" : "0.0";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific);
    (void)ec;
    const std::string sci(buf, end);
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, ePos);
    if (digits.size() > 1) digits.erase(1, 1);  // drop the point
    const int exponent = std::stoi(sci.substr(ePos + 1));
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // value = 0.digits * 10^n
    std::string out = d < 0 ? "-" : "";
    if (k <= n && n <= 21) {
        out += digits + std::string(static_cast<std::size_t>(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out.append("0.").append(static_cast<std::size_t>(-n), '0').append(digits);
    } else {
        out += digits.substr(0, 1);
        // appended, not "." + temporary: that form trips GCC 12's -Wrestrict at -O3
        if (k > 1) out.append(1, '.').append(digits, 1);
        out += "e";
        out += (n - 1 >= 0) ? "+" : "-";
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

}  // namespace

std::string kindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "Null";
        case Json::value_t::string: return "String";
        case Json::value_t::boolean: return "bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "int";
        case Json::value_t::number_float: return "double";
        case Json::value_t::array: return "List<dynamic>";
        case Json::value_t::object: return "_Map<String, dynamic>";
        default: return "Object";
    }
}

const Json& requireObject(const Json& value, std::string_view wanted) {
    if (!value.is_object())
        throw JsonTypeError("type '" + kindName(value) + "' is not a subtype of type '" + std::string(wanted) + "'");
    return value;
}

std::string dumpText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string textForm(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: return value.get_ref<const std::string&>();
        case Json::value_t::number_integer: return std::to_string(value.get<int64_t>());
        case Json::value_t::number_unsigned: return std::to_string(value.get<uint64_t>());
        case Json::value_t::number_float: return realText(value.get<double>());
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
        auto parsed = parseReal(text);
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
    auto parsed = parseReal(text);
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
