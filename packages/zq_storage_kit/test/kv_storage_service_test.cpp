/*
 * Exercises the persistent key-value store against real JSON files in a temporary folder, so that
 * what reaches the disk is checked along with what the service answers. The fixture gives each
 * test a fresh folder and opens stores on one preferences path inside it. Asynchronous results are
 * awaited in place, which keeps the tests linear. The cases cover key prefixes per flavor,
 * accepted and refused value kinds, removal, failed writes, and the backup and restore that happen
 * when a store is opened.
 */
#include "zq_storage_kit/src/kv_storage_service.h"

#include "tests/support/await_task.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

using namespace zq_storage_kit;
using pavu_test::await;

namespace {

// A file that cannot be opened reads as empty bytes, just like an empty file.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE leaves the function with a plain return; a failure here ends
// this helper, not the test that called it.
void writeTestFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// parse throws on empty or malformed text, so a missing or half-written preferences file fails the
// test instead of passing for an empty object.
nlohmann::json fileJson(const QString& path) {
    return nlohmann::json::parse(readFile(path).toStdString());
}

class KVStorageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString prefsPath() const { return dir.filePath(QStringLiteral("shared_preferences.json")); }
    std::shared_ptr<KVStorageService> open(const QString& prefix = QStringLiteral("dev")) {
        return await(openKVStorage(prefix, prefsPath()));
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(KVStorageTest, KeysCarryTheFlavorPrefix) {
    struct Case {
        const char* prefix;
        const char* stored;
    };
    // An empty prefix adds no underscore either: the key is stored as it is, while "dev" gives
    // "dev_theme_color_primary".
    constexpr Case kCases[] = {
        {"", "theme_color_primary"},
        {"dev", "dev_theme_color_primary"},
        {"uat", "uat_theme_color_primary"},
        {"prod", "prod_theme_color_primary"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.prefix);
        // The check below compares the whole document, so a key left by the previous flavor would
        // make it fail.
        QFile::remove(prefsPath());
        auto kv = open(QString::fromLatin1(c.prefix));
        EXPECT_EQ(kv->prefixedKey(QStringLiteral("theme_color_primary")), QString::fromLatin1(c.stored));
        // 0xFF008F1A is 4278226714, above the signed 32-bit maximum of 2147483647. The file must
        // hold it as that positive number, not wrapped to a negative one.
        ASSERT_TRUE(await(kv->setValue(QStringLiteral("theme_color_primary"), 0xFF008F1Au)));
        EXPECT_EQ(fileJson(prefsPath()), (nlohmann::json{{c.stored, 4278226714LL}}));
    }
}

TEST_F(KVStorageTest, TheThreeKindsRoundTripThroughTheFile) {
    auto kv = open();
    ASSERT_TRUE(await(kv->setValue(QStringLiteral("language_storage_key"), QStringLiteral("fr-FR"))));
    ASSERT_TRUE(await(kv->setValue(QStringLiteral("theme_color_primary"), qint64(0x80FF0000))));
    ASSERT_TRUE(await(kv->setValue(QStringLiteral("displayed_onboarding_page"), true)));
    ASSERT_TRUE(await(kv->setValue(QStringLiteral("print_type"), 0)));

    // A second service on the same path has to load the values from the file; asking kv again
    // could be answered from memory.
    KVStorageService again(QStringLiteral("dev"), prefsPath());
    again.init();
    EXPECT_EQ(await(again.get<QString>(QStringLiteral("language_storage_key"))), QStringLiteral("fr-FR"));
    EXPECT_EQ(await(again.get<qint64>(QStringLiteral("theme_color_primary"))), qint64(0x80FF0000));
    EXPECT_EQ(await(again.get<bool>(QStringLiteral("displayed_onboarding_page"))), true);
    // Set as an int, read as a qint64. The stored zero has to come back as a value, since an empty
    // result does not compare equal to 0.
    EXPECT_EQ(await(again.get<qint64>(QStringLiteral("print_type"))), 0);
    // another flavor does not see them
    KVStorageService prod(QStringLiteral("prod"), prefsPath());
    EXPECT_FALSE(await(prod.get<QString>(QStringLiteral("language_storage_key"))));
}

TEST_F(KVStorageTest, AbsentKeysAndRemoval) {
    auto kv = open();
    EXPECT_FALSE(await(kv->get<QString>(QStringLiteral("never"))));
    ASSERT_TRUE(await(kv->setValue(QStringLiteral("a"), 1)));
    const QByteArray before = readFile(prefsPath());
    // Removing an absent key counts as success and leaves the file unchanged byte for byte.
    EXPECT_TRUE(await(kv->remove(QStringLiteral("never"))));
    EXPECT_EQ(readFile(prefsPath()), before);
    EXPECT_TRUE(await(kv->remove(QStringLiteral("a"))));
    EXPECT_FALSE(await(kv->get<qint64>(QStringLiteral("a"))));
    // With its last key gone the file still exists and holds an empty object.
    EXPECT_EQ(fileJson(prefsPath()), nlohmann::json::object());
}

TEST_F(KVStorageTest, UnsupportedKindsThrowAndKeepTheOldValue) {
    auto kv = open();
    ASSERT_TRUE(await(kv->setValue(QStringLiteral("k"), 5)));
    for (const QVariant& value :
         {QVariant(1.5), QVariant(QStringList{"a"}), QVariant(QVariantMap{{"a", 1}}), QVariant()}) {
        // typeName() is null for the invalid QVariant at the end of the list, so the trace needs a
        // fallback text.
        SCOPED_TRACE(value.typeName() ? value.typeName() : "invalid");
        try {
            await(kv->setValue(QStringLiteral("k"), value));
            ADD_FAILURE() << "no exception";
        } catch (const UnsupportedValueType& e) {
            EXPECT_STREQ(e.what(), "Value的类型不支持");
        }
        // A refused value must not disturb the stored one, so the 5 is read back after each kind.
        EXPECT_EQ(await(kv->get<qint64>(QStringLiteral("k"))), 5);
    }
    // reading a value as another kind is a bug of the caller
    EXPECT_THROW(await(kv->get<QString>(QStringLiteral("k"))), std::logic_error);
}

TEST_F(KVStorageTest, FailedWriteIsReportedAndNotKept) {
    auto kv = open();
    ASSERT_TRUE(await(kv->setValue(QStringLiteral("k"), 1)));
    // the file's folder is replaced by a plain file: nothing can be written there any more
    QTemporaryDir other;
    const QString blocked = other.filePath(QStringLiteral("file"));
    writeTestFile(blocked, "x");
    KVStorageService broken(QStringLiteral("dev"), blocked + QStringLiteral("/prefs.json"));
    broken.init();
    // A preferences file that does not exist is no start-up error: the service becomes ready, and
    // the trouble shows at the first write.
    ASSERT_TRUE(await(broken.ready()));
    EXPECT_FALSE(await(broken.setValue(QStringLiteral("k"), 2)));
    // The result must be empty and not 2: a value that did not reach the disk may not linger in
    // memory.
    EXPECT_FALSE(await(broken.get<qint64>(QStringLiteral("k"))));
}

TEST_F(KVStorageTest, StartUpBacksUpAGoodFileAndRestoresADamagedOne) {
    const QString backup = PreferencesStore::backupPathOf(prefsPath());
    EXPECT_EQ(backup, dir.filePath(QStringLiteral("shared_preferences_backup.json")));
    const QByteArray good = R"({"dev_language_storage_key":"fr-FR","dev_theme_color_primary":42})";

    struct Case {
        const char* what;
        // For both files nullopt means that none is created, while an empty QByteArray creates one
        // of zero bytes.
        std::optional<QByteArray> file;
        std::optional<QByteArray> backup;
        std::optional<QString> language;  // what the opened store holds
    };
    const Case kCases[] = {
        {"good file", good, std::nullopt, QStringLiteral("fr-FR")},
        {"no file", std::nullopt, std::nullopt, std::nullopt},
        {"damaged file, good backup", QByteArray("{\"dev_lang"), good, QStringLiteral("fr-FR")},
        {"not an object, good backup", QByteArray("[1,2]"), good, QStringLiteral("fr-FR")},
        {"damaged file, empty backup", QByteArray("\x00\x01", 2), QByteArray(), std::nullopt},
        {"damaged file, list backup", QByteArray("{"), QByteArray("[]"), std::nullopt},
        {"damaged file, damaged backup", QByteArray("{"), QByteArray("{\"a\":"), std::nullopt},
        {"damaged file, no backup", QByteArray("{"), std::nullopt, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each round ends with both files on disk, so they are removed to let the next case set
        // its own start.
        QFile::remove(prefsPath());
        QFile::remove(backup);
        if (c.file) writeTestFile(prefsPath(), *c.file);
        if (c.backup) writeTestFile(backup, *c.backup);

        auto kv = open();
        ASSERT_TRUE(kv);
        EXPECT_EQ(await(kv->get<QString>(QStringLiteral("language_storage_key"))), c.language);
        // the store works after start-up, and a good file is what the backup holds after the next start
        ASSERT_TRUE(await(kv->setValue(QStringLiteral("x"), true)));
        // Opening again runs the start-up backup on the file setValue has just written, so the two
        // must match whatever damage the round began with.
        open();
        EXPECT_EQ(readFile(backup), readFile(prefsPath()));
    }
}
