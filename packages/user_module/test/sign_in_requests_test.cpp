// The sign-in's smaller pieces: the country loader over the encrypted file store and the shipped
// list, the country and company requests, the Apple body and settings, the biometric check.
#include "auth_fixture.h"

#include "user_module/src/api/user_api.h"
#include "user_module/src/application/repositories/user_repository.h"
#include "user_module/src/application/use_case/country_list_loader.h"
#include "user_module/src/helper/apple_sign/apple_sign_in_settings.h"
#include "user_module/src/helper/local_auth/local_auth_helper.h"

#include <QDir>

#include <nlohmann/json.hpp>

#include <set>

namespace user_module::testing {
namespace {

using data_module::CountryEntity;
using Json = nlohmann::ordered_json;

// Reduces a list to its codes in order. A missing code becomes "?", so the result keeps its length
// and the gap shows up as a mismatch.
std::vector<std::string> countryCodes(const std::vector<CountryEntity>& countries) {
    std::vector<std::string> codes;
    for (const auto& c : countries) codes.push_back(c.countryCode.value_or("?"));
    return codes;
}

// Fills the four fields that the shipped list has to have as well, so an entry can be compared
// whole after being stored and read back.
CountryEntity requestCountry(int64_t id, const char* code, const char* dial) {
    CountryEntity c;
    c.id = id;
    c.name = std::string("Country ") + code;
    c.countryCode = std::string(code);
    c.mobileCode = std::string(dial);
    return c;
}

class SignInRequestsTest : public AuthFixture {
public:
    // Runs the loader with a new repository on each call. EXPECT is used because ASSERT cannot
    // return from a function with a result; a failed load marks the test as failed and gives an
    // empty list, as does a success that holds no list.
    std::vector<CountryEntity> loaded() {
        const auto result = pavu_test::await(loadCountryList(std::make_shared<UserRepository>()));
        EXPECT_TRUE(result.isRight());
        return result.isRight() ? result.right().value_or(std::vector<CountryEntity>{})
                                : std::vector<CountryEntity>{};
    }
};

TEST_F(SignInRequestsTest, TheShippedListHoldsEveryCountryWithItsCodes) {
    const auto shipped = pavu_test::await(UserRepository().loadCountries());
    // A lower bound, so the shipped list may grow without a change here.
    EXPECT_GE(shipped.size(), 240u);
    std::set<std::string> codes;
    for (const auto& c : shipped) {
        SCOPED_TRACE(c.name.value_or("?"));
        EXPECT_TRUE(c.id && c.name && c.countryCode && c.mobileCode);
        // rfind with position 0 looks only at the start of the text: "+254" gives 0, while "254"
        // or a missing code gives npos and fails.
        EXPECT_EQ(c.mobileCode.value_or("").rfind('+', 0), 0u);
        codes.insert(c.countryCode.value_or(""));
    }
    // The set drops duplicates, so equal sizes prove that no code occurs twice.
    EXPECT_EQ(codes.size(), shipped.size());
    for (const char* code : {"KE", "NG", "AO", "CN", "FR", "SA", "US"})
        EXPECT_TRUE(codes.contains(code)) << code;
}

TEST_F(SignInRequestsTest, AStoredListWinsAndAnythingElseGivesTheShippedList) {
    // Read directly from the repository, this is the baseline for each fallback below.
    const auto shipped = countryCodes(pavu_test::await(UserRepository().loadCountries()));
    EXPECT_EQ(countryCodes(loaded()), shipped);  // nothing stored

    // written by saveList, read back through getList, in its order and even when shorter
    const std::vector<CountryEntity> stored = {requestCountry(2, "ZZ", "+2"), requestCountry(1, "AA", "+1")};
    EXPECT_TRUE(pavu_test::await(saveCountryList(stored)));
    // Neither the ids 2, 1 nor the codes ZZ, AA are in ascending order, so sorting would be
    // noticed; so would merging with the far longer shipped list.
    EXPECT_EQ(loaded(), stored);

    struct Case {
        const char* name;
        const char* text;
    };
    // Four ways in which stored text gives no usable country: no entries, text that breaks off,
    // entries of the wrong type, and an object where a list belongs.
    const Case fallbacks[] = {
        {"an empty list", "[]"},
        {"not JSON", "[\"{\\\"id\\\": 1"},
        {"a list of numbers", "[1, 2]"},
        {"an object", R"({"country": []})"},
    };
    for (const auto& c : fallbacks) {
        SCOPED_TRACE(c.name);
        // Writes the raw text under the loader's key, past saveCountryList(), which takes only
        // country entities. Each case replaces the text of the one before.
        ASSERT_TRUE(files->writeText(QString::fromLatin1(kCountryListKey), QString::fromUtf8(c.text)));
        EXPECT_EQ(countryCodes(loaded()), shipped);
    }
    // objects instead of JSON texts are read too
    ASSERT_TRUE(files->writeText(
        QString::fromLatin1(kCountryListKey),
        QString::fromStdString(Json::array({requestCountry(7, "QQ", "+7").toJson()}).dump())));
    EXPECT_EQ(countryCodes(loaded()), (std::vector<std::string>{"QQ"}));
}

TEST_F(SignInRequestsTest, AFailedCacheWriteIsReportedAndLogged) {
    // a folder where the record's file would go makes the write fail
    QDir().mkpath(files->fileFor(QString::fromLatin1(kCountryListKey)));
    EXPECT_FALSE(pavu_test::await(saveCountryList({requestCountry(1, "AA", "+1")})));
    // Meets the same blocked path, but what is checked here is the log: some recorded message has
    // to name the record.
    pavu_test::await(cacheCountryList({requestCountry(1, "AA", "+1")}));
    bool logged = false;
    for (const auto& record : recording->records)
        logged = logged || record.message.contains(QStringLiteral("country_list"));
    EXPECT_TRUE(logged);
}

TEST_F(SignInRequestsTest, CountryAndCompanyRequests) {
    const auto countries = pavu_test::await(listCountry(*api));
    // Two layers are checked before the list is used: the request succeeded, and its answer holds
    // a list.
    ASSERT_TRUE(countries.isRight() && countries.right());
    EXPECT_EQ(countryCodes(*countries.right()), (std::vector<std::string>{"KE", "NG", "AO"}));
    // back() is the latest request, so this has to come before the next call to the server. The
    // extra parentheses keep the macro from splitting its argument at the comma inside the braces.
    EXPECT_EQ(Json::parse(server.requests().back().body), (Json{{"query", ""}}));

    const auto code = pavu_test::await(getCurrentCountryCode(*api));
    ASSERT_TRUE(code.isRight());
    EXPECT_EQ(code.right(), std::optional<std::string>("KE"));

    const auto owned = pavu_test::await(getAllCompany(*api));
    ASSERT_TRUE(owned.isRight() && owned.right());
    ASSERT_EQ(owned.right()->size(), 2u);
    EXPECT_EQ(owned.right()->front().id, std::optional<int64_t>(12));
}

TEST(AppleSignInTest, TheBodyLeavesOutWhatIsMissing) {
    struct Case {
        const char* name;
        AppleSocialLoginArgs args;
        Json body;
    };
    // The part every body has. The one token "id" is sent twice, as idToken and as identityToken.
    const Json head = {
        {"socialType", "apple"}, {"idToken", "id"}, {"identityToken", "id"}, {"authorizationCode", "c"}};
    // Appends the extra keys after those of the head in the order given, which matters because the
    // text of the body is compared too.
    auto with = [&](Json extra) {
        Json body = head;
        for (const auto& [key, value] : extra.items()) body[key] = value;
        return body;
    };
    // An empty text counts as missing: the last case passes three of them and expects the bare
    // head.
    const Case cases[] = {
        {"everything",
         {"id", "c", std::string("u"), std::string("a@b.c"), "Ana Otieno"},
         with({{"userIdentifier", "u"}, {"email", "a@b.c"}, {"fullName", "Ana Otieno"}})},
        {"no identifier or e-mail, a name",
         {"id", "c", std::nullopt, std::nullopt, "Otieno"},
         with({{"fullName", "Otieno"}})},
        {"empty texts", {"id", "c", std::string(), std::string(), ""}, head},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(appleSocialLoginBody(c.args), c.body);
        EXPECT_EQ(appleSocialLoginBody(c.args).dump(), c.body.dump());  // the keys in order
    }
    // The space appears only between two parts that are both there: an empty first name gives
    // "Otieno", not " Otieno", and two missing parts give an empty text.
    EXPECT_EQ(appleFullName(std::string(""), std::string("Otieno")), "Otieno");
    EXPECT_EQ(appleFullName(std::string("Ana"), std::nullopt), "Ana");
    EXPECT_EQ(appleFullName(std::string("Ana"), std::string("Otieno")), "Ana Otieno");
    EXPECT_EQ(appleFullName(std::nullopt, std::string("")), "");
}

TEST(AppleSignInTest, TheFlavorsSettings) {
    using config_module::Flavor;
    // dev and uat share one identifier; only prod has its own.
    EXPECT_EQ(appleServiceIdentifier(Flavor::dev), "com.brevicorn.sorbane.uat.web");
    EXPECT_EQ(appleServiceIdentifier(Flavor::uat), "com.brevicorn.sorbane.uat.web");
    EXPECT_EQ(appleServiceIdentifier(Flavor::prod), "com.brevicorn.sorbane.web");
    // The callback path is appended to the base address as it stands, including its "/api".
    EXPECT_EQ(appleRedirectUri("https://uat.example/api"),
              "https://uat.example/api/user/socialLogin/apple/windows/callback");
}

// A biometric service whose answer the test sets, recording what it was asked.
class ScriptedBiometricService : public BiometricService {
public:
    // The answer to each authenticate() call until a test replaces it; a passed check by default.
    core_module::Either<BiometricPlatformError, bool> next = core_module::Right(true);
    // This and the next two fields hold the arguments of the latest call only, since each call
    // overwrites them.
    QString reason;
    std::vector<AuthMessages> messages;
    std::optional<AuthenticationOptions> options;

