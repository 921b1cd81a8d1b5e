/*
 * Checks the logging facade, the local file sink, the error report text and the clean-up of old
 * log files. Facade tests put a recording sink in the list and compare what arrives there, while
 * file tests work in temporary folders that vanish with the test. The daily-file test needs the
 * native logger library to be loadable, since it reads back real output. Clean-up tests call the
 * static function directly, so its result is there when the call returns, with no thread pool
 * involved.
 */
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/local_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>

#include <stdexcept>

using namespace zq_logger_kit;

namespace {

QString todaysFile(const QString& folder) {
    return QDir(folder).filePath("log_" + QDate::currentDate().toString("yyyy-MM-dd"));
}

// Empty lines are dropped, and a file that cannot be opened gives an empty list, which then shows
// up as a wrong line count in the test.
QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

TEST(AppLoggerTest, RecordAttributesCarrySourceStoreAndContextInOrder) {
    auto sink = std::make_shared<RecordingLogger>();
    AppLogger logger({sink});
    logger.setStoreId("12");
    // The context repeats the key "storeId" on purpose, to show that the value "12" set above is
    // overwritten.
    logger.setContext(LogAttributes{{"udid", "u"}, {"storeId", "from-context"}});

    logger.info("x", "navigator");
    logger.debug("d");
    logger.warn("w");
    // Attributes passed to error() are the starting set, which is why "business" is expected ahead
    // of "storeId" below.
    logger.error("e", LogAttributes{{"business", "pay"}});
    logger.recordError(RecordedError{"boom", "StateError"}, QString("#0 main"), "m", "http");

    ASSERT_EQ(sink->records.size(), 5u);
    // a context entry with the same key replaces the earlier one in place
    EXPECT_EQ(sink->records[0].attributes,
              (LogAttributes{{"logger_source", "navigator"}, {"storeId", "from-context"}, {"udid", "u"}}));
    EXPECT_EQ(sink->records[1].attributes, (LogAttributes{{"storeId", "from-context"}, {"udid", "u"}}));
    EXPECT_EQ(sink->records[3].attributes,
              (LogAttributes{{"business", "pay"}, {"storeId", "from-context"}, {"udid", "u"}}));
    EXPECT_EQ(sink->records[4].level, "recordError");
    EXPECT_EQ(sink->records[4].attributes.value("logger_source"), QString("http"));

    // With both cleared and no source given, nothing may be left over from the earlier records.
    logger.setContext(std::nullopt);
    logger.setStoreId(std::nullopt);
    logger.info("plain");
    EXPECT_TRUE(sink->records.back().attributes.isEmpty());
}

TEST(AppLoggerTest, LocalRecordTextHoldsTheMessageAndTheBusinessPrefixOnly) {
    struct Case {
        LogAttributes attrs;
        const char* text;
    };
    const Case cases[] = {
        {LogAttributes{{"logger_source", "navigator"}, {"storeId", "12"}, {"udid", "u"}}, " x"},
        {LogAttributes{{"business", "pay"}}, "Business pay ===== \n x"},
        {LogAttributes{}, " x"},
    };
    for (const auto& c : cases) {
        // Names the case in a failure message, as all cases share one assertion.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LocalLogger::recordText("x", c.attrs), QString(c.text));
    }
}

TEST(AppLoggerTest, WritesInfoAndAboveToTheDailyFile) {
    QTemporaryDir dir;
    auto tracking = std::make_shared<RecordingLogger>();
    AppLogger logger({tracking});
    EXPECT_FALSE(logger.flush());  // nothing to flush before init
    ASSERT_TRUE(logger.init(dir.path()));
    EXPECT_FALSE(logger.init(dir.path()));
    // Waits for the clean-up queued by init(), so that it does not run against the folder while
    // the test writes, reads and finally removes it.
    QThreadPool::globalInstance()->waitForDone();
    ASSERT_EQ(logger.loggers().size(), 2u);
    EXPECT_EQ(logger.loggers()[0], tracking);  // error tracking first, local file second
    EXPECT_EQ(logger.logPath(), dir.path());

    logger.setStoreId("12");
    logger.debug("never in the file");
    logger.info("开单 ok", "pos");
    logger.warn("slow");
    logger.recordError(RecordedError{"boom", "StateError"}, std::nullopt, "while paying");
    ASSERT_TRUE(logger.flush());

    const QStringList lines = readLines(todaysFile(dir.path()));
    // The debug record is filtered out, info and warn give one line each, and the recorded error
    // gives three.
    ASSERT_EQ(lines.size(), 5) << lines.join("|").toStdString();
    // Mirrors LocalLogger::kPattern: time with milliseconds, zone offset, then the one-letter
    // level. A change to that pattern must be repeated here.
    const QRegularExpression prefix(R"(^\[\d\d:\d\d:\d\d\.\d{3} [+-]\d\d:\d\d\] \[([DIWE])\] )");
    EXPECT_EQ(prefix.match(lines[0]).captured(1), "I");
    // Two spaces follow the bracket: one from the pattern and one that recordText() puts before
    // the message.
    EXPECT_TRUE(lines[0].endsWith("]  开单 ok")) << lines[0].toStdString();  // store and source stay out
    EXPECT_EQ(prefix.match(lines[1]).captured(1), "W");
    EXPECT_EQ(prefix.match(lines[2]).captured(1), "E");
    EXPECT_TRUE(lines[2].endsWith("]  error: boom"));
    // Continuation lines of one record carry no time or level prefix, so they can be compared
    // whole.
    EXPECT_EQ(lines[3], "stackTrace: null");
    EXPECT_EQ(lines[4], "message: while paying");
}

TEST(AppLoggerTest, KeepsDebugOnlyWhenASinkKeepsIt) {
    // Without sinks the loop has nothing to ask, and the answer is false.
    EXPECT_FALSE(AppLogger().keepsDebug());
    QTemporaryDir dir;
    AppLogger filesOnly;
    ASSERT_TRUE(filesOnly.init(dir.path()));
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(filesOnly.keepsDebug());  // the files keep info and above
    EXPECT_TRUE(AppLogger({std::make_shared<RecordingLogger>()}).keepsDebug());
}

TEST(AppLoggerTest, ErrorReportText) {
    QStringList frames;
    for (int i = 0; i < 12; ++i) frames << QString("#%1 frame").arg(i);
    // Twelve frames go in; ten are printed and the rest become "... 2 more". The line breaks
    // around the stack must not produce empty lines or count as frames.
    const QString report =
        errorReportText(RecordedError{"boom", "StateError"}, LogAttributes{{"storeId", "12"}, {"udid", "u"}},
                        "while paying", "\n" + frames.join('\n') + "\n");
    EXPECT_EQ(
        report.toStdString(),
        "---------- Error Report ----------\n"
        "Message : while paying\n"
        "Error   : boom\n"
        "Type    : StateError\n"
        "Attrs   :\n"
        "          storeId = 12\n"
        "          udid = u\n"
        "Stack   :\n"
        "#0 frame\n#1 frame\n#2 frame\n#3 frame\n#4 frame\n#5 frame\n#6 frame\n#7 frame\n#8 frame\n#9 frame\n"
        "          ... 2 more\n"
        "----------------------------------");

    // Empty attributes and an absent stack drop their whole sections, while an empty message still
    // keeps its line.
    EXPECT_EQ(
        errorReportText(RecordedError::from(std::runtime_error("bad")), {}, "", std::nullopt).toStdString(),
        "---------- Error Report ----------\n"
        "Message : \n"
        "Error   : bad\n"
        "Type    : std::runtime_error\n"
        "----------------------------------");
}

// Clean-up of the log folder, on real files.
class LogCleanupTest : public ::testing::Test {
protected:
    // Creates a one-byte file with a chosen modification time. A failed ASSERT in here leaves only
    // this helper, not the test that called it.
    void touch(const QString& name, QDateTime modified = QDateTime::currentDateTime()) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.flush();  // a write after setting the time would move it to now
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    // Folders are included so that a test can see whether a folder survived the clean-up.
    QStringList names() const {
        auto list = QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        return list;
    }
    QTemporaryDir tmp;
    // Built from tmp, so it has to be declared after it: members are initialised in declaration
    // order.
    QDir dir{tmp.path()};
};

TEST_F(LogCleanupTest, KeepsTheNewestSevenDatedFiles) {
    // The number is padded to two digits, as in "01", because the clean-up recognises only
    // two-digit months and days.
    for (int d = 1; d <= 8; ++d) touch(QString("log_2024-01-%1").arg(d, 2, 10, QChar('0')));
    LocalLogger::cleanOldLogFiles(dir.path());
    EXPECT_EQ(names().size(), 7);
    EXPECT_FALSE(names().contains("log_2024-01-01"));
    EXPECT_TRUE(names().contains("log_2024-01-08"));
}

TEST_F(LogCleanupTest, DeletesForeignFilesButKeepsUndatedLogFilesAndFolders) {
    for (int d = 1; d <= 7; ++d) touch(QString("log_2024-01-%1").arg(d, 2, 10, QChar('0')));
    touch("notes.txt");
    // Together with the seven dated files this would be an eighth if undated names counted, and
    // "log_2024-01-01" would be lost.
    touch("log_nodate");
    ASSERT_TRUE(dir.mkdir("archive"));
    LocalLogger::cleanOldLogFiles(dir.path());
    const QStringList left = names();
    EXPECT_FALSE(left.contains("notes.txt"));
    EXPECT_TRUE(left.contains("log_nodate"));
    EXPECT_TRUE(left.contains("archive"));
    EXPECT_EQ(left.filter(QRegularExpression("^log_\\d")).size(), 7);
}

TEST_F(LogCleanupTest, DotLogEndingCountsAsTheSameDatedFile) {
    for (int d = 1; d <= 7; ++d) touch(QString("log_2024-02-%1").arg(d, 2, 10, QChar('0')));
    touch("log_2024-01-15.log");  // older by its date, so it goes
    touch("log_2024-03-01.log");
    LocalLogger::cleanOldLogFiles(dir.path());
    const QStringList left = names();
    // Nine dated files go in and two must leave. By date the oldest are 2024-01-15 and 2024-02-01,
    // so six February files and the March one remain.
    EXPECT_EQ(left.size(), 7);
    EXPECT_FALSE(left.contains("log_2024-01-15.log"));
    EXPECT_FALSE(left.contains("log_2024-02-01"));
    EXPECT_TRUE(left.contains("log_2024-03-01.log"));
}

TEST_F(LogCleanupTest, UnparsableDateFallsBackToModificationTime) {
    for (int d = 1; d <= 7; ++d) touch(QString("log_2024-01-%1").arg(d, 2, 10, QChar('0')));
    // matches the name shape, is no date, and was last written before all the others
    touch("log_2024-13-45", QDateTime(QDate(2023, 6, 1), QTime(12, 0)));
    LocalLogger::cleanOldLogFiles(dir.path());
    EXPECT_EQ(names().size(), 7);
    EXPECT_FALSE(names().contains("log_2024-13-45"));
}

TEST_F(LogCleanupTest, MissingFolderIsNothing) {
    LocalLogger::cleanOldLogFiles(dir.filePath("absent"));
    // The missing folder must not be created by the clean-up either.
    EXPECT_TRUE(names().isEmpty());
}

}  // namespace
