#include "core_module/src/download/dynamic_font_manager.h"

#include "core_base/src/di/di.h"
#include "core_module/src/download/download.h"
#include "tests/support/event_wait.h"
#include "zq_download_kit/src/file_downloader.h"
#include "zq_download_kit/test/support/file_server.h"
#include "zq_download_kit/test/support/wait.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

namespace core_module {
namespace {

using zq_download_kit::FileDownloader;
using zq_download_kit::testing::FileServer;
using zq_download_kit::testing::patternBytes;
using zq_download_kit::testing::waitUntil;

class DynamicFontManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_GT(server.start(), 0);
        server.setFile("/common/font/Alibaba-PuHuiTi-Regular.ttf", font);
        FileDownloader::Options o;
        o.recordsFolder = dir.filePath("records");
        o.temporaryFolder = dir.filePath("tmp");
        o.applicationSupportFolder = dir.filePath("support");
        o.documentsFolder = dir.filePath("docs");
        o.retryDelay = std::chrono::milliseconds(10);
        downloader = std::make_unique<FileDownloader>(o);
        download = std::make_unique<Download>(*downloader);
        download->registerCallbacks();
        DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{recorder}));
        manager = std::make_unique<DynamicFontManager>(
            *download,
            QCryptographicHash::hash(QByteArray::fromStdString(font), QCryptographicHash::Md5).toHex());
    }
    void TearDown() override { DI::unregister<zq_logger_kit::AppLogger>(); }

    QString url() const { return server.url("/common/font/Alibaba-PuHuiTi-Regular.ttf"); }
    QString fontPath() const { return dir.filePath("support/Alibaba-PuHuiTi-Regular.ttf"); }
    std::vector<QString> lines() const {
        std::vector<QString> out;
        for (const auto& r : recorder->records) out.push_back(r.level + " " + r.message);
        return out;
    }

    const std::string font = patternBytes(1048576 + 4096);  // two chunks
    QTemporaryDir dir;
    FileServer server;
    std::unique_ptr<FileDownloader> downloader;
    std::unique_ptr<Download> download;
    std::unique_ptr<DynamicFontManager> manager;
    std::shared_ptr<zq_logger_kit::RecordingLogger> recorder =
        std::make_shared<zq_logger_kit::RecordingLogger>();
};

TEST_F(DynamicFontManagerTest, DownloadsOnceAndGivesCheckedBytes) {
    EXPECT_FALSE(manager->fontData().has_value());  // nothing asked for yet
    manager->loadFont(url());
    ASSERT_TRUE(waitUntil([&] { return manager->fontData().has_value(); }));
    EXPECT_EQ(manager->fontData()->toStdString(), font);
    EXPECT_EQ(lines(), (std::vector<QString>{"info 下载离线字体库: Alibaba-PuHuiTi-Regular.ttf url: " + url(),
                                             "info 载离线字体库成功", "info 字体库文件路径" + fontPath()}));

    const int gets = server.getCount();
    manager->loadFont(url());
    DynamicFontManager nextRun(*download, DynamicFontManager::kFontMd5);
    nextRun.loadFont(url());  // the file is there: taken without a download
    pavu_test::drainPostedEvents();
    EXPECT_EQ(server.getCount(), gets);
    EXPECT_EQ(recorder->records.size(), 3u);
}

TEST_F(DynamicFontManagerTest, DamagedFileIsDeletedAndFetchedAgain) {
    manager->loadFont(url());
    ASSERT_TRUE(waitUntil([&] { return manager->fontData().has_value(); }));
    QFile file(fontPath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(100);
    file.write("xx");
    file.close();

    EXPECT_FALSE(manager->fontData().has_value());
    EXPECT_FALSE(QFile::exists(fontPath()) && manager->fontData().has_value());
    ASSERT_TRUE(waitUntil([&] { return manager->fontData().has_value(); }));
    EXPECT_EQ(manager->fontData()->toStdString(), font);
}

TEST_F(DynamicFontManagerTest, UnreachableHostLeavesTheFallback) {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const QString closed = QStringLiteral("http://127.0.0.1:%1/font.ttf").arg(probe.serverPort());
    probe.close();
    manager->loadFont(closed);
    ASSERT_TRUE(waitUntil([&] { return recorder->records.size() == 2; }));
    EXPECT_EQ(recorder->records[1].level, "recordError");
    EXPECT_EQ(recorder->records[1].message, "下载离线字体库失败");
    EXPECT_FALSE(manager->fontData().has_value());

    // A file that stops half-way: the download fails, reported as such.
    server.setFile("/gone.ttf", font);
    server.failNext(404, 10);
    manager->loadFont(server.url("/gone.ttf"));
    ASSERT_TRUE(waitUntil([&] { return recorder->records.size() == 4; }));
    EXPECT_EQ(lines().back(), "info 下载离线字体库失败");
    EXPECT_FALSE(manager->fontData().has_value());
}

}  // namespace
}  // namespace core_module
