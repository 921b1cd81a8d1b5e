#include "erp_module/src/text/document_name_text.h"

namespace erp_module {

namespace {

// LRE, RLE, PDF, LRO, RLO and LRI, RLI, FSI, PDI.
bool isDirectionMark(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

std::string savedNameText(const std::string& name) {
    const QString text = QString::fromStdString(name);
    QString kept;
    kept.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        if (!isControl(c) && !isDirectionMark(c)) kept.append(QString::fromUcs4(&c, 1));
    return kept.toStdString();
}

QString shownNameText(const QString& name) {
    for (const char32_t c : name.toUcs4())
        if (isDirectionMark(c))
            return QChar(0x2068) + name + QChar(0x2069);  // FSI ... PDI: ends every mark inside
    return name;
}

}  // namespace erp_module
