/*
 * Checks the encrypted file store from the cipher up to whole records. The cipher tests need no
 * files; the FileStorageTest cases share a temporary folder and a store opened with the default
 * settings, and run its coroutines to completion through await. Compatibility is tested in both
 * directions against the openssl command-line tool, so that tool must be installed where the tests
 * run. Other cases put damaged, foreign or unwritable data in the store's way and expect absent,
 * empty or false instead of an exception.
 */
#include "zq_storage_kit/src/file_storage_service.h"

#include "tests/support/await_task.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

using namespace zq_storage_kit;
using pavu_test::await;

namespace {

struct Country {
    int id = 0;
    std::string name;
    // A missing member takes its default, but a member of the wrong type makes value() throw; the
    // damaged-file test uses this to provoke a failing conversion.
    static Country fromJson(const Json& j) { return {j.value("id", 0), j.value("name", std::string())}; }
    Json toJson() const { return Json{{"id", id}, {"name", name}}; }
    bool operator==(const Country&) const = default;
};

void writeFile(const QString& path, const QByteArray& bytes) {
    // The store's folder may not exist yet when a test plants a file in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Repeats the padding rule independently of StorageCipher, so that an error there cannot hide in
// the expected value. "[]" has 2 bytes and gets 14 bytes of value 14.
QByteArray pkcs7(QByteArray text) {
    const int pad = 16 - text.size() % 16;
    text.append(pad, char(pad));
    return text;
}

// Runs the openssl command-line tool on files, no shell involved.
QByteArray openssl(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so need a
    // void function.
    EXPECT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Holds the result when the arguments name no -out file.
    return p.readAllStandardOutput();
}

QString hex(const auto& bytes) {
    // toHex() writes lower-case digits, so literals compared with this text must be lower case
    // too.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()).toHex());
}

class FileStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(
            store.init(FileStorageService::storeNameFor(QStringLiteral("dev")), CipherSettings::defaults()));
    }
    // Must stay declared before store: members are initialised in this order, and store takes its
    // path from dir. Destruction runs in reverse, so the folder outlives the store.
    QTemporaryDir dir;
    FileStorageService store{dir.path()};
};

}  // namespace

TEST(StorageCipherTest, DefaultSettingsAreTheFixedKeyAndVector) {
    const auto s = CipherSettings::defaults();
    // Compared with a literal instead of the constant, so a changed default vector fails here. The
    // key below is compared with its own constant, which proves the decoding but not the value.
    EXPECT_EQ(hex(s.iv), QStringLiteral("7b3e91d04fa6c258e1d09b7a3c6f4e28"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(s.key.data()), 32).toBase64(),
              QByteArray(CipherSettings::kDefaultKey));
}

TEST(StorageCipherTest, MalformedSettingsAreRefused) {
    struct Case {
        const char* key;
        const char* iv;
    };
    // Each row spoils one of the two texts and keeps the other valid, so a refusal can be traced
    // to the spoilt one.
    constexpr Case kCases[] = {
        {"c2hvcnQ=", CipherSettings::kDefaultIv},  // 5 bytes
        {"not base64 at all!", CipherSettings::kDefaultIv},
        {CipherSettings::kDefaultKey, "7b3e91d04fa6c258e1d09b7a3c6f4e"},    // 15 bytes
        {CipherSettings::kDefaultKey, "zz3e91d04fa6c258e1d09b7a3c6f4e28"},  // not hex
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.iv);
        QString error;
        EXPECT_FALSE(CipherSettings::from(QString::fromLatin1(c.key), QString::fromLatin1(c.iv), &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(StorageCipherTest, FileLengthIsWholeBlocksWithPaddingAlwaysPresent) {
    const StorageCipher cipher(CipherSettings::defaults());
    struct Case {
        int plain;
        int file;
    };
    // The file size is (plain / 16 + 1) * 16 with integer division: 15 gives 16, 16 gives 32 and
    // 32 gives 48. The rows sit on both sides of each block boundary, where an error in the
    // padding would show.
    constexpr Case kCases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}, {32, 48}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.plain);
        const QByteArray plain(c.plain, 'x');
        const auto data = cipher.encrypt(plain);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->size(), c.file);
        EXPECT_EQ(cipher.decrypt(*data), plain);
    }
    // Zero is a multiple of 16, yet it is refused: even an empty text encrypts to one block.
    EXPECT_FALSE(cipher.decrypt(QByteArray()));
    EXPECT_FALSE(cipher.decrypt(QByteArray(17, 'a')));  // no whole number of blocks
}

