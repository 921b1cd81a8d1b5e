#pragma once

#include "core_module/src/base/either.h"

#include <QString>

#include <variant>

namespace core_module {

// Extracts every entry of the zip file into the folder and gives the folder. An entry whose name
// would land outside the folder (absolute, or with "..") fails the whole extraction, as does a
// damaged entry. Blocks: call it off the UI thread.
Either<QString, QString> unzipToDirectory(const QString& zipFile, const QString& folder);

// Copies the files and folders of `source` into `target` (made when missing), folders by the
// same function; other entries (links to folders, devices) are skipped. Each file replaces its
// namesake whole (copied beside it, then renamed over it), so a failure leaves old or new files,
// never a half-written one.
Either<QString, std::monostate> copyDirectory(const QString& target, const QString& source);

}  // namespace core_module
