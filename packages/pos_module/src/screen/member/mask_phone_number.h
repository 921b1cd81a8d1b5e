#pragma once

#include <QString>

namespace pos_module {

// A phone number with the characters at positions 3 to 5 replaced by "***"; shorter than 7
// characters it is shown unchanged. Either way it reads left to right inside right-to-left text.
QString maskPhoneNumber(const QString& phone);

}  // namespace pos_module
