#include "diff/src/folder_archive.h"

#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "diff/src/console.h"
#include "diff/src/fatal_error.h"
#include "diff/src/fs_util.h"
#include "diff/src/platform.h"

namespace fs = std::filesystem;

namespace diff {
namespace {

constexpr std::size_t kChunkSize = 1 << 20;
constexpr std::size_t kNameBufferSize = 1024;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

struct UnzipCloser {
    void operator()(void* archive) const { unzClose(archive); }
};

std::string EntryName(const fs::path& relative) {
    std::string name = ToNarrow(relative);
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// An entry must land inside the output folder: no root, no drive, no "..".
bool IsContainedName(const std::string& name) {
    if (IsSeparator(name.front())) return false;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        const std::string_view part(name.data() + start, end - start);
        if (part == "..") return false;
#ifdef _WIN32
        if (part.find(':') != std::string_view::npos) return false;  // drive-relative or a stream name
#endif
        start = end + 1;
    }
    return true;
}

fs::path TargetPath(const fs::path& outputFolder, const std::string& name) {
    fs::path target = outputFolder;
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        if (end > start) target /= ToFsPath(name.substr(start, end - start));
        start = end + 1;
    }
    return target;
}

std::vector<fs::path> SortedNames(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        PrintErr("File system error: cannot open directory " + ToNarrow(folder) + ": " + ec.message());
        return {};
    }
    // The directory's own order differs between file systems and machines; the
    // server packs in NTFS order, so sort the same way.
    std::vector<fs::path> names;
    for (const fs::directory_iterator end; it != end;) {
        names.push_back(it->path().filename());
        it.increment(ec);
        if (ec) {
            PrintErr("File system error: cannot read directory " + ToNarrow(folder) + ": " + ec.message());
            break;
        }
    }
    std::sort(names.begin(), names.end(), NameOrderLess);
    return names;
}

// walked: the folders from the root down to folder. A link back to one of them would
// repeat the walk without end, so it stops the packing.
bool ListFolderFiles(const fs::path& folder, const fs::path& root, FileList& list,
                     std::vector<FileIdentity>& walked) {
    std::error_code ec;
    for (const fs::path& name : SortedNames(folder)) {
        const fs::path full = folder / name;
        const fs::file_status status = QueryStatus(full, ec);
        if (ec) {
            PrintErr("File system error: cannot get type of " + ToNarrow(full) + ": " + ec.message());
            return true;
        }
        if (fs::is_regular_file(status)) {
            list.push_back({full, full.lexically_relative(root)});
            continue;
        }
        if (!fs::is_directory(status)) continue;
        const FileIdentity identity = QueryIdentity(full, ec);
        if (ec) {
            PrintErr("File system error: cannot get type of " + ToNarrow(full) + ": " + ec.message());
            return true;
        }
        if (std::find(walked.begin(), walked.end(), identity) != walked.end()) {
            PrintErr("Link leads back into a folder being packed: " + ToNarrow(full));
            return false;
        }
        walked.push_back(identity);
        const bool finished = ListFolderFiles(full, root, list, walked);
        walked.pop_back();
        if (!finished) return false;
    }
    return true;
}

// An archive already in memory, read through minizip's file functions.
struct MemoryArchive {
    const std::uint8_t* bytes;
    std::int64_t size;
    std::int64_t position;
};

voidpf ZCALLBACK OpenMemoryArchive(voidpf opaque, const void*, int) {
    return opaque;
}

uLong ZCALLBACK ReadMemoryArchive(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* source = static_cast<MemoryArchive*>(stream);
    const auto take = static_cast<uLong>(std::min<std::int64_t>(size, source->size - source->position));
    std::memcpy(buffer, source->bytes + source->position, take);
    source->position += static_cast<std::int64_t>(take);
    return take;
}

