#include "data_module/src/sync_worker/worker_manager/abs_worker.h"

#include "core_base/src/base/type_text.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"

#include <QDebug>

#include <exception>
#include <string>

namespace data_module {

namespace {

void absWorkerDebug(std::string_view kind, const char* what) {
    qDebug().noquote() << QString::fromUtf8("[%1] %2").arg(QString::fromUtf8(kind.data(), kind.size()), what);
}

}  // namespace

QCoro::Task<bool> AbsWorker::run(std::shared_ptr<WorkerManager> manager, bool force) {
    // the job may outlive every other owner of this worker (the manager drops its workers at exit)
    auto self = shared_from_this();
    if (status_ == WorkerStatus::running) {
        absWorkerDebug(kind(), "is running");
        co_return false;
    }
    if (status_ == WorkerStatus::die) {
        absWorkerDebug(kind(), "is die");
        co_return false;
    }
    forceRefresh_ = force;
    absWorkerDebug(kind(), "start job");
    status_ = WorkerStatus::running;
    bool result = false;
    try {
        auto job = doWork(std::move(manager));
        result = co_await job;
    } catch (...) {
        // a failing job must not disturb the cycle: it runs again next time
        const std::string error = core_module::currentExceptionText();
        qDebug().noquote() << QString::fromUtf8(kind().data(), kind().size())
                           << "job failed:" << QString::fromStdString(error);
        result = false;
    }
    status_ = WorkerStatus::idle;
    absWorkerDebug(kind(), "done");
    co_return result;
}

}  // namespace data_module