TEST_F(FileStorageTest, FilesAreNamedByStandardBase64OfTheKey) {
    struct Case {
        const char* key;
        const char* name;
    };
    // The key lengths cover the three Base64 endings: 11 bytes end in one "=", 10 bytes in two and
    // 12 bytes in none.
    constexpr Case kCases[] = {
        {"proxy_model", "cHJveHlfbW9kZWw="},
        {"login_dao1", "bG9naW5fZGFvMQ=="},
        {"login_dao2", "bG9naW5fZGFvMg=="},
        {"country_list", "Y291bnRyeV9saXN0"},
        {"a?>", "YT8+"},  // standard alphabet, not the URL-safe one
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromUtf8(c.key);
        ASSERT_TRUE(await(store.save(key, Json{{"k", c.key}})));
        // Built from literals, not from storeNameFor() or storageDirectory(), so a change to the
        // folder or file naming, which would orphan existing records, fails here.
        const QString expected =
            dir.filePath(QStringLiteral("com.dorvantis.storage.dev/") + QString::fromLatin1(c.name));
        EXPECT_EQ(store.fileFor(key), expected);
        EXPECT_TRUE(QFileInfo::exists(expected));
    }
}

TEST_F(FileStorageTest, WrittenFileDecryptsWithOpensslAndTheConfiguredKey) {
    // Once with the built-in setting, once with an installation's own key and vector.
    const auto own = CipherSettings::from(QStringLiteral("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8="),
                                          QStringLiteral("ffffffffffffffffffffffffffffffff"));
    ASSERT_TRUE(own);  // a vector that wraps: the counter carries over all 128 bits
    // Both rounds use the same folder, store name and key, so the second save replaces a file
    // written under other settings.
    for (const auto& settings : {CipherSettings::defaults(), *own}) {
        FileStorageService s(dir.path());
        ASSERT_TRUE(s.init(QStringLiteral("store"), settings));
        // The text must exceed 16 bytes: the vector of all ones is used for the first block, and
        // only the second block shows whether the counter wraps to zero correctly.
        const Json value = {
            {"host", "127.0.0.1"}, {"port", 8888}, {"note", "a text longer than one block of sixteen"}};
        ASSERT_TRUE(await(s.save(QStringLiteral("proxy_model"), value)));

        // With -nopad the tool leaves the padding bytes in its output, so the comparison covers
        // them as well as the text.
        const QByteArray plain =
            openssl({"enc", "-d", "-aes-256-ctr", "-nopad", "-K", hex(settings.key), "-iv", hex(settings.iv),
                     "-in", s.fileFor(QStringLiteral("proxy_model"))});
        // Also fixes the stored text as the compact dump() of the value.
        EXPECT_EQ(plain, pkcs7(QByteArray::fromStdString(value.dump())));
    }
}

TEST_F(FileStorageTest, FileMadeByOpensslIsRead) {
    const auto settings = CipherSettings::defaults();
    const QString plainPath = dir.filePath(QStringLiteral("plain"));
    writeFile(plainPath, pkcs7(R"([{"id":1,"name":"Kenya"},{"id":2,"name":"Angola"}])"));
    // The tool creates no folders, so the store's folder has to exist before this call. The array
    // holds plain objects, unlike the texts that saveList writes, so this also covers the other
    // list form.
    openssl({"enc", "-aes-256-ctr", "-nopad", "-K", hex(settings.key), "-iv", hex(settings.iv), "-in",
             plainPath, "-out", store.fileFor(QStringLiteral("country_list"))});

    const auto list = await(store.getList<Country>(QStringLiteral("country_list"), Country::fromJson));
    EXPECT_EQ(list, (std::vector<Country>{{1, "Kenya"}, {2, "Angola"}}));
}

