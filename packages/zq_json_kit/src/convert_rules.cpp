#include "zq_json_kit/src/convert_rules.h"

namespace zq_json_kit {

namespace {
bool isJsonTextSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
}  // namespace

std::string_view trimmedText(std::string_view s) {
    while (!s.empty() && isJsonTextSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isJsonTextSpace(s.back())) s.remove_suffix(1);
    return s;
}

QDateTime parseDateTimeText(const QString& trimmed) {
    QString iso = trimmed;
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
    QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!parsed.isValid() && iso.size() == 10) {
        const QDate day = QDate::fromString(iso, Qt::ISODate);
        if (day.isValid()) parsed = day.startOfDay();
    }
    // A time given with an offset is one instant: keep it as UTC so the writer's "Z" form reads back the
    // same.
    if (parsed.isValid() && parsed.timeSpec() == Qt::OffsetFromUTC) parsed = parsed.toUTC();
    return parsed;
}

std::string shortenedForLine(std::string shown) {
    if (shown.size() > 120) {
        std::size_t cut = 117;
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;  // whole characters
        shown = shown.substr(0, cut) + "...";
    }
    return shown;
}

}  // namespace zq_json_kit
