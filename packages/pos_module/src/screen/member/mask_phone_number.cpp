/*
 * Keeps the first three characters and those from the seventh on, so 1234567890 reads 123***7890.
 */
#include "pos_module/src/screen/member/mask_phone_number.h"

#include "core_base/src/helper/text_direction.h"

namespace pos_module {

QString maskPhoneNumber(const QString& phone) {
    if (phone.size() < 7) return core_module::leftToRightRun(phone);
    return core_module::leftToRightRun(phone.left(3) + QStringLiteral("***") + phone.mid(6));
}

}  // namespace pos_module
