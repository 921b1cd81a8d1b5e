/*
 * Runs unzipToDirectory and copyDirectory on real files in temporary folders. writeZip builds the
 * archives with minizip, and readWholeFile fetches the results for comparison; copyDirectory takes
 * the target first and the source second. The failure cases use entry names that leave the folder,
 * damaged bytes, too little declared space or a lowered file-size limit, and then look at what
 * remains on disk. The last of these relies on POSIX resource limits and signals.
 */
#include "core_base/src/download/file_operations.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <sys/resource.h>
#include <csignal>

#include <string>
#include <utility>
#include <vector>

namespace core_module {
namespace {

// Writes a real zip file; names ending in "/" are folders.
void writeZip(const QString& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    // A fatal assertion returns from this helper only; the calling test goes on and meets the
    // incomplete archive at its own checks.
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 0),
                  ZIP_OK);
        // A folder entry or an empty file has no bytes to write; its header alone records it.
        if (!content.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), unsigned(content.size())), ZIP_OK);
        }
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// The marker for a file that cannot be opened keeps it apart from an empty one, which reads as "".
std::string readWholeFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll().toStdString();
}

TEST(FileOperationsTest, UnzipsEveryEntryAndCopiesTheTreeOver) {
    QTemporaryDir dir;
    const QString zip = dir.filePath("package.zip");
    const std::string big(300000, 'x');
    // "db/" has an entry of its own but "images/a/" has none, so the extraction must also make
    // folders known only from a file's path.
    writeZip(zip,
             {{"db/", ""}, {"db/store_7.db", "sqlite bytes"}, {"images/a/b.png", big}, {"readme.txt", "hi"}});

    const QString out = dir.filePath("unzip");
    const auto unzipped = unzipToDirectory(zip, out);
    // The streamed text is evaluated only if the assertion fails, so left() is not called on a
    // right value.
    ASSERT_TRUE(unzipped.isRight()) << unzipped.left().toStdString();
    EXPECT_EQ(unzipped.right(), out);
    EXPECT_EQ(readWholeFile(out + "/db/store_7.db"), "sqlite bytes");
    EXPECT_EQ(readWholeFile(out + "/images/a/b.png"), big);

    // Into an existing folder: files are replaced, others kept.
    const QString target = dir.filePath("target");
    QDir().mkpath(target + "/db");
    QFile old(target + "/db/store_7.db");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QFile kept(target + "/kept.txt");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    ASSERT_TRUE(copyDirectory(target, out).isRight());
    EXPECT_EQ(readWholeFile(target + "/db/store_7.db"), "sqlite bytes");
    EXPECT_EQ(readWholeFile(target + "/images/a/b.png"), big);
    EXPECT_EQ(readWholeFile(target + "/readme.txt"), "hi");
    EXPECT_TRUE(QFile::exists(target + "/kept.txt"));
    EXPECT_TRUE(copyDirectory(target, dir.filePath("no such folder")).isLeft());
}

