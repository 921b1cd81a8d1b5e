#include "core_module/src/download/file_operations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace core_module {
namespace {

// Writes a real zip file; names ending in "/" are folders.
void writeZip(const QString& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 0),
                  ZIP_OK);
        if (!content.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), unsigned(content.size())), ZIP_OK);
        }
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

std::string readWholeFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll().toStdString();
}

TEST(FileOperationsTest, UnzipsEveryEntryAndCopiesTheTreeOver) {
    QTemporaryDir dir;
    const QString zip = dir.filePath("package.zip");
    const std::string big(300000, 'x');
    writeZip(zip, {{"db/", ""}, {"db/store_7.db", "sqlite bytes"}, {"images/a/b.png", big}, {"readme.txt", "hi"}});

    const QString out = dir.filePath("unzip");
    const auto unzipped = unzipToDirectory(zip, out);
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
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    writeZip(damaged, {{"data.bin", noise}});
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    bytes[300] = static_cast<char>(bytes[300] ^ 0x5a);
    f.seek(0);
    f.write(bytes);
    f.close();
    EXPECT_TRUE(unzipToDirectory(damaged, dir.filePath("y")).isLeft());
}

}  // namespace
}  // namespace core_module
