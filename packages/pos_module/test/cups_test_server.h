#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTemporaryDir;
class QProcess;

// A CUPS scheduler of the tests' own: Debian's cupsd with a configuration in a temporary folder,
// listening only on a socket there, started as an unprivileged child and stopped at the end.
// Its queues are raw (no PPD) and their device is a backend script of ours that writes each job
// to a file "job-<id>.bin" in the queue's folder. CUPS_SERVER points `lp` and the printer list at
// it; it has no default destination.
namespace pos_module::testing {

class CupsTestServer {
public:
    // The one server of the test program, started on first use; null (with the reason) when
    // cupsd cannot run here.
    static CupsTestServer* shared(QString* whyNot = nullptr);
    // Stops the shared server (the test program's environment does it at the end).
    static void stopShared();
    ~CupsTestServer();

    // A raw queue; false when lpadmin refused it.
    bool addQueue(const QString& name, const QString& description = QString());
    void removeAllQueues();
    QStringList queues() const { return queues_; }

    // The jobs written so far to the queue's folder, in the order of their ids.
    std::vector<QByteArray> jobs(const QString& queue) const;
    // The job titles, in the same order.
    QStringList jobTitles(const QString& queue) const;
    // Waits (running the event loop) until the queue has `count` jobs or 15 s have passed.
    std::vector<QByteArray> waitForJobs(const QString& queue, size_t count) const;
    // Sends `data` raw to the queue as a job of the test's own with the title; false when lp
    // refused it. A queue writes its jobs in the order they came: once this one is written, a job
    // sent before it would be written too, so it shows that nothing else is on its way.
    bool submitJob(const QString& queue, const QByteArray& data, const QString& title);

    QString socketPath() const;

private:
    CupsTestServer() = default;
    bool start(QString* whyNot);
    void stop();
    QString path(const QString& name) const;

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> cupsd_;
    QStringList queues_;
    int submitted_ = 0;
    bool unprivileged_ = false;
};

}  // namespace pos_module::testing
