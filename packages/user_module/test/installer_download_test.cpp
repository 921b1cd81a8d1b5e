// The installer download from tools/devserver: streamed into the Downloads folder, verified by its
// SHA-256, opened (recorded, never run) and followed by the exit; every failure removes the file
// and turns the state to its failure.
#include "upgrade_fixture.h"

#include "user_module/src/application/upgrade_version/installer_download.h"
#include "user_module/src/application/upgrade_version/installer_verifier.h"
#include "user_module/src/application/upgrade_version/upgrade_rules.h"

#include <QFile>

namespace user_module::upgrade_test {
namespace {

// Builds a repeatable body whose bytes depend on their position. 7919 is odd, so each run of 256
// bytes holds every byte value once, and the added i >> 9 shifts the pattern by one every 512
// bytes: byte 0 is 0 while byte 512 is 1. A lost, repeated or moved block therefore changes the
// content and its digest.
std::string installerBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919u + (i >> 9)) & 0xff);
    return bytes;
}

// Gives 64 lower-case hexadecimal digits, computed from the bytes in memory and so without
// sha256OfFile, which a test below compares with it.
std::string sha256Hex(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

class InstallerDownloadTest : public UpgradeFixture {
protected:
    void SetUp() override {
        UpgradeFixture::SetUp();
        newRun();
    }

    data_module::UpgradeEntity installerOffer(std::optional<std::string> fileHash) const {
        data_module::UpgradeEntity offer;
        offer.versionCode = 87;
        offer.forcedUpgrade = 1;
        offer.downloadUrl = server.fileUrl("sorbane.exe");
        offer.fileHash = std::move(fileHash);
        return offer;
    }
    // Replaces what the server holds under the name that installerOffer puts into the URL, so call
    // it before download.
    void serve(devserver::ServedFile file) { server.setFile("sorbane.exe", std::move(file)); }

    // Downloads and waits for the exit or the failure state.
    void download(const data_module::UpgradeEntity& offer) {
        bloc->add(AppDownloadEvent{offer});
        // The wait also ends on a failure that is already the last recorded state, so a second
        // download in one test has to clear states first. A timeout leaves this helper only; the
        // assertions of the calling test still run.
        ASSERT_TRUE(
            waitInNestedLoop([&] { return exits > 0 || (!states.empty() && states.back().errorFlag); }));
        pavu_test::drainPostedEvents();
    }
    std::vector<double> progressSeen() const {
        std::vector<double> seen;
        // One entry per recorded state, so an index here is the same index in states.
        for (const auto& s : states) seen.push_back(s.progress);
        return seen;
    }
    QString installerPath() const { return QDir(downloadsFolder).filePath(QStringLiteral("sorbane.exe")); }
    void expectFailedAndRemoved() {
        // Guards the back() calls below, which need at least one recorded state.
        ASSERT_FALSE(states.empty());
        EXPECT_TRUE(states.back().errorFlag);
        EXPECT_EQ(states.back().progress, 0.0);
        EXPECT_FALSE(QFile::exists(installerPath()));
        EXPECT_TRUE(opener->opened.empty());
        EXPECT_EQ(exits, 0);
    }

    // 307323 bytes: in chunks of 64 KiB that is four full ones and a last one of 45179 bytes, so
    // the end of the body does not fall on a chunk border.
    const std::string content = installerBytes(300 * 1024 + 123);
};

TEST_F(InstallerDownloadTest, VerifiedInstallerReportsEachChunkThenOpensAndExits) {
    serve({.content = content, .chunkSize = 64 * 1024});
    download(installerOffer(sha256Hex(content)));
    ASSERT_EQ(exits, 1);
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0], installerPath());
    QFile file(installerPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), content);

    const auto seen = progressSeen();
    // Four entries are needed for the indexes below: the opening state, the start progress, at
    // least one chunk and the final 1.0.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_FALSE(states.front().errorFlag);
    EXPECT_EQ(seen[1], kUpgradeStartProgress);
    EXPECT_EQ(seen.back(), 1.0);
    // Walks the chunk states, leaving out the two before them and the final 1.0. At i = 2 the
    // comparison is with the start progress, so the first chunk may not fall below it either.
    for (std::size_t i = 2; i + 1 < seen.size(); ++i) {
        EXPECT_GT(seen[i], 0.0);
        EXPECT_LE(seen[i], kUpgradeProgressCap);
        EXPECT_GE(seen[i], seen[i - 1]);
    }
    EXPECT_EQ(seen[seen.size() - 2], kUpgradeProgressCap);  // the last chunk, capped
    const auto log = logText();
    EXPECT_NE(log.find("升级文件校验 platform=windows version=87 result=true"), std::string::npos);
    EXPECT_NE(log.find("Progress: 1\n"), std::string::npos);
    EXPECT_NE(log.find("下载耗时:"), std::string::npos);
}

