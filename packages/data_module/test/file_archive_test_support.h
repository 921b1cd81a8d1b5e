/*
 * Gives tests real files and zip archives on disk, reads them back for comparison, and records
 * logged lines. The writers create parent folders and replace old content; the readers load
 * everything into memory, so a test can compare whole strings or maps. The log collector works on
 * its own, filled by event hub listeners while it is in scope.
 */
#pragma once

// Real zip files and the log lines of the sync context's file requests, for the offline package
// and log backup tests.
#include "core_base/src/base/event_hub.h"
#include "data_module/src/sync_worker/message/sync_events.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>
#include <unzip.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace data_module::testing {

// Info and error lines sent by the sync context while the collector lives.
struct FileWorkLines {
    std::vector<std::string> info;
    std::vector<LoggerErrorMessage> errors;
    core_module::StreamSubscription infoSubscription;
    core_module::StreamSubscription errorSubscription;
    // Both listeners capture this, so the collector must stay at the address where it was built.
    FileWorkLines() {
        infoSubscription = core_module::EventHub::on<LoggerMessage>().listen(
            [this](const LoggerMessage& e) { info.push_back(e.message); });
        errorSubscription = core_module::EventHub::on<LoggerErrorMessage>().listen(
            [this](const LoggerErrorMessage& e) { errors.push_back(e); });
    }
    ~FileWorkLines() {
        infoSubscription.cancel();
        errorSubscription.cancel();
    }
};

inline void writeArchiveTestFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// The marker text lets a comparison tell a missing file from an empty one. archiveTestMd5 reads
// through here too, so a missing file gives the digest of the marker, not an error.
inline std::string readArchiveTestFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline std::string archiveTestMd5(const std::filesystem::path& path) {
    return QCryptographicHash::hash(QByteArray::fromStdString(readArchiveTestFile(path)),
                                    QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

// Writes a real zip file; names ending in "/" are folders.
inline void writeArchiveTestZip(const std::filesystem::path& path,
                                const std::vector<std::pair<std::string, std::string>>& entries) {
    std::filesystem::create_directories(path.parent_path());
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 0),
                  ZIP_OK);
        // Folders and empty files become entries without any data written.
        if (!content.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), unsigned(content.size())), ZIP_OK);
        }
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// Equality covers the compression method too, so a stored and a deflated entry with the same bytes
// differ.
struct ArchiveTestEntry {
    std::string content;
    int method = 0;
    bool operator==(const ArchiveTestEntry&) const = default;
};

// Every entry of a zip file by name; empty when the file does not open as a zip.
inline std::map<std::string, ArchiveTestEntry> readArchiveTestZip(const std::filesystem::path& path) {
    std::map<std::string, ArchiveTestEntry> entries;
    unzFile zip = unzOpen64(path.c_str());
    if (!zip) return entries;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[1024] = {};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        ArchiveTestEntry entry;
        entry.method = int(info.compression_method);
        if (unzOpenCurrentFile(zip) == UNZ_OK) {
            char buffer[4096];
            int n = 0;
            // Zero means the end of the entry and a negative value an error; both stop the loop.
            while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
                entry.content.append(buffer, size_t(n));
            // Minizip reports a checksum mismatch on closing, once the entry has been read to its
            // end.
            EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << name;
        }
        // An entry that could not be opened is still listed, with empty content. Of two entries
        // with one name, the later stays.
        entries[name] = entry;
    }
    unzClose(zip);
    return entries;
}

}  // namespace data_module::testing
