#pragma once

#include <QString>

namespace core_module {

// The application's own folders for files waiting for their upload. They lie in the application
// data folder, not in the system's temporary folder, which the system may empty at any time.
class UploadFolders {
public:
    // "<application data>/upload/", with the trailing separator; created when missing. Relative row
    // paths of the upload cache and watermarked photos refer to it.
    static QString uploadBaseFolder();
    // "<application data>/pavuFilePickerCache"; created when missing.
    static QString pickerCacheFolder();
    // "<temporary folder>/file_picker_image": working copies of picked files.
    static QString pickerWorkingFolder();

    // A new folder inside parent named after the current time in milliseconds; a name already
    // taken gets "-1", "-2" ... appended, so two calls in the same millisecond never share one.
    static QString createTimedFolder(const QString& parent);
    // Writes the bytes to a new file "<prefix><milliseconds><suffix>" inside the folder without
    // touching an existing file (same rule for taken names). Answers the file name, empty on failure.
    static QString writeTimedFile(const QString& folder, const QString& prefix, const QString& suffix,
                                  const QByteArray& bytes);
};

}  // namespace core_module
