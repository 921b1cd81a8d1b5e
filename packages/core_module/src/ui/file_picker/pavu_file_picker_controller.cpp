/*
 * Collects the files of one field from several pickers and either uploads them or copies them into
 * the upload cache. The pickers hold the files, while the controller holds the state per file id:
 * urls_ for finished uploads and failedIds_ for failed ones; a file in neither is still to be
 * uploaded. pickFile() runs one picker and, in network mode, goes on to uploadAll(), which starts
 * an uploadOne() per open file. The controller may be destroyed while a coroutine waits, so the
 * picking and upload coroutines hold a QPointer to it and test it after waiting.
 */
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_base/src/ui/file_picker/cache/pavu_upload_file.h"
#include "core_base/src/ui/file_picker/cache/upload_file_store.h"
#include "core_base/src/ui/file_picker/cache/upload_folders.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/picker/runtime_permissions.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "core_module/src/ui/file_picker/view/pavu_file_type_selector_bottom_sheet.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace core_module {

PavuFilePickerController::PavuFilePickerController(PavuFileType fileType,
                                                   std::shared_ptr<AbsImageProcess> imageProcess,
                                                   int maxCount, std::shared_ptr<AbsUploadFile> uploadFile,
                                                   PavuFileMode mode, QObject* parent)
    : QObject(parent),
      fileType_(fileType),
      imageProcess_(std::move(imageProcess)),
      maxCount_(maxCount),
      uploadFile_(std::move(uploadFile)),
      mode_(mode),
      typeChooser_([](PavuFileType type) { return PavuFileTypeSelectorBottomSheet::show(type); }) {
    addPicker(std::make_shared<AlbumPicker>());
    addPicker(std::make_shared<CameraImagePicker>());
    addPicker(std::make_shared<FilesPicker>());
    addPicker(std::make_shared<HttpPicker>());
}

PavuFilePickerController::~PavuFilePickerController() = default;

QString PavuFilePickerController::workingFolder() {
    // one folder per controller: ids restart with every controller, so copies named "<id>_<name>"
    // of two fields would overwrite each other in a shared folder
    if (workingFolder_.isEmpty() || !QDir(workingFolder_).exists())
        workingFolder_ = UploadFolders::createTimedFolder(UploadFolders::pickerWorkingFolder());
    return workingFolder_;
}

// The first id is 1. Ids only grow, and files() sorts by them, so they also record the order of
// picking.
int PavuFilePickerController::nextId() {
    return ++lastId_;
}

// Merges the pickers' lists into id order; files with equal ids keep the order of their pickers.
std::vector<PavuFile> PavuFilePickerController::files() const {
    std::vector<PavuFile> all;
    for (const auto& picker : pickers_) all.insert(all.end(), picker->files.begin(), picker->files.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const PavuFile& a, const PavuFile& b) { return a.id < b.id; });
    return all;
}

std::vector<PavuFile> PavuFilePickerController::imageFiles() const {
    std::vector<PavuFile> result;
    for (auto& f : files())
        if (isImagePath(f.path)) result.push_back(f);
    return result;
}

std::vector<PavuFile> PavuFilePickerController::documentFiles() const {
    std::vector<PavuFile> result;
    for (auto& f : files())
        if (!isImagePath(f.path)) result.push_back(f);
    return result;
}

std::vector<std::shared_ptr<AbsFilePicker>> PavuFilePickerController::pickersOf(PavuFileType type) const {
    std::vector<std::shared_ptr<AbsFilePicker>> result;
    for (const auto& picker : pickers_)
        if (type.contains(picker->type())) result.push_back(picker);
    return result;
}

// Needs an exact match, unlike pickersOf(): a combined type such as 3 finds nothing unless a
// picker reports 3 itself.
std::shared_ptr<AbsFilePicker> PavuFilePickerController::pickerFor(PavuFileType type) const {
    for (const auto& picker : pickers_)
        if (picker->type() == type) return picker;
    return nullptr;
}

void PavuFilePickerController::addPicker(std::shared_ptr<AbsFilePicker> picker) {
    picker->controller = this;
    const int priority = picker->priority();
    // Keeps the list in falling priority, with equals in order of arrival: adding 2 to 3, 2, 1
    // stops at the 1 and inserts before it.
    auto at = std::find_if(pickers_.begin(), pickers_.end(),
                           [&](const auto& p) { return p->priority() < priority; });
    pickers_.insert(at, std::move(picker));
}

// The files held by the replaced pickers leave the field together with them.
void PavuFilePickerController::setPicker(std::shared_ptr<AbsFilePicker> picker) {
    pickers_.clear();
    addPicker(std::move(picker));
}

