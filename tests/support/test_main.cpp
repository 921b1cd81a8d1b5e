#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QString& runTempFolder() {
    static QString folder;
    return folder;
}

void removeRunTempFolder() {
    if (!runTempFolder().isEmpty()) QDir(runTempFolder()).removeRecursively();
}

// Each run gets a temporary folder of its own (TMPDIR, which Qt and the programs a test starts
// read), removed at exit after Qt's own teardown: what is written there late (a browser profile's
// state, a child's files) goes with it, and two runs side by side never share a name.
void useRunTempFolder(const char* program) {
    QTemporaryDir folder(QDir::temp().filePath(QFileInfo(QString::fromLocal8Bit(program)).fileName() +
                                               QStringLiteral("-run-XXXXXX")));
    if (!folder.isValid()) return;
    folder.setAutoRemove(false);
    runTempFolder() = folder.path();
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    // registered before any static of Qt is made, so it runs after their destructors
    std::atexit(&removeRunTempFolder);
}

}  // namespace

// Widgets and event loops need an application object; tests never open a real screen.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Shared pictures load from a closed local port, never from the internet.
    if (qEnvironmentVariableIsEmpty("PAVU_STATIC_URL")) qputenv("PAVU_STATIC_URL", "http://127.0.0.1:9");
    useRunTempFolder(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