// The offer's hash may come in capitals: the comparison must not depend on the case of the digits.
TEST_F(InstallerDownloadTest, UpperCaseHashMatches) {
    serve({.content = content});
    download(installerOffer(QString::fromStdString(sha256Hex(content)).toUpper().toStdString()));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(opener->opened.size(), 1u);
}

TEST_F(InstallerDownloadTest, WithoutLengthProgressStaysAtStartUntilVerified) {
    serve({.content = content, .withLength = false, .chunkSize = 32 * 1024});
    download(installerOffer(sha256Hex(content)));
    ASSERT_EQ(exits, 1);
    const auto seen = progressSeen();
    // Without a length there is no fraction to report, so the ten chunks of this body add no
    // state: the opening, the start progress and the verified end are all there is.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], kUpgradeStartProgress);
    EXPECT_EQ(seen[2], 1.0);
}

TEST_F(InstallerDownloadTest, EveryFailureRemovesTheFileAndTurnsToFailure) {
    struct Case {
        const char* name;
        devserver::ServedFile file;
        std::optional<std::string> fileHash;
        // Zero adds no fault, so the server then answers with the file as the case describes it.
        int status = 0;  // a fault's status on the file
        // A part of the log that tells which check refused the download; the digest cases share
        // "result=false".
        const char* logged;
    };
    const std::string good = sha256Hex(content);
    const Case cases[] = {
        {"wrong status",
         {.content = content},
         good,
         404,
         "升级文件下载失败: Download failed with status 404"},
        // the client reports the closed connection, or ends the reply and the length check catches it
        {"cut body", {.content = content, .cutAfter = 100 * 1024}, good, 0, "升级文件下载失败: "},
        // the client takes a chunked body that stops short as ended: the digest catches it
        {"cut body without length",
         {.content = content, .withLength = false, .cutAfter = 100 * 1024},
         good,
         0,
         "result=false"},
        {"absent hash", {.content = content}, std::nullopt, 0, "result=false"},
        {"63 digits", {.content = content}, good.substr(1), 0, "result=false"},
        {"not hexadecimal", {.content = content}, std::string(64, 'g'), 0, "result=false"},
        {"another file's hash", {.content = content}, sha256Hex("other"), 0, "result=false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 404 of the first case would otherwise still answer the cases after it.
        server.clearFaults();
        if (c.status) {
            devserver::Fault fault;
            fault.path = "/files/sorbane.exe";
            fault.status = c.status;
            server.addFault(fault);
        }
        serve(c.file);
        // The log is searched for c.logged, and several cases share that text, so a line left from
        // the case before would satisfy the check.
        recording->records.clear();
        newRun();
        download(installerOffer(c.fileHash));
        expectFailedAndRemoved();
        EXPECT_NE(logText().find(c.logged), std::string::npos) << logText();
    }
}

TEST_F(InstallerDownloadTest, RetryAfterAFailureStartsAgainFromTheOfferView) {
    serve({.content = content});
    // A well-formed digest of other content: the transfer succeeds and the failure comes from the
    // verification.
    download(installerOffer(sha256Hex("other")));
    expectFailedAndRemoved();
    // Drops the recorded failure, which download would otherwise take for the end of the second
    // run, and makes states[0] the first state of the retry.
    states.clear();
    download(installerOffer(sha256Hex(content)));
    ASSERT_GE(states.size(), 2u);
    EXPECT_FALSE(states[0].errorFlag);
    EXPECT_EQ(states[1].progress, kUpgradeStartProgress);
    EXPECT_EQ(exits, 1);
}

TEST_F(InstallerDownloadTest, NoDownloadsFolderFailsWithoutRequest) {
    serve({.content = content});
    // A folder that is not created, so the download has nowhere to write.
    downloadsFolder = dir.filePath(QStringLiteral("missing"));
    // From here on any request would come from the download, which makes the empty list below
    // meaningful.
    server.clearRequests();
    download(installerOffer(sha256Hex(content)));
    expectFailedAndRemoved();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(InstallerDownloadTest, FileStreamDigestIsTheContentsSha256) {
    const QString path = dir.filePath(QStringLiteral("plain.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(content));
    // Closing writes out what QFile still buffers; the digest reads the file by its path.
    file.close();
    EXPECT_EQ(sha256OfFile(path), QString::fromStdString(sha256Hex(content)));
    // A file that cannot be read gives no digest, as opposed to the digest of empty content.
    EXPECT_EQ(sha256OfFile(dir.filePath(QStringLiteral("absent.bin"))), std::nullopt);
    EXPECT_TRUE(installerMatchesHash(path, sha256Hex(content)));
    EXPECT_FALSE(installerMatchesHash(path, std::nullopt));
}

}  // namespace
}  // namespace user_module::upgrade_test