TEST(FileOperationsTest, RefusesEntriesOutsideTheFolderAndBrokenArchives) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    const Case cases[] = {
        {"parent", {{"ok.txt", "1"}, {"../escaped.txt", "2"}}},
        {"nested parent", {{"a/../../escaped.txt", "2"}}},
        {"absolute", {{"/tmp/escaped.txt", "2"}}},
        {"backslashes", {{"..\\escaped.txt", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString zip = dir.filePath(QString(c.name) + ".zip");
        writeZip(zip, c.entries);
        // The destination lies one level below "out", so "../escaped.txt" would land at
        // out/escaped.txt, inside the temporary folder, where the next check can see it.
        // "a/../../escaped.txt" resolves to the same place.
        const auto result = unzipToDirectory(zip, dir.filePath("out/inner"));
        EXPECT_TRUE(result.isLeft());
        EXPECT_FALSE(QFile::exists(dir.filePath("out/escaped.txt")));
    }

    QFile notZip(dir.filePath("not.zip"));
    ASSERT_TRUE(notZip.open(QIODevice::WriteOnly));
    notZip.write("this is no archive");
    notZip.close();
    EXPECT_TRUE(unzipToDirectory(notZip.fileName(), dir.filePath("x")).isLeft());

    // A flipped byte inside the compressed data fails the CRC check.
    const QString damaged = dir.filePath("damaged.zip");
    std::string noise(5000, '\0');
    // Fills the buffer with varied but repeatable bytes. Zeros would shrink to so little that the
    // archive would have no compressed data at offset 300.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    writeZip(damaged, {{"data.bin", noise}});
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Offset 300 lies beyond the local header, which takes 30 bytes plus 8 for the name
    // "data.bin". XOR with a non-zero mask is certain to change the byte.
    bytes[300] = static_cast<char>(bytes[300] ^ 0x5a);
    f.seek(0);
    f.write(bytes);
    f.close();
    EXPECT_TRUE(unzipToDirectory(damaged, dir.filePath("y")).isLeft());
}

// The declared sizes and the free space are checked before anything is written; a failure after
// some entries were written takes them away again, with the folders it made.
TEST(FileOperationsTest, AnExtractionBeyondTheFreeSpaceOrFailingLateLeavesNothing) {
    QTemporaryDir dir;
    // Zeros pack to a tiny archive, so the cases below turn on the unpacked size and not on the
    // size of the zip file.
    const std::string mebibyteOfZeros(1024 * 1024, '\0');
    std::string noise(5000, '\0');
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
        UnzipLimits limits;
        bool damageLastEntry;
        bool unpacks;
    };
    // The sum of the unpacked sizes and the margin must not exceed availableBytes. One entry of
    // 1048576 bytes fits into exactly 1048576, but not into 1048575, nor with a margin of 4096,
    // which needs 1052672. Two entries need 2097152 and have 1048577.
    const Case cases[] = {
        {"fits with the margin",
         {{"a/zeros.bin", mebibyteOfZeros}},
         {.margin = 0, .availableBytes = 1024 * 1024},
         false,
         true},
        {"one byte short of room",
         {{"a/zeros.bin", mebibyteOfZeros}},
         {.margin = 0, .availableBytes = 1024 * 1024 - 1},
         false,
         false},
        {"the margin counts too",
         {{"a/zeros.bin", mebibyteOfZeros}},
         {.margin = 4096, .availableBytes = 1024 * 1024},
         false,
         false},
        {"several entries add up",
         {{"a/one.bin", mebibyteOfZeros}, {"b/two.bin", mebibyteOfZeros}},
         {.margin = 0, .availableBytes = 1024 * 1024 + 1},
         false,
         false},
        {"a damaged last entry", {{"a/first.txt", "first"}, {"b/c/last.bin", noise}}, {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString zip = dir.filePath(QString(c.name) + ".zip");
        writeZip(zip, c.entries);
        if (c.damageLastEntry) {
            QFile f(zip);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            // The first match is the name in the entry's local header, since the central directory
            // stands at the end of the archive. Adding 12 skips the name, and 200 more reaches
            // into the compressed data. The entry before it stays intact, so the failure comes
            // late.
            const qsizetype at = bytes.indexOf("b/c/last.bin") + 12 + 200;
            bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
            f.seek(0);
            f.write(bytes);
            f.close();
        }
        // Neither the case's folder nor "unzip" below it exists yet, so the failing cases can
        // check that both are gone again.
        const QString out = dir.filePath(QString(c.name) + "/unzip");
        const auto result = unzipToDirectory(zip, out, c.limits);
        EXPECT_EQ(result.isRight(), c.unpacks);
        if (c.unpacks) {
            EXPECT_EQ(readWholeFile(out + "/a/zeros.bin"), mebibyteOfZeros);
        } else {
            // the folder and everything below it were made by this call
            EXPECT_FALSE(QFileInfo::exists(dir.filePath(QString(c.name))));
        }
    }
}

// A file-size limit makes the copy of the big file fail part-way, as a full disk would.
TEST(FileOperationsTest, ACopyThatFailsPartWayLeavesEveryTargetFileWhole) {
    QTemporaryDir dir;
    const QString source = dir.filePath("source");
    const QString target = dir.filePath("target");
    const std::string small = "new small";
    const std::string big(4 * 1024 * 1024, 'n');
    // QFile does not make missing parent folders, hence mkpath first. The file is flushed and
    // closed when f goes out of scope, so the content is on disk when put returns.
    auto put = [](const QString& path, const std::string& content) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content.data(), qint64(content.size()));
    };
    put(source + "/a_small.db", small);
    put(source + "/db/b_big.db", big);
    put(source + "/z_small.db", small);
    put(target + "/a_small.db", "old a");
    put(target + "/db/b_big.db", "old b");
    put(target + "/z_small.db", "old z");

    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. When it is ignored
    // the write fails with an error instead, and copyDirectory can report it.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Lowers only the soft limit, which an ordinary process may raise again up to the hard one. At
    // 1 MiB the small files pass and the 4 MiB file fails.
    limited.rlim_cur = 1024 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto copied = copyDirectory(target, source);
    // The limit holds for the whole process, so it is lifted before any check may write output,
    // and before the signal gets its old handler back.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(copied.isLeft());
    const struct {
        const char* name;
        std::string old;
        std::string fresh;
    } files[] = {
        {"/a_small.db", "old a", small}, {"/db/b_big.db", "old b", big}, {"/z_small.db", "old z", small}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string now = readWholeFile(target + f.name);
        // The test fixes no copy order, so a small file may be old or new, but not a mix or cut
        // short. The message gives the size, as the content could be 4 MiB.
        EXPECT_TRUE(now == f.old || now == f.fresh) << now.size() << " bytes";
    }
    EXPECT_TRUE(readWholeFile(target + "/db/b_big.db") == "old b") << "the big file was never renamed over";
    // The failed copy must not leave its temporary file beside the target.
    EXPECT_FALSE(QFile::exists(target + "/db/.b_big.db.pavu-copy"));
}

}  // namespace
}  // namespace core_module
