#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace core_module {

// The kinds of file a field accepts, as bit flags.
struct PavuFileType {
    int flags = 0;

    static const PavuFileType file;         // 1, documents
    static const PavuFileType image;        // 2, pictures from the album
    static const PavuFileType cameraImage;  // 4, a photo taken with the camera
    static const PavuFileType all;          // 7

    constexpr PavuFileType operator|(PavuFileType other) const { return {flags | other.flags}; }
    constexpr bool operator==(const PavuFileType&) const = default;
    // Every flag of other is set here.
    constexpr bool contains(PavuFileType other) const { return (flags & other.flags) == other.flags; }
    // "FileType(image, camera_image)"
    QString toString() const;
};
inline constexpr PavuFileType PavuFileType::file{1};
inline constexpr PavuFileType PavuFileType::image{2};
inline constexpr PavuFileType PavuFileType::cameraImage{4};
inline constexpr PavuFileType PavuFileType::all{7};

// network uploads each picked file at once; offline keeps it for the upload cache.
struct PavuFileMode {
    int value = 0;

    static const PavuFileMode network;
    static const PavuFileMode offline;

    constexpr bool operator==(const PavuFileMode&) const = default;
    // "PavuImageMode.network", "PavuImageMode.offline" or "PavuImageMode.unknown".
    QString toString() const;
};
inline constexpr PavuFileMode PavuFileMode::network{0};
inline constexpr PavuFileMode PavuFileMode::offline{1};

// One file of a field: a local path, or the address of a file already on the server.
struct PavuFile {
    int id = 0;
    QString path;
    std::optional<QString> name;

    bool operator==(const PavuFile&) const = default;
    // "PavuFile{id: 3, path: /a/b.png}"
    QString toString() const;
    // The last segment of name (or of path without a name).
    QString displayName() const;
};

// What a feature receives for an uploaded file.
struct PavuImageEntity {
    QString path;
    QString url;
    bool operator==(const PavuImageEntity&) const = default;
};

// Saving before every file has its address.
class ImageNotUploaded : public std::runtime_error {
public:
    explicit ImageNotUploaded(std::vector<PavuFile> files);
    const std::vector<PavuFile>& files() const { return files_; }

private:
    std::vector<PavuFile> files_;
};

// A runtime permission a picker needs was refused.
class PermissionDeniedException : public std::runtime_error {
public:
    PermissionDeniedException() : std::runtime_error("PermissionDeniedException") {}
};

// An operation this build or this object does not offer.
class UnimplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Rows of the upload cache could not be stored.
class DBInsertFail : public std::runtime_error {
public:
    DBInsertFail() : std::runtime_error("DBInsertFail") {}
};

bool isRemotePath(const QString& path);
// The MIME type looked up from the name begins with "image/".
bool isImagePath(const QString& path);
// Empty when the name gives no known type.
QString mimeTypeOf(const QString& path);
// The part after the last path separator ("/" and, as on Windows, "\").
QString lastPathSegment(const QString& path);

}  // namespace core_module

Q_DECLARE_METATYPE(core_module::PavuFile)
