#pragma once

#include "core_module/src/download/download.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace core_module {

class Diff;

// Fetches an offered binary patch of the data folder, checks its MD5 and hands it to the runner.
// A patch is started at most once per run, and only for a version above the installed one whose
// data folder is not there yet: the runner would otherwise patch again at every version check.
class DiffManager {
public:
    // Over Download::instance() and Diff::instance(); the data folders lie beside the engine's.
    static DiffManager& instance();
    DiffManager(Download& download, Diff& diff, QString installFolder);

    // Offer values: the MD5 the patched data must have, the patch address, the MD5 of the patch
    // file and the offered version code. Returns once the download is handed over (or skipped).
    QCoro::Task<void> download(QString newMd5, QString url, QString patchMd5, int versionCode);

    bool busy() const { return busy_; }
    bool patchStarted() const { return patchStarted_; }

    // The build number as an integer (1 when it is none), raised to the runner's patch version.
    QCoro::Task<int> installedVersionCode();

private:
    void onStatus(const TaskStatusUpdate& update, const QString& newMd5, const QString& patchMd5,
                  int versionCode);

    Download& download_;
    Diff& diff_;
    QString installFolder_;
    bool busy_ = false;
    bool patchStarted_ = false;
};

}  // namespace core_module