uLong ZCALLBACK WriteMemoryArchive(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK TellMemoryArchive(voidpf, voidpf stream) {
    return static_cast<ZPOS64_T>(static_cast<MemoryArchive*>(stream)->position);
}

long ZCALLBACK SeekMemoryArchive(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* source = static_cast<MemoryArchive*>(stream);
    std::int64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = source->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = source->size;
    // Offsets arrive unsigned; a backward seek from the end wraps around.
    const std::int64_t target = base + static_cast<std::int64_t>(offset);
    if (target < 0 || target > source->size) return -1;
    source->position = target;
    return 0;
}

int ZCALLBACK CloseMemoryArchive(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK MemoryArchiveError(voidpf, voidpf) {
    return 0;
}

zlib_filefunc64_def MemoryArchiveFunctions(MemoryArchive& source) {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenMemoryArchive;
    functions.zread_file = ReadMemoryArchive;
    functions.zwrite_file = WriteMemoryArchive;
    functions.ztell64_file = TellMemoryArchive;
    functions.zseek64_file = SeekMemoryArchive;
    functions.zclose_file = CloseMemoryArchive;
    functions.zerror_file = MemoryArchiveError;
    functions.opaque = &source;
    return functions;
}

// archivePath names the archive in the messages.
bool UnzipOpened(void* opened, const std::string& archivePath, const std::string& outputFolder) {
    std::unique_ptr<void, UnzipCloser> archive(opened);
    if (!archive) {
        PrintErr("Cannot open ZIP file: " + archivePath);
        return false;
    }
    if (unzGoToFirstFile(archive.get()) != UNZ_OK) {
        PrintErr("ZIP file is empty or invalid: " + archivePath);
        return false;
    }
    const fs::path output = ToFsPath(outputFolder);
    for (;;) {
        unz_file_info64 info{};
        char nameBuffer[kNameBufferSize];
        if (unzGetCurrentFileInfo64(archive.get(), &info, nameBuffer, sizeof nameBuffer, nullptr, 0, nullptr,
                                    0) != UNZ_OK) {
            PrintErr("Failed to get ZIP file entry info");
            return false;
        }
        // A longer name would arrive cut short and be written under the wrong name.
        if (info.size_filename >= sizeof nameBuffer) {
            PrintErr("ZIP entry name too long: " + std::string(nameBuffer, sizeof nameBuffer - 1));
            return false;
        }
        const std::string name(nameBuffer);
        PrintOut("Extracting: " + name);
        if (!ExtractEntry(archive.get(), name, output)) return false;
        if (unzGoToNextFile(archive.get()) != UNZ_OK) return true;
    }
}

}  // namespace

bool ZipPath(const std::string& sourcePath, const std::string& archivePath) {
    const fs::path source = ToFsPath(sourcePath);
    if (!PathExists(source)) {
        PrintErr("路径不存在: " + sourcePath);
        return false;
    }
    std::error_code ec;
    const fs::file_status status = QueryStatus(source, ec);
    if (ec) throw FatalError("Cannot test path " + sourcePath + ": " + ec.message());
    if (fs::is_directory(status)) return ZipDirectory(sourcePath, archivePath);
    if (!fs::is_regular_file(status)) {
        PrintErr("不支持的路径类型: " + sourcePath);
        return false;
    }
    zipFile archive = zipOpen64(archivePath.c_str(), APPEND_STATUS_CREATE);
    if (!archive) {
        PrintErr("无法创建zip文件: " + archivePath);
        return false;
    }
    bool added = false;
    try {
        added = AddFileToZip(archive, source, ToNarrow(source.filename()));
    } catch (...) {
        zipClose(archive, nullptr);
        throw;
    }
    if (zipClose(archive, nullptr) != ZIP_OK) {
        PrintErr("关闭zip文件失败");
        return false;
    }
    return added;
}

bool ZipDirectory(const std::string& folder, const std::string& archivePath) {
    const fs::path root = ToFsPath(folder);
    FileList list;
    if (!ListFilesRecursive(root, root, list)) return false;
    if (list.empty()) {
        PrintErr("no file to zip");
        return false;
    }
    zipFile archive = zipOpen64(archivePath.c_str(), APPEND_STATUS_CREATE);
    if (!archive) {
        PrintErr("cant create zip: " + archivePath);
        return false;
    }
    bool ok = true;
    try {
        for (const FileListEntry& entry : list) {
            const std::string name = EntryName(entry.relative);
            PrintOut("add file: " + name);
            if (!AddFileToZip(archive, entry.full, name)) {
                ok = false;
                break;
            }
        }
    } catch (...) {
        zipClose(archive, nullptr);
        throw;
    }
    if (zipClose(archive, nullptr) != ZIP_OK) {
        PrintErr("close zip file fail");
        ok = false;
    }
    return ok;
}

bool ListFilesRecursive(const fs::path& folder, const fs::path& root, FileList& list) {
    std::error_code ec;
    const FileIdentity identity = QueryIdentity(folder, ec);
    if (ec) {
        PrintErr("File system error: cannot open directory " + ToNarrow(folder) + ": " + ec.message());
        return true;
    }
    std::vector<FileIdentity> walked{identity};
    return ListFolderFiles(folder, root, list, walked);
}

bool AddFileToZip(void* archive, const fs::path& file, const std::string& name) {
    FileHandle in(OpenFile(file, "rb"));
    if (!in) {
        PrintErr("Unable to open file: " + QuotedPath(file));
        return false;
    }
    // All-zero times and attributes: the archive must not depend on when or where
    // the files were written.
    zip_fileinfo info{};
    if (zipOpenNewFileInZip(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, -1) != ZIP_OK) {
        PrintErr("Unable to create files in ZIP: " + name);
        return false;
    }
    std::vector<char> chunk(kChunkSize);
    for (;;) {
        const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), in.get());
        if (read == 0) break;
        if (zipWriteInFileInZip(archive, chunk.data(), static_cast<unsigned>(read)) < 0) {
            zipCloseFileInZip(archive);
            PrintErr("Error writing to ZIP file: " + name);
            return false;
        }
    }
    // A read error would otherwise pack a truncated file that looks complete.
    if (std::ferror(in.get())) {
        zipCloseFileInZip(archive);
        PrintErr("Error reading file: " + QuotedPath(file));
        return false;
    }
    if (zipCloseFileInZip(archive) != ZIP_OK) {
        PrintErr("Error writing to ZIP file: " + name);
        return false;
    }
    return true;
}

