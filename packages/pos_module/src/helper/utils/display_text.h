#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>

class QDateTime;

namespace pos_module {

// The exact sum of two amounts as decimal text without trailing zeros ("0.3", "5", "1.5"); an
// absent, empty, "null" or unreadable amount counts as 0.
std::string addDecimalTexts(std::optional<std::string_view> a, std::optional<std::string_view> b);

// The date-time written with a date pattern ("dd/MM/yyyy HH:mm:ss", "MMM d, yyyy") with English
// month and day names, whatever language the application shows; in a right-to-left language an
// isolated left-to-right run. Empty when the pattern cannot be read.
QString formatDateWith(const QDateTime& dateTime, const QString& pattern);

// A date text as the server writes it ("2024-03-05 09:00:00"), shown as formatDateWith shows it.
QString formatDateTextWith(const QString& dateText, const QString& pattern);

// printf-style: each "%s" takes the next argument, "%%" is a percent sign; a "%s" without an
// argument left and other placeholders stay as they are.
QString formatWithArgs(const QString& text, const QStringList& arguments);

// The configured currency symbol directly followed by formatAmountText of the amount; the symbol
// and "0" for an absent, empty or "null" amount. In a right-to-left language the two are one
// isolated left-to-right run.
QString currencyText(std::optional<std::string_view> amount);

// The amount per its unit ("KSh10.00/bag"): the line's own unit, or its base unit when it was sold
// in that; the amount alone when the line names neither. One left-to-right run.
QString pricePerUnitText(std::optional<std::string_view> amount, const std::optional<std::string>& unit,
                         const std::optional<std::string>& baseUnit);

}  // namespace pos_module
