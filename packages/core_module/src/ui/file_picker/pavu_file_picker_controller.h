#pragma once

#include "core_module/src/ui/file_picker/entity/pavu_file.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace core_module {

class AbsFilePicker;
class AbsImageProcess;
class AbsUploadFile;

// The model of one attachment or photo field: its sources (pickers), the picked files, the upload
// state of each and the limits of the field. Emits changed() after every change.
//   auto controller = std::make_shared<PavuFilePickerController>(PavuFileType::image |
//   PavuFileType::cameraImage,
//       std::make_shared<ImageCompressProcess>(), 6, uploader);
//   co_await controller->pickFile();        // network mode: picks and uploads
//   auto images = controller->uploadedImages();  // throws ImageNotUploaded while one is missing
class PavuFilePickerController : public QObject {
    Q_OBJECT
public:
    static constexpr std::int64_t kDefaultMaxFileBytes = 20 * 1024 * 1024;
    static inline const QString kExceededText = QStringLiteral("Exceeded the maximum number of files");

    // Chooses the source when the field accepts several; nothing when the choice was dismissed.
    using TypeChooser = std::function<QCoro::Task<std::optional<PavuFileType>>(PavuFileType)>;

    PavuFilePickerController(PavuFileType fileType, std::shared_ptr<AbsImageProcess> imageProcess,
                             int maxCount, std::shared_ptr<AbsUploadFile> uploadFile,
                             PavuFileMode mode = PavuFileMode::network, QObject* parent = nullptr);
    ~PavuFilePickerController() override;

    PavuFileType fileType() const { return fileType_; }
    int maxCount() const { return maxCount_; }
    PavuFileMode mode() const { return mode_; }
    const std::shared_ptr<AbsImageProcess>& imageProcess() const { return imageProcess_; }
    const std::shared_ptr<AbsUploadFile>& uploadFile() const { return uploadFile_; }
    int lastId() const { return lastId_; }
    const std::map<int, QString>& urls() const { return urls_; }
    const std::set<int>& failedIds() const { return failedIds_; }

    // A picked file larger than this is refused with a message (default 20 MiB).
    std::int64_t maxFileBytes() const { return maxFileBytes_; }
    void setMaxFileBytes(std::int64_t bytes) { maxFileBytes_ = bytes; }
    // The folder of this controller's working copies, inside "file_picker_image".
    QString workingFolder();
    // Default: PavuFileTypeSelectorBottomSheet.
    void setTypeChooser(TypeChooser chooser) { typeChooser_ = std::move(chooser); }

    int nextId();
    // All files of all pickers by ascending id.
    std::vector<PavuFile> files() const;
    std::vector<PavuFile> imageFiles() const;
    std::vector<PavuFile> documentFiles() const;
    bool isUploaded(int id) const { return urls_.contains(id); }
    bool isFailed(int id) const { return failedIds_.contains(id); }
    bool isUploading(int id) const {
        return mode_ == PavuFileMode::network && !isUploaded(id) && !isFailed(id);
    }

    std::vector<std::shared_ptr<AbsFilePicker>> pickersOf(PavuFileType type) const;
    std::shared_ptr<AbsFilePicker> pickerFor(PavuFileType type) const;
    void addPicker(std::shared_ptr<AbsFilePicker> picker);
    void setPicker(std::shared_ptr<AbsFilePicker> picker);

    // Network mode: the uploaded files after the pick and its uploads; offline mode or a dismissed
    // source choice: nothing.
    QCoro::Task<std::optional<std::vector<PavuImageEntity>>> pickFile();
    // Uploads every file without address that has not failed; the uploaded files in id order.
    QCoro::Task<std::vector<PavuImageEntity>> uploadAll();
    QCoro::Task<std::vector<PavuImageEntity>> retry(PavuFile file);
    void removeFile(const PavuFile& file);

    // path = display name; in id order. Throw ImageNotUploaded while a file has no address.
    std::vector<PavuImageEntity> uploadedImages() const;
    // In the order the files were added (id order), not the order the uploads finished.
    QStringList uploadedUrls() const;

    void setInitialFiles(const std::vector<PavuFile>& files);
    void setInitialUrls(const QStringList& urls);

    // Offline mode: copies the local files (pictures processed) into the picker cache and queues
    // them in the upload cache (row type 1000, ext = extra) in one transaction; one path or address
    // per file in id order. Throws DBInsertFail when the rows could not be stored (nothing stays
    // queued) and std::runtime_error when no upload cache is open or a file cannot be copied.
    QCoro::Task<QStringList> cacheForUpload(QString extra);

    // Throws PermissionDeniedException when one is refused.
    QCoro::Task<> requestPermissions(QStringList permissions);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> uploadOne(QPointer<PavuFilePickerController> self, PavuFile file);
    std::vector<PavuImageEntity> uploadedEntities() const;
    std::vector<PavuFile> filesWithoutUrl() const;

    PavuFileType fileType_;
    std::shared_ptr<AbsImageProcess> imageProcess_;
    int maxCount_;
    std::shared_ptr<AbsUploadFile> uploadFile_;
    PavuFileMode mode_;
    std::vector<std::shared_ptr<AbsFilePicker>> pickers_;  // highest priority first
    int lastId_ = -1;
    std::map<int, QString> urls_;
    std::set<int> failedIds_;
    std::int64_t maxFileBytes_ = kDefaultMaxFileBytes;
    QString workingFolder_;
    TypeChooser typeChooser_;
};

}  // namespace core_module
