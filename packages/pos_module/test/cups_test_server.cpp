#include "pos_module/test/cups_test_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pos_module::testing {

namespace {

constexpr const char* kCupsdProgram = "/usr/sbin/cupsd";
constexpr const char* kLpadminProgram = "/usr/sbin/lpadmin";
constexpr const char* kLpProgram = "/usr/bin/lp";
constexpr const char* kCupsBackendDir = "/usr/lib/cups";
constexpr const char* kCupsUnprivilegedUser = "nobody";

// Writes each job to <folder>/job-<id>.bin, moved into place only when complete, and its title to
// job-<id>.title.
constexpr const char* kJobFileBackend = R"(#!/bin/sh
[ $# -eq 0 ] && { echo 'direct jobfile "Unknown" "Job file"'; exit 0; }
dir="${DEVICE_URI#jobfile:}"
if [ -n "$6" ]; then cat "$6" > "$dir/job-$1.part"; else cat > "$dir/job-$1.part"; fi || exit 1
printf '%s' "$3" > "$dir/job-$1.title"
mv "$dir/job-$1.part" "$dir/job-$1.bin"
)";

bool cupsWriteFile(const QString& path, const QByteArray& text, QFile::Permissions permissions = {}) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text);
    file.close();
    return permissions == QFile::Permissions{} || file.setPermissions(permissions);
}

int cupsRun(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) return -1;
    if (output) *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Everything below the folder to the user cupsd runs as, so that it can write its state there.
void cupsHandOver(const QString& root, uid_t uid, gid_t gid) {
    const auto give = [&](const QString& p) { (void)::lchown(QFile::encodeName(p).constData(), uid, gid); };
    give(root);
    QDir dir(root);
    for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (info.isDir() && !info.isSymLink())
            cupsHandOver(info.filePath(), uid, gid);
        else
            give(info.filePath());
    }
}

// The folders above `root` that we own and others cannot pass through (a test run's private
// TMPDIR) get search permission, so that the unprivileged user can reach its configuration and socket.
void cupsLetOthersThrough(const QString& root) {
    for (QDir above(root); above.cdUp() && !above.isRoot();) {
        const QByteArray path = QFile::encodeName(above.path());
        struct stat info {};
        if (::stat(path.constData(), &info) != 0 || info.st_uid != ::geteuid()) continue;
        if ((info.st_mode & S_IXOTH) == 0) (void)::chmod(path.constData(), (info.st_mode & 07777) | S_IXOTH);
    }
}

}  // namespace

namespace {

struct CupsSharedSlot {
    std::unique_ptr<CupsTestServer> server;
    bool tried = false;
    QString failure;
};

CupsSharedSlot& cupsSharedSlot() {
    static CupsSharedSlot slot;
    return slot;
}

}  // namespace

CupsTestServer* CupsTestServer::shared(QString* whyNot) {
    auto& slot = cupsSharedSlot();
    if (!slot.tried) {
        slot.tried = true;
        std::unique_ptr<CupsTestServer> s(new CupsTestServer());
        if (s->start(&slot.failure))
            slot.server = std::move(s);
        else
            s->stop();
    }
    if (!slot.server && whyNot) *whyNot = slot.failure;
    return slot.server.get();
}

void CupsTestServer::stopShared() {
    cupsSharedSlot().server.reset();
}

CupsTestServer::~CupsTestServer() {
    stop();
}

QString CupsTestServer::path(const QString& name) const {
    return QDir(dir_->path()).filePath(name);
}

QString CupsTestServer::socketPath() const {
    return path("run/cups.sock");
}

