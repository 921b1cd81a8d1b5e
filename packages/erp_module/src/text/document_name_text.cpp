/*
 * Cleans names before they are saved, says why a cleaned name is refused, and shields the text
 * around a shown one. A name is judged by its saved form, so the check and the stored text cannot
 * disagree. Showing changes nothing in the stored name: it only wraps a name that still holds
 * embedding, override or isolate marks.
 */
#include "erp_module/src/text/document_name_text.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/string_ext.h"
#include "core_base/src/helper/text_characters.h"

namespace erp_module {

namespace {

// LRE, RLE, PDF, LRO, RLO and LRI, RLI, FSI, PDI.
bool isDirectionMark(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// LRM, RLM and ALM: saved names have no use for them.
bool isOrderMark(char32_t c) {
    return c == 0x200E || c == 0x200F || c == 0x061C;
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

std::string savedNameText(const std::string& name) {
    const QString text = QString::fromStdString(name);
    QString kept;
    kept.reserve(text.size());
    // Walks code points rather than UTF-16 units, so a character outside the basic plane is kept
    // or dropped whole.
    for (const char32_t c : text.toUcs4())
        if (!isControl(c) && !isDirectionMark(c) && !isOrderMark(c)) kept.append(QString::fromUcs4(&c, 1));
    return kept.toStdString();
}

NameFault savedNameFault(const std::string& name) {
    // Removed characters do not count: 200 letters and a tab pass, while a name of tabs alone
    // shows nothing.
    const QString saved = QString::fromStdString(savedNameText(name));
    if (!core_module::hasVisibleCharacter(saved)) return NameFault::nothingShown;
    if (core_module::characterCount(saved) > kErpNameMaxLength) return NameFault::tooLong;
    return NameFault::none;
}

QString nameFaultText(NameFault fault, const QString& label, const QString& missing) {
    switch (fault) {
        case NameFault::none:
            break;
        case NameFault::nothingShown:
            return missing;
        case NameFault::tooLong:
            return label + QStringLiteral(": ") +
                   core_module::StringExt::format(core_module::S::current().tip_text_too_long(),
                                                  QString::number(kErpNameMaxLength));
    }
    return {};
}

QString shownNameText(const QString& name) {
    // LRM, RLM and ALM do not lead to wrapping; they open no run that could reach past the name.
    for (const char32_t c : name.toUcs4())
        if (isDirectionMark(c))
            return QChar(0x2068) + name + QChar(0x2069);  // FSI ... PDI: ends every mark inside
    return name;
}

}  // namespace erp_module