bool UnzipToDirectory(const std::string& archivePath, const std::string& outputFolder) {
    return UnzipOpened(unzOpen64(archivePath.c_str()), archivePath, outputFolder);
}

bool UnzipBytesToDirectory(const std::uint8_t* bytes, std::int64_t size, const std::string& archivePath,
                           const std::string& outputFolder) {
    MemoryArchive source{bytes, size, 0};
    zlib_filefunc64_def functions = MemoryArchiveFunctions(source);
    return UnzipOpened(unzOpen2_64(archivePath.c_str(), &functions), archivePath, outputFolder);
}

bool ExtractEntry(void* archive, const std::string& name, const fs::path& outputFolder) {
    if (name.empty()) {
        PrintErr("Skipping empty file name entry.");
        return true;
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        PrintErr("Failed to get file info: " + name);
        return false;
    }
    if (!IsContainedName(name)) {
        PrintErr("Entry would be written outside the output folder: " + name);
        return false;
    }
    const fs::path target = TargetPath(outputFolder, name);
    if (IsSeparator(name.back())) {
        CreateDirectoriesIfMissing(target);
        return true;
    }
    CreateDirectoriesIfMissing(target.parent_path());
    if (unzOpenCurrentFile(archive) != UNZ_OK) {
        PrintErr("Failed to open file inside ZIP: " + name);
        return false;
    }
    FileHandle out(OpenFile(target, "wb"));
    if (!out) {
        PrintErr("Failed to create output file: " + QuotedPath(target));
        unzCloseCurrentFile(archive);
        return false;
    }
    std::vector<char> chunk(kChunkSize);
    int read = 0;
    bool written = true;
    while ((read = unzReadCurrentFile(archive, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
        if (std::fwrite(chunk.data(), 1, static_cast<std::size_t>(read), out.get()) !=
            static_cast<std::size_t>(read)) {
            written = false;
            break;
        }
    }
    // A full disk may show only when the buffered tail is flushed at close.
    written = std::fclose(out.release()) == 0 && written;
    // Closing the entry after its last byte compares the CRC-32.
    const int closed = unzCloseCurrentFile(archive);
    if (read < 0) {
        PrintErr("Error reading file from ZIP: " + name);
        return false;
    }
    if (!written) {
        PrintErr("Failed to write output file: " + QuotedPath(target));
        return false;
    }
    if (closed != UNZ_OK) {
        PrintErr("Damaged entry in ZIP (CRC mismatch): " + name);
        return false;
    }
    return true;
}

void CreateDirectoriesIfMissing(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = QueryStatus(folder, ec);
    if (ec) throw FatalError("Cannot test path " + ToNarrow(folder) + ": " + ec.message());
    if (fs::exists(status)) return;
    fs::create_directories(folder, ec);
    if (ec) throw FatalError("Cannot create folder " + ToNarrow(folder) + ": " + ec.message());
}

}  // namespace diff
