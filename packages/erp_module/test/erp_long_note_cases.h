// Notes past the limit, whichever way an editor is given them, and what each must show once cut.
#pragma once

#include "erp_module/src/ui/erp_note_limit.h"

#include <QString>

#include <vector>

namespace erp_module::long_notes {

struct LongNoteCase {
    const char* name;
    QString note;
    QString shown;
};

inline QString fourByteCharacter() {
    return QString::fromUcs4(U"\U0001F600");
}

inline std::vector<LongNoteCase> longNoteCases() {
    const QString emoji = fourByteCharacter();
    return {
        {"one past the limit", QString(kErpNoteMaxLength + 1, QLatin1Char('n')),
         QString(kErpNoteMaxLength, QLatin1Char('n'))},
        {"a megabyte", QString(1 << 20, QLatin1Char('m')), QString(kErpNoteMaxLength, QLatin1Char('m'))},
        {"four-byte characters", emoji.repeated(kErpNoteMaxLength + 3), emoji.repeated(kErpNoteMaxLength)},
    };
}

}  // namespace erp_module::long_notes
