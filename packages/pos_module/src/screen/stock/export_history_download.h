#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace pos_module {

// Where the user saves an export's file: the chosen path, or none when the dialog was cancelled.
// The application asks the platform's save dialog; tests give a fixed answer.
using ExportSaveLocation = std::function<std::optional<QString>(const QString& suggestedName)>;
ExportSaveLocation exportSaveDialog();

// Where the export files are served: PAVU_EXPORT_DOWNLOAD_URL when set, else the build flavor's
// host; it ends in "/" and the task's file path follows it directly.
QString exportDownloadBaseUrl();

// Fetches `url` with a client of its own (no base address, no application or sign-in headers)
// into `path`. The file appears at the path only once the whole body arrived, so a failure leaves
// nothing there. Answers the failure's text, none on success.
QCoro::Task<std::optional<QString>> downloadExportFile(QString url, QString path);

}  // namespace pos_module
