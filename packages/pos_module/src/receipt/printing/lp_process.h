#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace pos_module {

struct LpRun {
    int exitCode = -1;
    QString standardError;  // decoded with the system's encoding
    QString writeError;     // set when the bytes could not be handed to its standard input
};

// The `lp` program: PAVU_LP_PATH when set, else "/usr/bin/lp".
QString lpProgram();

// Runs `lp` with the arguments as a list (never through a shell), writes the bytes to its
// standard input and closes it, and waits for the end without blocking the calling thread.
// Throws std::runtime_error when the program cannot be started.
QCoro::Task<LpRun> runLpProgram(QStringList arguments, QByteArray bytes);

}  // namespace pos_module