bool CupsTestServer::start(QString* whyNot) {
    if (!QFileInfo(kCupsdProgram).isExecutable() || !QFileInfo(kLpadminProgram).isExecutable()) {
        *whyNot = "cupsd or lpadmin is not installed (Debian's cups-daemon and cups-client)";
        return false;
    }
    dir_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath("pavu-cups-XXXXXX"));
    if (!dir_->isValid()) {
        *whyNot = "no temporary folder";
        return false;
    }
    for (const char* sub : {"run", "spool", "cache", "state", "log", "out", "bin/backend", "ppd"})
        QDir().mkpath(path(sub));
    for (const char* shared : {"daemon", "filter", "monitor", "notifier", "cgi-bin"})
        QFile::link(QDir(kCupsBackendDir).filePath(shared), path(QStringLiteral("bin/") + shared));
    cupsWriteFile(path("bin/backend/jobfile"), kJobFileBackend,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);

    // A scheduler started by root would run as root: it runs as an unprivileged user instead.
    unprivileged_ = ::geteuid() == 0;
    QString user, groupName;
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (unprivileged_) {
        const passwd* pw = ::getpwnam(kCupsUnprivilegedUser);
        if (!pw) {
            *whyNot = "no unprivileged user to run cupsd as";
            return false;
        }
        uid = pw->pw_uid;
        gid = pw->pw_gid;
    }
    if (const passwd* pw = ::getpwuid(uid)) user = QString::fromLocal8Bit(pw->pw_name);
    if (const struct group* gr = ::getgrgid(gid)) groupName = QString::fromLocal8Bit(gr->gr_name);

    const QByteArray cupsdConf =
        QStringLiteral(
            "Listen %1\n"
            "LogLevel warn\n"
            "Browsing No\n"
            "DefaultAuthType None\n"
            "<Location />\nOrder Allow,Deny\nAllow all\n</Location>\n"
            "<Policy default>\n<Limit All>\nOrder Allow,Deny\nAllow all\n</Limit>\n</Policy>\n")
            .arg(socketPath())
            .toLocal8Bit();
    const QByteArray filesConf =
        QStringLiteral(
            "FileDevice No\n"
            "User %1\nGroup %2\n"
            "ServerRoot %3\nServerBin %3/bin\nStateDir %3/state\nCacheDir %3/cache\n"
            "RequestRoot %3/spool\nTempDir %3/spool\n"
            "AccessLog %3/log/access_log\nErrorLog %3/log/error_log\nPageLog %3/log/page_log\n"
            "Sandboxing relaxed\n")
            .arg(user, groupName, dir_->path())
            .toLocal8Bit();
    cupsWriteFile(path("cupsd.conf"), cupsdConf);
    cupsWriteFile(path("cups-files.conf"), filesConf);
    if (unprivileged_) {
        cupsHandOver(dir_->path(), uid, gid);
        cupsLetOthersThrough(dir_->path());
    }
    ::chmod(QFile::encodeName(dir_->path()).constData(), 0755);

    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    const QStringList cupsdArguments{"-f", "-c", path("cupsd.conf"), "-s", path("cups-files.conf")};
    if (unprivileged_) {
        cupsd_->start("setpriv",
                      QStringList{"--reuid=" + QString::number(uid), "--regid=" + QString::number(gid),
                                  "--clear-groups", kCupsdProgram} +
                          cupsdArguments);
    } else {
        cupsd_->start(kCupsdProgram, cupsdArguments);
    }
    if (!cupsd_->waitForStarted(10000)) {
        *whyNot = "cupsd did not start: " + cupsd_->errorString();
        return false;
    }
    // Ready when its socket takes a connection.
    QDeadlineTimer deadline(15000);
    bool listening = false;
    while (!deadline.hasExpired() && cupsd_->state() == QProcess::Running) {
        QLocalSocket probe;
        probe.connectToServer(socketPath());
        if (probe.waitForConnected(200)) {
            listening = true;
            break;
        }
        QThread::msleep(50);
    }
    if (!listening) {
        QFile log(path("log/error_log"));
        log.open(QIODevice::ReadOnly);
        *whyNot = "cupsd is not listening: " + QString::fromLocal8Bit(cupsd_->readAll()) +
                  QString::fromLocal8Bit(log.readAll()).right(600);
        return false;
    }
    qputenv("CUPS_SERVER", socketPath().toLocal8Bit());
    return true;
}

void CupsTestServer::stop() {
    if (cupsd_ && cupsd_->state() != QProcess::NotRunning) {
        cupsd_->terminate();
        if (!cupsd_->waitForFinished(5000)) {
            cupsd_->kill();
            cupsd_->waitForFinished(2000);
        }
    }
    cupsd_.reset();
    dir_.reset();
}

bool CupsTestServer::addQueue(const QString& name, const QString& description) {
    const QString folder = path("out/" + name);
    QDir().mkpath(folder);
    if (unprivileged_)
        if (const passwd* pw = ::getpwnam(kCupsUnprivilegedUser))
            cupsHandOver(folder, pw->pw_uid, pw->pw_gid);
    QStringList arguments{"-p", name, "-v", "jobfile:" + folder, "-E"};
    if (!description.isEmpty()) arguments << "-D" << description;
    QString output;
    const int code = cupsRun(kLpadminProgram, arguments, &output);
    if (code != 0) {
        ADD_FAILURE() << "lpadmin: " << output.toStdString();
        return false;
    }
    queues_ << name;
    return true;
}

void CupsTestServer::removeAllQueues() {
    for (const QString& name : queues_) {
        cupsRun(kLpadminProgram, {"-x", name});
        QDir(path("out/" + name)).removeRecursively();
    }
    queues_.clear();
}

std::vector<QByteArray> CupsTestServer::jobs(const QString& queue) const {
    QDir folder(path("out/" + queue));
    auto files = folder.entryInfoList({"job-*.bin"}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.baseName().mid(4).toInt() < b.baseName().mid(4).toInt();
    });
    std::vector<QByteArray> out;
    for (const auto& info : files) {
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        out.push_back(file.readAll());
    }
    return out;
}

QStringList CupsTestServer::jobTitles(const QString& queue) const {
    QDir folder(path("out/" + queue));
    auto files = folder.entryInfoList({"job-*.bin"}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.baseName().mid(4).toInt() < b.baseName().mid(4).toInt();
    });
    QStringList titles;
    for (const auto& info : files) {
        QFile file(folder.filePath(info.baseName() + ".title"));
        file.open(QIODevice::ReadOnly);
        titles << QString::fromUtf8(file.readAll());
    }
    return titles;
}

bool CupsTestServer::submitJob(const QString& queue, const QByteArray& data, const QString& title) {
    QDir().mkpath(path("in"));
    const QString file = path("in/" + queue + "-" + QString::number(++submitted_) + ".bin");
    if (!cupsWriteFile(file, data)) return false;
    QString output;
    const int code = cupsRun(kLpProgram, {"-d", queue, "-t", title, "-o", "raw", file}, &output);
    if (code != 0) ADD_FAILURE() << "lp: " << output.toStdString();
    return code == 0;
}

std::vector<QByteArray> CupsTestServer::waitForJobs(const QString& queue, size_t count) const {
    QDeadlineTimer deadline(15000);
    auto found = jobs(queue);
    while (found.size() < count && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
        found = jobs(queue);
    }
    return found;
}

}  // namespace pos_module::testing