TEST_F(FileStorageTest, ObjectsAndListsRoundTrip) {
    // The name mixes ASCII, a dash and Chinese characters, so a conversion through anything
    // narrower than UTF-8 would change it.
    const Country kenya{254, "Kenya — 肯尼亚"};
    ASSERT_TRUE(await(store.save(QStringLiteral("login_dao1"), kenya.toJson())));
    EXPECT_EQ(await(store.readObject<Country>(QStringLiteral("login_dao1"), Country::fromJson)), kenya);

    const std::vector<Country> countries{{1, "A"}, {2, "B"}, {3, "C"}};
    std::vector<Json> items;
    for (const auto& c : countries) items.push_back(c.toJson());
    ASSERT_TRUE(await(store.saveList(QStringLiteral("country_list"), items)));
    EXPECT_EQ(await(store.getList<Country>(QStringLiteral("country_list"), Country::fromJson)), countries);
    // each item is its own JSON text inside the array
    EXPECT_EQ(
        store.readText(QStringLiteral("country_list")),
        QStringLiteral(
            R"(["{\"id\":1,\"name\":\"A\"}","{\"id\":2,\"name\":\"B\"}","{\"id\":3,\"name\":\"C\"}"])"));

    // a second save replaces the record and leaves no temporary file behind
    ASSERT_TRUE(await(store.saveList(QStringLiteral("country_list"), {})));
    // An emptied list is still a record holding "[]", not a missing file.
    EXPECT_EQ(store.readText(QStringLiteral("country_list")), QStringLiteral("[]"));
    EXPECT_TRUE(await(store.getList<Country>(QStringLiteral("country_list"), Country::fromJson)).empty());
    QStringList files;
    for (QDirIterator it(store.storageDirectory(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << QFileInfo(it.next()).fileName();
    files.sort();
    // Sorting makes the order independent of the directory listing; upper-case "Y" comes before
    // lower-case "b". An extra entry would be a leftover of one of the writes.
    EXPECT_EQ(files, (QStringList{"Y291bnRyeV9saXN0", "bG9naW5fZGFvMQ=="}));
}

TEST_F(FileStorageTest, KeyWithSlashInItsNameLivesInASubFolder) {
    EXPECT_EQ(FileStorageService::storeNameFor(QStringLiteral("prod")),
              QStringLiteral("com.dorvantis.storage.prod"));
    // The slash in the encoded name acts as a path separator, so the record is the file "Pw=="
    // inside the folder "Pz8", and saving has to create that folder.
    const QString key = QStringLiteral("????");  // Base64 "Pz8/Pw=="
    ASSERT_TRUE(await(store.save(key, Json{{"id", 7}})));
    EXPECT_TRUE(QFileInfo(QDir(store.storageDirectory()).filePath(QStringLiteral("Pz8"))).isDir());
    EXPECT_EQ(await(store.readObject<Country>(key, Country::fromJson)), (Country{7, ""}));
}

TEST_F(FileStorageTest, ListsReadPlainArraysAndArraysOfTexts) {
    struct Case {
        const char* stored;
        std::vector<int> ids;
    };
    // One bad element empties the whole result: [{"id":1},3] gives no ids, not just 1. The mixed
    // row shows that the form is decided for each element, not for the list.
    const Case kCases[] = {
        {R"([{"id":1},{"id":2}])", {1, 2}},
        {R"(["{\"id\":1}","{\"id\":2}"])", {1, 2}},
        {R"([{"id":1},"{\"id\":2}"])", {1, 2}},
        {R"([])", {}},
        {R"([{"id":1},3])", {}},  // an element that is no object spoils the list
        {R"(["{\"id\":1}","not json"])", {}},
        {R"({"id":1})", {}},  // not a list
        {R"(nonsense)", {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.stored);
        // writeText stores the text as it stands, which allows content that is not JSON and that
        // save() could not produce.
        ASSERT_TRUE(store.writeText(QStringLiteral("k"), QString::fromUtf8(c.stored)));
        std::vector<int> ids;
        for (const auto& country : await(store.getList<Country>(QStringLiteral("k"), Country::fromJson)))
            ids.push_back(country.id);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(FileStorageTest, DamagedOrForeignFilesReadAsAbsentOrEmpty) {
    const auto other = CipherSettings::from(QStringLiteral("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8="),
                                            QStringLiteral("00000000000000000000000000000000"));
    // Same folder and same store name as the fixture's store, so both use one path for "k" and
    // differ only in their settings.
    FileStorageService foreign(dir.path());
    ASSERT_TRUE(foreign.init(QStringLiteral("com.dorvantis.storage.dev"), *other));

    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
    };
    // The plain text has 28 bytes, so like the 23-byte row it is no whole number of blocks. The
    // last row decrypts and parses well, but it is neither an object nor a list of objects.
    const Case kCases[] = {
        {"never written", [](const QString&) {}},
        {"empty file", [](const QString& p) { writeFile(p, {}); }},
        {"not whole blocks", [](const QString& p) { writeFile(p, QByteArray(23, 'x')); }},
        {"plain text", [](const QString& p) { writeFile(p, QByteArray(R"([{"id":1},{"id":2},{"id":3}])")); }},
        {"another key",
         [&](const QString&) {
             ASSERT_TRUE(await(foreign.saveList(QStringLiteral("k"), {Json{{"id", 1}}})));
         }},
        {"wrong content",
         [&](const QString&) { ASSERT_TRUE(store.writeText(QStringLiteral("k"), "[1,2]")); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous row left, so that "never written" and the others start from an
        // absent file.
        QFile::remove(store.fileFor(QStringLiteral("k")));
        c.make(store.fileFor(QStringLiteral("k")));
        EXPECT_FALSE(await(store.readObject<Country>(QStringLiteral("k"), Country::fromJson)));
        EXPECT_TRUE(await(store.getList<Country>(QStringLiteral("k"), Country::fromJson)).empty());
    }
    // a conversion that throws gives absent too
    ASSERT_TRUE(await(store.save(QStringLiteral("k"), Json{{"id", "x"}})));
    // The record is intact, but its id is a text, so Country::fromJson throws while reading a
    // number.
    EXPECT_FALSE(await(store.readObject<Country>(QStringLiteral("k"), Country::fromJson)));
}

TEST_F(FileStorageTest, FailedWritesAreReported) {
    // The store's folder cannot be made: a plain file is in its place.
    QTemporaryDir other;
    // A file in the place of a parent folder blocks the creation for every account, whereas a
    // permission bit would not stop root.
    writeFile(other.filePath(QStringLiteral("base")), "x");
    FileStorageService blocked(other.filePath(QStringLiteral("base")));
    // init() succeeds here although the folder cannot be made; the failure has to surface in the
    // writes.
    ASSERT_TRUE(blocked.init(QStringLiteral("store"), CipherSettings::defaults()));
    EXPECT_FALSE(await(blocked.save(QStringLiteral("k"), Json{{"id", 1}})));
    EXPECT_FALSE(await(blocked.saveList(QStringLiteral("k"), {Json{{"id", 1}}})));

    // A value that cannot be encoded (invalid UTF-8) is reported, the old record stays.
    ASSERT_TRUE(await(store.save(QStringLiteral("k"), Json{{"id", 1}})));
    // The bytes ff and fe never occur in UTF-8, so the JSON library throws when it turns the value
    // into text. The expected false shows that save() catches this, and the next check that the
    // file was not touched before.
    EXPECT_FALSE(await(store.save(QStringLiteral("k"), Json{{"name", std::string("\xff\xfe")}})));
    EXPECT_EQ(await(store.readObject<Country>(QStringLiteral("k"), Country::fromJson)), (Country{1, ""}));
}

TEST(FileStorageSettingTest, EnvironmentOverridesTheKeyAndAMalformedOneDisablesTheStore) {
    QTemporaryDir dir;
    const QByteArray key = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
    // The environment belongs to the whole process, so the variable must be unset again before
    // other tests read it.
    qputenv(CipherSettings::kKeyVariable, key);
    const auto fromEnv = CipherSettings::fromEnvironment();
    ASSERT_TRUE(fromEnv);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(fromEnv->key.data()), 32).toBase64(), key);
    // Only the key is overridden; this expects the vector's variable to be unset or empty where
    // the tests run.
    EXPECT_EQ(fromEnv->iv, CipherSettings::defaults().iv);

    qputenv(CipherSettings::kKeyVariable, "short");
    FileStorageService store(dir.path());
    // Without explicit settings init() takes them from the environment. A malformed key must not
    // fall back to the default, as records would then be written under a key the installation did
    // not choose.
    EXPECT_FALSE(store.init(QStringLiteral("s")));
    EXPECT_FALSE(await(store.ready()));
    EXPECT_FALSE(await(store.save(QStringLiteral("k"), Json{{"id", 1}})));
    qunsetenv(CipherSettings::kKeyVariable);

    // With the variable gone the defaults apply again, which also confirms the cleanup.
    EXPECT_EQ(CipherSettings::fromEnvironment(), CipherSettings::defaults());
}

TEST_F(FileStorageTest, RemoveDeletesTheRecordAndAnAbsentOneIsNoFailure) {
    ASSERT_TRUE(pavu_test::await(store.save(QStringLiteral("user_token_7"), Json{{"token", "t"}})));
    // Proves that the record was readable, so its absence after remove() means something.
    ASSERT_TRUE(store.readText(QStringLiteral("user_token_7")));
    EXPECT_TRUE(pavu_test::await(store.remove(QStringLiteral("user_token_7"))));
    EXPECT_FALSE(store.readText(QStringLiteral("user_token_7")));
    EXPECT_FALSE(QFile::exists(store.fileFor(QStringLiteral("user_token_7"))));
    // The second removal finds no file and still answers true, so callers need not check for the
    // record first.
    EXPECT_TRUE(pavu_test::await(store.remove(QStringLiteral("user_token_7"))));
}
