#include "pos_module/src/screen/member/mask_phone_number.h"

namespace pos_module {

QString maskPhoneNumber(const QString& phone) {
    if (phone.size() < 7) return phone;
    return phone.left(3) + QStringLiteral("***") + phone.mid(6);
}

}  // namespace pos_module
