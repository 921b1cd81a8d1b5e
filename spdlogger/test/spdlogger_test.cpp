/*
 * Tests the logger through its C interface alone: each test loads the shared library, looks
 * functions up by name and judges the results by return codes, file contents and permission bits.
 * Log files go into temporary folders, and flush() comes before each look at what was logged.
 */
#include "tests/support/file_modes.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The library is found by its name alone, as the application opens it.
struct Library {
    // RTLD_NOW makes an unresolved symbol fail here rather than at a later call, and RTLD_LOCAL
    // keeps the library's symbols out of the global scope, so fn() has to ask this handle.
    void* handle = dlopen("libspdlogger.so", RTLD_NOW | RTLD_LOCAL);
    ~Library() {
        if (handle) dlclose(handle);
    }
    template <class F>
    F fn(const char* name) const {
        // Check the handle first: on Linux a null one means RTLD_DEFAULT and would search the
        // whole process. F must match the C declaration, as the compiler cannot check the cast.
        return reinterpret_cast<F>(dlsym(handle, name));
    }
};

TEST(SpdloggerTest, WritesInfoAndAboveToTodaysDatedFile) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    auto init = lib.fn<int (*)(const char*, int, int, int, int)>("spdlog_init_daily_file");
    auto setLevel = lib.fn<void (*)(int)>("spdlog_set_level");
    auto setPattern = lib.fn<void (*)(const char*)>("spdlog_set_pattern");
    auto debug = lib.fn<void (*)(const char*)>("spdlog_debug");
    auto info = lib.fn<void (*)(const char*)>("spdlog_info");
    auto warn = lib.fn<void (*)(const char*)>("spdlog_warn");
    auto error = lib.fn<void (*)(const char*)>("spdlog_error");
    auto trace = lib.fn<void (*)(const char*)>("spdlog_trace");
    auto flush = lib.fn<void (*)()>("spdlog_flush");
    // A missing export is reported here, before a null pointer could be called.
    for (void* f : {(void*)init, (void*)setLevel, (void*)setPattern, (void*)debug, (void*)info, (void*)warn,
                    (void*)error, (void*)trace, (void*)flush})
        ASSERT_NE(f, nullptr);

    QTemporaryDir dir;
    const QByteArray base = QDir(dir.path()).filePath("log").toUtf8();
    ASSERT_EQ(init(base.constData(), 0, 0, 0, 0), 0);
    // Level 2 is info, so trace (0) and debug (1) are dropped. Level and pattern are set after
    // init and must act on the logger already open.
    setLevel(2);
    setPattern("[%H:%M:%S.%e %z] [%L] %v");
    trace("dropped trace");
    debug("dropped debug");
    info(" 你好 info");
    warn(" careful");
    error(" broken");
    flush();

    // The base path has no extension, so the date simply follows "log_".
    QFile file(QDir(dir.path()).filePath("log_" + QDate::currentDate().toString("yyyy-MM-dd")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // Skipping empty parts drops the piece after the last newline, so three messages give exactly
    // three lines.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << lines.join("|").toStdString();
    // A matching line is "[14:03:07.512 +02:00] [W]  careful": one space comes from the pattern,
    // the second from the message itself.
    const QRegularExpression shape(R"(^\[\d\d:\d\d:\d\d\.\d{3} [+-]\d\d:\d\d\] \[([IWE])\]  ?(.*)$)");
    const char* letters[] = {"I", "W", "E"};
    const char* texts[] = {" 你好 info", " careful", " broken"};
    for (int i = 0; i < 3; ++i) {
        auto m = shape.match(lines[i]);
        ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(m.captured(1), letters[i]);
        EXPECT_TRUE(lines[i].endsWith(QString::fromUtf8(texts[i]))) << lines[i].toStdString();
    }
}

// Logs tell what the shop did: the daily file and the folders made for it are the owner's alone,
// whatever the umask, and a file an older version left open to others is narrowed.
TEST(SpdloggerTest, TheDailyFileAndItsFoldersAreTheOwnersOnly) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    auto init = lib.fn<int (*)(const char*, int, int, int, int)>("spdlog_init_daily_file");
    auto info = lib.fn<void (*)(const char*)>("spdlog_info");
    auto flush = lib.fn<void (*)()>("spdlog_flush");
    // With a umask of 0 nothing is masked off, so the tight modes below can come only from the
    // logger.
    pavu_test::ScopedUmask noUmask(0);
    QTemporaryDir dir;
    const QString today = "log_" + QDate::currentDate().toString("yyyy-MM-dd");

    // Two levels are missing, so the parent has to be made before the inner folder can be.
    const QString folder = QDir(dir.path()).filePath("com.dorvantis.logger/inner");
    ASSERT_EQ(init(QDir(folder).filePath("log").toUtf8().constData(), 0, 0, 0, 0), 0);
    info("private");
    flush();
    EXPECT_EQ(pavu_test::modeOf(QDir(dir.path()).filePath("com.dorvantis.logger").toStdString()), 0700u);
    EXPECT_EQ(pavu_test::modeOf(folder.toStdString()), 0700u);
    EXPECT_EQ(pavu_test::modeOf(QDir(folder).filePath(today).toStdString()), 0600u);

    const QString old = QDir(dir.path()).filePath("old");
    ASSERT_TRUE(QDir().mkpath(old));
    QFile earlier(QDir(old).filePath(today));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier line\n");
    earlier.close();
    // The file becomes 0604 and its folder 0705; clearing the group and other bits must leave 0600
    // and 0700.
    ASSERT_TRUE(
        earlier.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther));
    // Replaces the first logger. Truncate is 0, so the earlier line has to survive.
    ASSERT_EQ(init(QDir(old).filePath("log").toUtf8().constData(), 0, 0, 0, 0), 0);
    info("appended");
    flush();
    EXPECT_EQ(pavu_test::modeOf(old.toStdString()), 0700u);
    EXPECT_EQ(pavu_test::modeOf(earlier.fileName().toStdString()), 0600u);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(earlier.readAll().startsWith("earlier line\n")) << "appended to, not replaced";
}

TEST(SpdloggerTest, BadArgumentsFailWithoutCrashing) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr);
    auto init = lib.fn<int (*)(const char*, int, int, int, int)>("spdlog_init_daily_file");
    auto info = lib.fn<void (*)(const char*)>("spdlog_info");
    EXPECT_NE(init(nullptr, 0, 0, 0, 0), 0);
    EXPECT_NE(init("", 0, 0, 0, 0), 0);
    // No folder can be made under /proc, even by root, so opening fails inside spdlog and the
    // exception must come back as an error code.
    EXPECT_NE(init("/proc/definitely/not/writable/log", 0, 0, 0, 0), 0);
    // Passes by returning: a null message is ignored.
    info(nullptr);
}

}  // namespace