    // Here and below a fingerprint reader is reported as present, whatever answer is set for the
    // check itself.
    QCoro::Task<bool> canCheckBiometrics() override { co_return true; }
    QCoro::Task<std::vector<BiometricType>> getAvailableBiometrics() override {
        co_return std::vector<BiometricType>{BiometricType::fingerprint};
    }
    // The parameters are taken by value, so the coroutine keeps its own copies even if the
    // caller's arguments are gone before it runs.
    QCoro::Task<core_module::Either<BiometricPlatformError, bool>> authenticate(
        QString r, std::vector<AuthMessages> m, AuthenticationOptions o) override {
        reason = r;
        messages = m;
        options = o;
        co_return next;
    }
};

TEST(LocalAuthTest, TheCheckPassesThePromptsUnchangedWithTheQuickLoginOptions) {
    // Shared with the helper, so the test can set the answer and afterwards read what the helper
    // passed on.
    auto service = std::make_shared<ScriptedBiometricService>();
    LocalAuthHelper helper(service);
    const std::vector<AuthMessages> prompts = {
        {QStringLiteral("android"),
         {{QStringLiteral("biometricHint"), QStringLiteral("Touch fingerprint sensor")}}},
        {QStringLiteral("ios"), {{QStringLiteral("cancelButton"), QStringLiteral("Cancel")}}}};
    struct Case {
        const char* name;
        core_module::Either<BiometricPlatformError, bool> answer;
    };
    const Case cases[] = {
        {"passed", core_module::Right(true)},
        {"refused", core_module::Right(false)},
        {"a platform error", core_module::Left(BiometricPlatformError{"LockedOut", "too many attempts"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->next = c.answer;
        const auto result = pavu_test::await(helper.authenticate(QStringLiteral("Please verify"), prompts));
        // The answer comes back unchanged: a refusal stays Right(false), and a platform error
        // stays a Left with its code and message.
        EXPECT_EQ(result, c.answer);
        EXPECT_EQ(service->reason, QStringLiteral("Please verify"));
        EXPECT_EQ(service->messages, prompts);
        // The caller gives only a reason and prompts, so these options are the helper's own. The
        // outer parentheses keep the macro from splitting the initializer at its commas.
        EXPECT_EQ(service->options, (AuthenticationOptions{.useErrorDialogs = true,
                                                           .stickyAuth = false,
                                                           .sensitiveTransaction = true,
                                                           .biometricOnly = true}));
    }
}

TEST(LocalAuthTest, ADesktopWithoutAReaderFailsABiometricOnlyCheck) {
    LocalAuthHelper helper;  // the desktop service
    EXPECT_FALSE(pavu_test::await(helper.service()->canCheckBiometrics()));
    EXPECT_TRUE(pavu_test::await(helper.service()->getAvailableBiometrics()).empty());
    const auto result = pavu_test::await(helper.authenticate(QStringLiteral("Please verify"), {}));
    // A missing reader is an error with its own code, not Right(false), so a caller can tell it
    // from a refused check.
    ASSERT_TRUE(result.isLeft());
    EXPECT_EQ(result.left().code, kBiometricNotAvailable);
}

}  // namespace
}  // namespace user_module::testing
