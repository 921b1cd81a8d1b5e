/*
 * Runs LoginCacheStore on a key-value storage kept in a JSON file inside a temporary directory. A
 * test writes a sign-in record built from seed data, or plants text straight under the cache key,
 * then compares what the store's read, update and remove answer with what is left in the storage.
 * Results come in two shapes: write answers an optional failure, so a false value means success,
 * while read and update answer an Either whose left side is the error. Refused writes are checked
 * by comparing the stored text before and after.
 */
#include "entity_test_support.h"

#include "data_module/src/login_cache/login_cache_store.h"
#include "tests/support/await_task.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QFile>
#include <QTemporaryDir>

namespace data_module::testing {
namespace {

using pavu_test::await;
using zq_storage_kit::KVStorageService;

// Taken from the store's own constant, so text planted or inspected here is the entry the store
// works on.
const QString kCacheKey = QString::fromLatin1(LoginCacheStore::kKey);

class LoginCacheTest : public JsonTest {
protected:
    void SetUp() override {
        JsonTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The directory has to be valid before this, because the storage file lives in it. Each
        // test has its own directory and so starts without a cache.
        storage = await(zq_storage_kit::openKVStorage(QStringLiteral("dev"), prefsPath()));
    }
    QString prefsPath() const { return dir.filePath(QStringLiteral("shared_preferences.json")); }
    // Goes past the store, so a test sees the exact text; nullopt means there is no entry under
    // the key.
    std::optional<QString> storedText() { return await(storage->get<QString>(kCacheKey)); }
    // A file that cannot be opened gives an empty array, in which a contains check finds nothing.
    QByteArray fileBytes() const {
        QFile f(prefsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A back-office sign-in of the seed's enterprise: its first company, no store yet.
    static LoginCacheEntity signedIn() {
        const auto enterprises = fromJsonAsT<List<EnterpriseEntity>>(seed("company_pos_store.json"));
        const auto applications = fromJsonAsT<List<ApplicationEntity>>(seed("app_show_application.json"));
        LoginCacheEntity cache;
        cache.user = UserEntity::fromJson(Json::parse(
            R"({"access_token":"eyJhbGciOiJIUzI1NiJ9.secret","token":"refresh-secret","userId":88,"isSuper":0,
                "enterpriseId":12,"forceChangePassword":false})"));
        cache.userInfo = UserInfoEntity::fromJson(Json::parse(
            R"({"user":{"id":88,"username":"amina"},"permissions":["posCashier_salePerson"],"isSuper":0})"));
        cache.enterprise = enterprises->at(0);
        cache.company = enterprises->at(0).companyList->at(0);
        cache.entryPath = "/erp";
        cache.application = applications->at(1);
        return cache;
    }

    QTemporaryDir dir;
    std::shared_ptr<KVStorageService> storage;
};

TEST_F(LoginCacheTest, WrittenThenReadGivesTheSameRecordsWithoutTheTokens) {
    LoginCacheStore cache(storage);
    // With nothing stored, read answers right with nullopt: a missing cache is not an error.
    EXPECT_TRUE(await(cache.read()).right() == std::nullopt);

    const LoginCacheEntity written = signedIn();
    EXPECT_FALSE(await(cache.write(written)));

    const auto read = await(cache.read());
    ASSERT_TRUE(read.isRight() && read.right());
    const LoginCacheEntity& back = *read.right();
    EXPECT_EQ(*back.enterprise, *written.enterprise);
    EXPECT_EQ(*back.company, *written.company);
    EXPECT_EQ(back.company->stores->size(), 2u);
    EXPECT_EQ(back.userInfo, written.userInfo);
    EXPECT_EQ(back.application, written.application);
    EXPECT_FALSE(back.store);  // a back-office sign-in without a store
    EXPECT_EQ(*back.entryPath, "/erp");
    EXPECT_EQ(back.user->userId, 88);
    EXPECT_EQ(back.user->enterpriseId, 12);

    // the bearer token stays out of the settings file
    EXPECT_FALSE(back.user->access_token);
    EXPECT_FALSE(back.user->token);
    EXPECT_FALSE(fileBytes().contains("secret"));
    const Json stored = Json::parse(storedText()->toStdString());
    // Unset values keep their keys: store is listed here and is null below, and access_token is
    // null too, not left out.
    EXPECT_EQ(keysOf(stored), "user,userInfo,enterprise,company,entryPath,application,store");
    EXPECT_TRUE(stored["user"]["access_token"].is_null());
    EXPECT_TRUE(stored["store"].is_null());
}

TEST_F(LoginCacheTest, ACacheWrittenWithTokensStillReads) {
    // Planted through the storage because write drops the tokens. Read hands back a token it
    // finds, and keys missing from the text, such as application, come back empty.
    ASSERT_TRUE(await(storage->setValue(
        kCacheKey,
        QStringLiteral(R"({"user":{"access_token":"old","userId":7},"enterprise":{"id":12},)"
                       R"("company":{"id":"1870"},"entryPath":"/posDashboard","store":{"id":311}})"))));
    const auto read = await(LoginCacheStore(storage).read());
    ASSERT_TRUE(read.isRight() && read.right());
    EXPECT_EQ(read.right()->user->access_token, "old");
    EXPECT_EQ(read.right()->store->id, 311);
    EXPECT_FALSE(read.right()->application);
}

TEST_F(LoginCacheTest, ARecordWithoutARequiredFieldIsRefusedAndTheStoredTextStays) {
    LoginCacheStore cache(storage);
    ASSERT_FALSE(await(cache.write(signedIn())));
    const auto before = storedText();
    ASSERT_TRUE(before);

    struct Case {
        const char* field;
        // Lambdas without captures convert to this plain function pointer, so each row can carry
        // its own way to clear one field.
        void (*unset)(LoginCacheEntity&);
    };
    const Case cases[] = {
        {"user", [](LoginCacheEntity& c) { c.user.slot().reset(); }},
        {"enterprise", [](LoginCacheEntity& c) { c.enterprise.slot().reset(); }},
        {"company", [](LoginCacheEntity& c) { c.company.slot().reset(); }},
        {"entryPath", [](LoginCacheEntity& c) { c.entryPath.slot().reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        LoginCacheEntity incomplete = signedIn();
        // The cache stored first has no store, so an incomplete record that got through would
        // change the text and fail the comparison below.
        incomplete.store = StoreEntity::fromJson(Json::parse(R"({"id":311})"));
        c.unset(incomplete);
        const auto failed = await(cache.write(incomplete));
        ASSERT_TRUE(failed);
        // The name is searched with its quotes, so 'company' is not matched by a longer word such
        // as companyList.
        EXPECT_NE(failed->message.find(std::string("'") + c.field + "'"), std::string::npos)
            << failed->message;
        EXPECT_EQ(storedText(), before);
    }
}

TEST_F(LoginCacheTest, UpdateChangesOneFieldOfAStoredCacheOnly) {
    LoginCacheStore cache(storage);
    const auto setStore = [](LoginCacheEntity& c) {
        c.store = StoreEntity::fromJson(Json::parse(R"({"id":312})"));
    };

    // Update has three outcomes: left for an error, right false when nothing is stored, right true
    // when the change was written. In the second case it creates no entry either.
    const auto nothing = await(cache.update(setStore));
    ASSERT_TRUE(nothing.isRight());
    EXPECT_FALSE(nothing.right());
    EXPECT_FALSE(storedText());

    // This record has no store, so the 312 read back later can come from the update alone.
    const LoginCacheEntity first = signedIn();
    ASSERT_FALSE(await(cache.write(first)));
    const auto done = await(cache.update(setStore));
    ASSERT_TRUE(done.isRight());
    EXPECT_TRUE(done.right());

    const auto read = await(cache.read());
    ASSERT_TRUE(read.isRight() && read.right());
    EXPECT_EQ(read.right()->store->id, 312);
    EXPECT_EQ(*read.right()->company, *first.company);
    EXPECT_EQ(*read.right()->enterprise, *first.enterprise);
    EXPECT_EQ(read.right()->application, first.application);
    EXPECT_EQ(read.right()->userInfo, first.userInfo);
    EXPECT_EQ(*read.right()->entryPath, "/erp");
}

TEST_F(LoginCacheTest, ACacheMissingARequiredRecordCannotBeRewritten) {
    // the enterprise's company list holds a null: the enterprise is dropped, the rest reads
    const QString text = QStringLiteral(
        R"({"user":{"userId":7},"enterprise":{"id":12,"companyList":[null]},"company":{"id":"1870"},)"
        R"("entryPath":"/erp"})");
    ASSERT_TRUE(await(storage->setValue(kCacheKey, text)));
    LoginCacheStore cache(storage);
    const auto read = await(cache.read());
    ASSERT_TRUE(read.isRight() && read.right());
    EXPECT_FALSE(read.right()->enterprise.isSet());
    EXPECT_EQ(read.right()->company->id, "1870");

    // The change touches entryPath alone, yet the write that follows needs all the required
    // records, so the dropped enterprise stops it and the stored text keeps its old path.
    const auto failed = await(cache.update([](LoginCacheEntity& c) { c.entryPath = "/posDashboard"; }));
    ASSERT_TRUE(failed.isLeft());
    EXPECT_NE(failed.left().message.find("'enterprise'"), std::string::npos) << failed.left().message;
    EXPECT_EQ(storedText(), text);
}

TEST_F(LoginCacheTest, RemoveLeavesNoKey) {
    LoginCacheStore cache(storage);
    ASSERT_FALSE(await(cache.write(signedIn())));
    EXPECT_TRUE(await(cache.remove()));
    EXPECT_FALSE(storedText());
    EXPECT_FALSE(fileBytes().contains("login_cache"));
    EXPECT_TRUE(await(cache.read()).right() == std::nullopt);
}

TEST_F(LoginCacheTest, ADamagedStoredTextReadsAsAnError) {
    struct Case {
        const char* text;
        // True where the text must read as no cache instead of as an error.
        bool absent;
    };
    // Broken JSON and valid JSON that is not an object, such as a list, a string or null, are
    // errors alike.
    const Case cases[] = {
        {"{\"user\":", false}, {"not json", false}, {"[1,2]", false},
        {"\"text\"", false},   {"null", false},     {"", true},  // an emptied cache is no cache
    };
    LoginCacheStore cache(storage);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(await(storage->setValue(kCacheKey, QString::fromUtf8(c.text))));
        const auto read = await(cache.read());
        if (c.absent) {
            ASSERT_TRUE(read.isRight());
            EXPECT_FALSE(read.right());
            continue;
        }
        ASSERT_TRUE(read.isLeft());
        // Update has to read the old record before changing it, so it fails on the same text and
        // leaves that text in place.
        const auto update = await(cache.update([](LoginCacheEntity& e) { e.entryPath = "/erp"; }));
        EXPECT_TRUE(update.isLeft());
        EXPECT_EQ(storedText(), QString::fromUtf8(c.text));
    }

    // a value of another kind under the key
    ASSERT_TRUE(await(storage->setValue(kCacheKey, qint64(5))));
    EXPECT_TRUE(await(cache.read()).isLeft());
}

}  // namespace
}  // namespace data_module::testing
