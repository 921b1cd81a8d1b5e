#pragma once

#include "core_base/src/base/either.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace core_module {

// What an extraction may take of the disk.
struct UnzipLimits {
    // Allowed beyond the sizes the archive declares.
    uint64_t margin = 1024 * 1024;
    // Free bytes of the folder's disk; none: asked of the system.
    std::optional<uint64_t> availableBytes;
    // The most the declared sizes of all entries may add up to, and the most entries.
    std::optional<uint64_t> maxTotalBytes;
    std::optional<std::size_t> maxEntries;
    // Whether an entry (its path below the folder) may be in the archive at all; none: any.
    std::function<bool(const QString& relative)> acceptsEntry;
    // What every file entry must begin with (a file type's magic bytes); empty: anything.
    QByteArray requiredHead;
};

// Extracts every entry of the zip file into the folder and gives the folder. Checked before
// anything is written: an entry whose name would land outside the folder (absolute, or with
// ".."), a link entry, an entry the limits do not accept or whose first bytes are not the required
// ones, more entries or declared bytes than the limits allow, or a declared size (plus the margin)
// beyond the free space fails the whole extraction; so does a damaged entry or one larger than it declared. A
// failed extraction removes the files and folders it made. Blocks: call it off the UI thread.
Either<QString, QString> unzipToDirectory(const QString& zipFile, const QString& folder,
                                          const UnzipLimits& limits = {});

// Copies the files and folders of `source` into `target` (made when missing), folders by the
// same function; other entries (links to folders, devices) are skipped. Each file replaces its
// namesake whole (copied beside it, then renamed over it), so a failure leaves old or new files,
// never a half-written one.
Either<QString, std::monostate> copyDirectory(const QString& target, const QString& source);

}  // namespace core_module
