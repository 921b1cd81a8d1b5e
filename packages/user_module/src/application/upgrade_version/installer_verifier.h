#pragma once

#include <QString>

#include <optional>
#include <string>

namespace user_module {

// 64 hexadecimal digits, in either letter case.
bool isInstallerHash(const std::optional<std::string>& fileHash);

// The SHA-256 of a file's content in lower-case hexadecimal, read as a stream in blocks; nothing
// when the file cannot be read to its end.
std::optional<QString> sha256OfFile(const QString& path);

// The file's digest equals the offer's hash (compared in lower case); a missing or malformed
// hash and a read error fail. Reads the whole file: call it off the UI thread.
bool installerMatchesHash(const QString& path, const std::optional<std::string>& fileHash);

}  // namespace user_module
