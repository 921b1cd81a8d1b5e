#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace erp_module {

// Where the visit's photo grids get a picture: the camera or the album. Each answers the picked
// file's path, nothing when the pick was cancelled. The permissions are asked first; a refusal
// only shows its own dialog, the pick is still tried.
class VisitPhotoSource {
public:
    virtual ~VisitPhotoSource() = default;
    virtual QCoro::Task<std::optional<QString>> takePhoto() = 0;
    virtual QCoro::Task<std::optional<QString>> pickFromAlbum() = 0;
};

// The desktop's: the camera stand-in, and where it has no camera a picture file from the file
// dialog; the album is the file dialog.
class DesktopVisitPhotoSource : public VisitPhotoSource {
public:
    QCoro::Task<std::optional<QString>> takePhoto() override;
    QCoro::Task<std::optional<QString>> pickFromAlbum() override;
};

// The source registered in DI, else the desktop's.
std::shared_ptr<VisitPhotoSource> visitPhotoSource();

}  // namespace erp_module
