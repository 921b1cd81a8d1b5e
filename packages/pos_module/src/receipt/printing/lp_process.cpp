/*
 * Feeds a print job to the lp program through its standard input and reports how the run ended. A
 * program that does not start raises an exception; a failed write, a crash or a run over the time
 * limit comes back in LpRun with exit code -1.
 */
#include "pos_module/src/receipt/printing/lp_process.h"

#include <QCoroProcess>
#include <QProcess>

#include <chrono>
#include <stdexcept>

namespace pos_module {

namespace {

// A spooler that never answers must not hold the receipt dialog for ever.
constexpr std::chrono::minutes kLpRunLimit{2};

}  // namespace

// Read from the environment at each call; an empty variable counts as unset.
QString lpProgram() {
    const QString configured = qEnvironmentVariable("PAVU_LP_PATH");
    return configured.isEmpty() ? QStringLiteral("/usr/bin/lp") : configured;
}

QCoro::Task<LpRun> runLpProgram(QStringList arguments, QByteArray bytes) {
    QProcess process;
    process.setProgram(lpProgram());
    process.setArguments(arguments);
    // lp's own messages ("request id is ...") are not wanted; its errors are.
    process.setStandardOutputFile(QProcess::nullDevice());
    const bool started = co_await qCoro(process).start();
    if (!started)
        throw std::runtime_error(QStringLiteral("%1 could not be started: %2")
                                     .arg(lpProgram(), process.errorString())
                                     .toStdString());
    LpRun run;
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = process.write(bytes.constData() + written, bytes.size() - written);
        if (n < 0) {
            run.writeError = process.errorString();
            break;
        }
        written += n;
    }
    // The end of input tells lp that the document is complete.
    process.closeWriteChannel();
    const bool finished = co_await qCoro(process).waitForFinished(kLpRunLimit);
    run.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    // The exit code keeps its default of -1 here, next to the error text read so far.
    if (!finished) {
        process.kill();
        process.waitForFinished();
        co_return run;
    }
    if (run.writeError.isEmpty() && process.error() == QProcess::WriteError)
        run.writeError = process.errorString();
    const bool crashed = process.exitStatus() != QProcess::NormalExit;
    // A failed write outranks an exit code of 0, since lp may have received only part of the
    // bytes.
    run.exitCode = crashed || !run.writeError.isEmpty() ? -1 : process.exitCode();
    co_return run;
}

}  // namespace pos_module
