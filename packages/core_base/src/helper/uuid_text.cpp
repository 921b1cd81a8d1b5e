/*
 * Makes random UUID texts with Qt, without the braces toString adds by default.
 */
#include "core_base/src/helper/uuid_text.h"

#include <QUuid>

namespace core_module {

std::string newUuidText() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

}  // namespace core_module