// An empty result covers a cancelled choice and a missing picker, but it is also the normal
// outcome in offline mode, where changed() is what tells listeners about new files.
QCoro::Task<std::optional<std::vector<PavuImageEntity>>> PavuFilePickerController::pickFile() {
    QPointer<PavuFilePickerController> self(this);
    std::optional<PavuFileType> chosen = fileType_;
    // The user is asked only when more than one picker fits.
    if (pickersOf(fileType_).size() > 1) chosen = co_await typeChooser_(fileType_);
    if (!self || !chosen) co_return std::nullopt;
    auto picker = pickerFor(*chosen);
    if (!picker) co_return std::nullopt;  // no source of that kind in this field
    // The local shared pointer keeps the picker alive while it waits, even if the controller goes.
    co_await picker->pickFiles();
    if (!self) co_return std::nullopt;
    Q_EMIT changed();
    if (mode_ != PavuFileMode::network) co_return std::nullopt;
    co_return co_await uploadAll();
}

// Failed files are skipped until retry() clears their mark. The result lists every file that has
// an address by then, not just those sent in this call.
QCoro::Task<std::vector<PavuImageEntity>> PavuFilePickerController::uploadAll() {
    QPointer<PavuFilePickerController> self(this);
    std::vector<QCoro::Task<>> uploads;
    for (const auto& file : files())
        if (!urls_.contains(file.id) && !failedIds_.contains(file.id))
            uploads.push_back(uploadOne(self, file));
    std::exception_ptr failure;
    for (auto& upload : uploads) {
        try {
            co_await std::move(upload);
        } catch (...) {
            // Keeps the first error and goes on waiting, so all uploads have ended before it is
            // thrown on.
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
    if (!self) co_return std::vector<PavuImageEntity>{};
    co_return uploadedEntities();
}

// Ends in one of three ways: an address in urls_, an id in failedIds_, or an exception when no
// usable uploader is set. Works through self instead of this, because the controller can disappear
// at each co_await.
QCoro::Task<> PavuFilePickerController::uploadOne(QPointer<PavuFilePickerController> self, PavuFile file) {
    QByteArray bytes;
    {
        QFile source(file.path);
        if (!source.open(QIODevice::ReadOnly)) {
            // Nothing has been awaited yet, so self is still the caller's controller and needs no
            // test.
            self->failedIds_.insert(file.id);
            Q_EMIT self->changed();
            co_return;
        }
        bytes = source.readAll();
    }
    auto process = self->imageProcess_;
    if (process && isImagePath(file.path)) bytes = co_await process->run(bytes);
    if (!self) co_return;
    auto uploader = self->uploadFile_;
    // DefUploadFile is treated like having no uploader. The error goes to the caller of
    // uploadAll() and the file is not marked as failed.
    if (!uploader || std::dynamic_pointer_cast<DefUploadFile>(uploader))
        throw UnimplementedError(DefUploadFile::kMessage);
    std::optional<QString> url;
    try {
        url = co_await uploader->upload(file.displayName(), bytes);
    } catch (const UnimplementedError&) {
        // Passed on as a fault in the setup; other standard exceptions count as a failed upload of
        // this one file, which can be retried.
        throw;
    } catch (const std::exception&) {
        url.reset();
    }
    if (!self) co_return;
    // Read afresh, since the user may have removed the file during the upload.
    const auto all = self->files();
    const bool stillThere =
        std::any_of(all.begin(), all.end(), [&](const PavuFile& f) { return f.id == file.id; });
    if (!stillThere) co_return;  // removed while it was uploading: its address must not come back
    if (!url) {
        self->failedIds_.insert(file.id);
    } else {
        self->urls_[file.id] = *url;
        self->failedIds_.erase(file.id);
    }
    Q_EMIT self->changed();
}

// Clearing the mark is what lets uploadAll() pick the file up again; other files still open are
// uploaded along with it.
QCoro::Task<std::vector<PavuImageEntity>> PavuFilePickerController::retry(PavuFile file) {
    failedIds_.erase(file.id);
    Q_EMIT changed();
    co_return co_await uploadAll();
}

// Every picker is asked, because the file does not record which one holds it.
void PavuFilePickerController::removeFile(const PavuFile& file) {
    urls_.erase(file.id);
    for (const auto& picker : pickers_) picker->removeFile(file);
    Q_EMIT changed();
}

// Leaves out files without an address, whereas uploadedImages() throws for them.
std::vector<PavuImageEntity> PavuFilePickerController::uploadedEntities() const {
    std::vector<PavuImageEntity> result;
    for (const auto& f : files()) {
        auto url = urls_.find(f.id);
        if (url != urls_.end()) result.push_back({f.path, url->second});
    }
    return result;
}

std::vector<PavuFile> PavuFilePickerController::filesWithoutUrl() const {
    std::vector<PavuFile> missing;
    for (const auto& f : files())
        if (!urls_.contains(f.id)) missing.push_back(f);
    return missing;
}

// All or nothing: one pending or failed file makes it throw, with the missing files in the
// exception. After that check at() finds an entry for each file. The path field carries the
// display name here, not the full path as in uploadedEntities().
std::vector<PavuImageEntity> PavuFilePickerController::uploadedImages() const {
    auto missing = filesWithoutUrl();
    if (!missing.empty()) throw ImageNotUploaded(std::move(missing));
    std::vector<PavuImageEntity> result;
    for (const auto& f : files()) result.push_back({f.displayName(), urls_.at(f.id)});
    return result;
}

QStringList PavuFilePickerController::uploadedUrls() const {
    auto missing = filesWithoutUrl();
    if (!missing.empty()) throw ImageNotUploaded(std::move(missing));
    QStringList result;
    for (const auto& f : files()) result << urls_.at(f.id);
    return result;
}

void PavuFilePickerController::setInitialFiles(const std::vector<PavuFile>& initial) {
    for (const auto& picker : pickers_) {
        if (!std::dynamic_pointer_cast<HttpPicker>(picker)) continue;
        picker->files = initial;
        picker->items.clear();
        for (const auto& f : initial) picker->items << QVariant::fromValue(f);
    }
    // A file already on the server is its own address. Entering it here keeps uploadAll() from
    // sending it and makes it count as uploaded.
    for (const auto& f : initial) urls_[f.id] = f.path;
    Q_EMIT changed();
}

// Numbers the addresses with nextId(), so they keep their given order in files() and later picks
// sort after them.
void PavuFilePickerController::setInitialUrls(const QStringList& addresses) {
    std::vector<PavuFile> initial;
    for (const auto& url : addresses) initial.push_back(PavuFile{nextId(), url, std::nullopt});
    setInitialFiles(initial);
}

namespace {

struct CachedCopy {
    QString path;
    bool ok = false;
};

// Takes its arguments by value, so a copy in progress does not depend on the controller or the
// caller's list.
QCoro::Task<CachedCopy> copyIntoCache(std::shared_ptr<AbsImageProcess> process, PavuFile file,
                                      QString folder) {
    QFile source(file.path);
    if (!source.open(QIODevice::ReadOnly)) co_return CachedCopy{};
    QByteArray bytes = source.readAll();
    if (process && isImagePath(file.path)) bytes = co_await process->run(bytes);
    const QString target = QDir(folder).filePath(lastPathSegment(file.path));
    QFile out(target);
    // NewOnly refuses an existing target: a second file with the same last path segment fails
    // instead of overwriting the first. A short write counts as failure too.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(bytes) != bytes.size())
        co_return CachedCopy{};
    co_return CachedCopy{target, true};
}

}  // namespace

// Copies the local files into a new folder, then records them in the store; remote files keep
// their address and get no row. The returned paths follow the order of files(). If copying or
// storing fails, the folder is removed and an exception is thrown.
QCoro::Task<QStringList> PavuFilePickerController::cacheForUpload(QString extra) {
    auto store = DI::tryGet<UploadFileStore>();
    if (!store) throw std::runtime_error("cacheForUpload: the upload cache is not open");
    const auto all = files();
    const QString folder = UploadFolders::createTimedFolder(UploadFolders::pickerCacheFolder());
    if (folder.isEmpty()) throw std::runtime_error("cacheForUpload: cannot create the cache folder");

    std::vector<QCoro::Task<CachedCopy>> copies;
    for (const auto& f : all)
        if (!isRemotePath(f.path)) copies.push_back(copyIntoCache(imageProcess_, f, folder));
    std::vector<CachedCopy> copied;
    // Every copy is awaited before the results are judged, so none is still writing when the
    // folder is removed. From here on only locals are used, not the controller's members.
    for (auto& copy : copies) copied.push_back(co_await std::move(copy));
    const bool allCopied =
        std::all_of(copied.begin(), copied.end(), [](const CachedCopy& c) { return c.ok; });
    if (!allCopied) {
        QDir(folder).removeRecursively();
        throw std::runtime_error("cacheForUpload: a file could not be copied");
    }

    QStringList paths;
    std::vector<PavuUploadFile> rows;
    // copied holds local files only, so this index moves separately from the loop: for local A,
    // remote R, local B it is 0 at A and 1 at B, giving A's copy, R, B's copy.
    std::size_t next = 0;
    for (const auto& f : all) {
        if (isRemotePath(f.path)) {
            paths << f.path;
            continue;
        }
        const QString cached = copied[next++].path;
        paths << cached;
        PavuUploadFile row;
        row.path = cached.toStdString();
        row.type = kUploadTypeMemberHead;
        row.ext = extra.toStdString();
        rows.push_back(std::move(row));
    }
    std::vector<std::int64_t> ids;
    try {
        if (!rows.empty()) ids = store->insertAll(rows);
    } catch (const std::exception&) {
        // An empty list makes the count below fall short, so an exception and a refused row end in
        // the same DBInsertFail.
        ids.clear();
    }
    // Only a positive id counts as a stored row. With remote files alone there are no rows, and 0
    // equals 0 passes.
    const auto stored = std::count_if(ids.begin(), ids.end(), [](std::int64_t id) { return id > 0; });
    if (static_cast<std::size_t>(stored) != rows.size()) {
        QDir(folder).removeRecursively();
        throw DBInsertFail();
    }
    co_return paths;
}

QCoro::Task<> PavuFilePickerController::requestPermissions(QStringList permissions) {
    // The qualified name is needed: without it the call would find this member again and recurse.
    co_await core_module::requestPermissions(std::move(permissions));
}

}  // namespace core_module
