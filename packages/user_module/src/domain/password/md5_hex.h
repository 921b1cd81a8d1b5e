#pragma once

#include <QString>

namespace user_module {

// The MD5 of the text's UTF-8 bytes as 32 lowercase hexadecimal digits: the only form in which a
// password leaves the device.
QString md5Hex(const QString& text);

}  // namespace user_module
