// AuthUseCase against tools/devserver and the real sync thread with a user database file: the
// password sign-in with its offline fallback, the token sign-in, the company menu check, the
// remembered logins, and the credentials kept out of the logs and out of the database file.
#include "auth_fixture.h"

#include "user_module/src/api/user_api.h"
#include "user_module/src/application/use_case/auth_use_case.h"
#include "user_module/src/application/use_case/user_token_store.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace user_module::testing {
namespace {

using Json = nlohmann::ordered_json;

// Written without the "/api" prefix, which answer() and refuse() add. The same text is searched
// for in the request log.
constexpr const char* kAuthLoginApiPath = "/user/login/tallowinPosLogin";
constexpr const char* kHash = "5f933566e6a228758725650790720349";  // md5 of "password"
// Both tokens have to match what the dev server hands out. If they drift apart, the checks that
// they are absent from logs and rows would pass without testing anything.
constexpr const char* kSeedAccessToken = "dev-access-token-7f3a";
constexpr const char* kSeedRefreshToken = "dev-refresh-token-91c2";

struct LoginName {
    LoginMethod method;
    const char* name;
};
// One name per sign-in method, so a test can run the same steps through both lookups.
constexpr LoginName kBothMethods[] = {{LoginMethod::email, "ana@shop.example"},
                                      {LoginMethod::phone, "254712345678"}};

// Turns the asynchronous sign-in into blocking calls and lets a test switch the server between
// working and failing. A breakServer() stays in force until mendServer().
class AuthUseCaseTest : public AuthFixture {
public:
    AuthUseCase::LoginResult login(LoginMethod method, const std::string& name, const std::string& hash) {
        return pavu_test::await(auth.login(method, name, hash));
    }
    // The server cannot give an answer, in one of the ways a network fails.
    enum class Outage { stopped, status500, dropped };
    // The 500 and the dropped connection are faults without a path, so they hit whichever endpoint
    // is called and keep doing so for several requests. Returning void is required by ASSERT_TRUE,
    // which on failure leaves only this helper and not the calling test.
    void breakServer(Outage outage) {
        switch (outage) {
            case Outage::stopped:
                ASSERT_TRUE(server.setNetworkAway(true));
                break;
            case Outage::status500: {
                devserver::Fault fault;
                fault.status = 500;
                server.addFault(fault);
                break;
            }
            case Outage::dropped: {
                devserver::Fault fault;
                fault.drop = true;
                server.addFault(fault);
                break;
            }
        }
    }
    // Undoes each kind of outage without being told which one was set. It also removes the canned
    // replies added by answer() and refuse().
    void mendServer() {
        server.setNetworkAway(false);
        server.clearFaults();
    }
    // An online sign-in whose server answers the user with this id.
    void signInAs(LoginMethod method, const std::string& name, int64_t userId) {
        answer(kAuthLoginApiPath,
               Json{{"access_token", "tok-" + std::to_string(userId)}, {"userId", userId}});
        const auto result = login(method, name, kHash);
        // Removed before the assertion so the canned reply does not answer the next sign-in, even
        // when this one failed.
        server.clearFaults();
        ASSERT_TRUE(result.isRight());
    }

    // gtest constructs the fixture before SetUp registers the services, so they have to be looked
    // up when a method is called and not in the constructor.
    AuthUseCase auth;
};

// Each method signs in online and then again during an outage. Both rounds are answered with user
// 9001, so the phone round runs with that user's data already stored.
TEST_F(AuthUseCaseTest, AnOnlineSignInYieldsTheUserAndLaterSignsInOfflineWithItsTokens) {
    for (const auto& c : kBothMethods) {
        SCOPED_TRACE(c.name);
        const auto online = login(c.method, c.name, kHash);
        ASSERT_TRUE(online.isRight());
        ASSERT_TRUE(online.right());
        EXPECT_EQ(online.right()->access_token, std::optional<std::string>(kSeedAccessToken));
        EXPECT_EQ(online.right()->userId, std::optional<int64_t>(9001));
        // back() is the latest request, so it has to be read before anything else is sent.
        // Comparing the whole object also shows that no further field travels with the login.
        const auto sent = Json::parse(server.requests().back().body);
        EXPECT_EQ(sent, (Json{{"loginName", c.name}, {"password", kHash}}));

        breakServer(Outage::status500);
        const auto offline = login(c.method, c.name, kHash);
        mendServer();
        ASSERT_TRUE(offline.isRight());
        EXPECT_EQ(offline.right(), online.right());  // the tokens come back from the encrypted store
    }
}

// The first sign-in leaves local data that would accept this very name and hash. A fallback after
// the refusal would therefore succeed, and a Left carrying the server's text shows that none took
// place.
TEST_F(AuthUseCaseTest, AServerRefusalYieldsItsTextAndReadsNothingLocal) {
    ASSERT_TRUE(login(LoginMethod::email, "ana@shop.example", kHash).isRight());
    ASSERT_EQ(authWrites(), (std::vector<std::string>{"UserUpdateMessage"}));
    refuse(kAuthLoginApiPath, "100203", "Account locked by the administrator");
    const auto refused = login(LoginMethod::email, "ana@shop.example", kHash);
    // Still the single write from the first sign-in: the refused one stored nothing.
    EXPECT_EQ(authWrites().size(), 1u);
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left(), AuthException(AuthServerError{"Account locked by the administrator"}));
}

// Runs seven sign-ins under each of three outages, 21 in total, against three stored users. A
// matching row with the right hash succeeds, a matching row with another hash is a password error,
// and without a row the network failure is what remains.
TEST_F(AuthUseCaseTest, WithoutTheServerTheLocalRowDecides) {
    // rows earlier online sign-ins wrote; the second keeps its name only as "login_name" (and e-mail)
    signInAs(LoginMethod::email, "ana@shop.example", 9001);
    signInAs(LoginMethod::phone, "254700000001", 9002);
    signInAs(LoginMethod::email, "254700000002", 9003);

    struct Case {
        const char* name;
        LoginMethod method;
        const char* loginName;
        const char* hash;
        // Left empty when the sign-in should succeed; userId is compared only then.
        std::optional<AuthException> failure;
        int64_t userId = 0;  // of the stored user, without a failure
    };
    const Case cases[] = {
        {"the e-mail row", LoginMethod::email, "ana@shop.example", kHash, std::nullopt, 9001},
        {"a wrong password of a known name", LoginMethod::email, "ana@shop.example", "0000",
         AuthDbPasswordError{}},
        {"an unknown name", LoginMethod::email, "nobody@shop.example", kHash, AuthNetworkException{}},
        {"the phone row", LoginMethod::phone, "254700000001", kHash, std::nullopt, 9002},
        {"a phone stored only as login_name", LoginMethod::phone, "254700000002", kHash, std::nullopt, 9003},
        {"a wrong password of a known phone", LoginMethod::phone, "254700000001", "0000",
         AuthDbPasswordError{}},
        {"an unknown phone", LoginMethod::phone, "254799999999", kHash, AuthNetworkException{}},
    };
    for (const auto outage : {Outage::stopped, Outage::status500, Outage::dropped}) {
        for (const auto& c : cases) {
            // The outage is traced by its enum value: 0 for stopped, 1 for status500, 2 for
            // dropped.
            SCOPED_TRACE(std::string(c.name) + ", outage " + std::to_string(static_cast<int>(outage)));
            breakServer(outage);
            const auto result = login(c.method, c.loginName, c.hash);
            // Mended after each case, so the next breakServer() starts from a working server and
            // faults do not pile up.
            mendServer();
            if (c.failure) {
                ASSERT_TRUE(result.isLeft());
                EXPECT_EQ(result.left(), *c.failure);
            } else {
                ASSERT_TRUE(result.isRight());
                ASSERT_TRUE(result.right());
                EXPECT_EQ(result.right()->userId, std::optional<int64_t>(c.userId));
                // The three users hold different tokens, so this also proves that tokens are
                // fetched for the user of the matched row: 9003 must give "tok-9003".
                EXPECT_EQ(result.right()->access_token,
                          std::optional<std::string>("tok-" + std::to_string(c.userId)));
            }
        }
    }
}

// Closing the database while the worker keeps running makes it answer with failures. These surface
// as exceptions and not as a Left, so a caller cannot mistake a broken local store for a wrong
// password or a lost network.
TEST_F(AuthUseCaseTest, AFailureOfTheLocalCopyFailsTheSignIn) {
    ASSERT_TRUE(pavu_test::await(worker->sendMessage(data_module::CloseDbMessage{})).isRight());
    // The server accepts this sign-in; it fails afterwards, when the user is to be stored.
    EXPECT_THROW(login(LoginMethod::email, "ana@shop.example", kHash), SyncWorkerFailure);  // the write
    // With the server failing, the second attempt goes to the local row instead and meets the
    // closed database on reading.
    breakServer(Outage::status500);
    EXPECT_THROW(login(LoginMethod::email, "ana@shop.example", kHash), SyncWorkerFailure);  // the read
    mendServer();
}

TEST_F(AuthUseCaseTest, TheRowKeepsNeitherTheHashNorTheTokens) {
    ASSERT_TRUE(login(LoginMethod::email, "ana@shop.example", kHash).isRight());
    const auto rows = sqliteDump("user");
    // Proves first that the dump contains the user's row. With an empty dump the searches below
    // would succeed for no reason.
    ASSERT_NE(rows.find("ana@shop.example"), std::string::npos) << rows;
    for (const char* secret : {kHash, kSeedAccessToken, kSeedRefreshToken}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(rows.find(secret), std::string::npos) << rows;
    }
    // the tokens sit in the encrypted store under the user's id
    const auto stored = files->readText(UserTokenStore::keyFor(9001));
    // Reads through the same encrypted store the sign-in wrote to, so the text arrives decrypted
    // and can be searched for the token.
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->indexOf(QString::fromLatin1(kSeedAccessToken)), -1);
    // Removing through UserTokenStore and then finding nothing under keyFor(9001) confirms that
    // both address the same entry.
    EXPECT_TRUE(pavu_test::await(UserTokenStore(files).remove(9001)));
    EXPECT_FALSE(files->readText(UserTokenStore::keyFor(9001)));
}

TEST_F(AuthUseCaseTest, TheTokenGoesAsGivenForThatRequestOnlyAndNothingIsStored) {
    // HTTP drops blanks around a header value; those inside stay, and no "Bearer " is added
    const std::string token = "raw-token  with blanks";
    // The two blanks in the middle of the token would expose trimming or collapsing, since the
    // header is compared as a whole further down.
    const auto result = pavu_test::await(auth.tokenLogin(token));
    ASSERT_TRUE(result.isRight());
    ASSERT_TRUE(result.right());
    EXPECT_EQ(result.right()->userId, std::optional<int64_t>(9001));
    const auto request = server.requests().back();
    EXPECT_EQ(request.path, "/api/user/login/tokenLogin");
    EXPECT_EQ(request.header("authorization"), std::optional<std::string>(token));

    // the session header is back on the next request
    ASSERT_TRUE(pavu_test::await(auth.checkCompanyMenu("1870", 12)).isRight());
    EXPECT_EQ(server.requests().back().header("authorization"),
              std::optional<std::string>("Bearer session-token"));

    EXPECT_TRUE(authWrites().empty());
    const auto rows = sqliteDump("user");
    // A dump of an empty table still prints its CREATE statement, so the absence of "INSERT INTO"
    // is what shows that there are no rows.
    EXPECT_EQ(rows.find("INSERT INTO"), std::string::npos) << rows;
    EXPECT_FALSE(files->readText(UserTokenStore::keyFor(9001)));
}

// Calls two endpoints under each failure and expects the same mapping from both: a reply carrying
// the server's own refusal becomes AppServerException, a failed transport or status becomes
// AppHttpException.
TEST_F(AuthUseCaseTest, FailuresAreMappedByTheTransportFlag) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool server;  // AppServerException, else AppHttpException
        // A null code means that the code is not compared, as for the dropped connection.
        const char* code;
    };
    const Case cases[] = {
        {"a business refusal",
         [this] {
             // These faults are bound to a path, so each of the two endpoints called below needs
             // its own; the outages further down cover both at once.
             refuse("/user/permission/getApplicationMenuSystem", "300100", "No menu");
             refuse("/user/login/tokenLogin", "300100", "No menu");
         },
         true, "300100"},
        {"a status 500", [this] { breakServer(Outage::status500); }, false, "500"},
        {"a dropped connection", [this] { breakServer(Outage::dropped); }, false, nullptr},
        {"no server", [this] { breakServer(Outage::stopped); }, false, zq_http_kit::kNoNetworkCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const auto menu = pavu_test::await(auth.checkCompanyMenu("1870", 12));
        const auto token = pavu_test::await(auth.tokenLogin("t"));
        mendServer();
        ASSERT_TRUE(menu.isLeft());
        ASSERT_TRUE(token.isLeft());
        // Points into menu and token, which outlive the loop, so both results go through the same
        // checks.
        for (const auto* failure : {&menu.left(), &token.left()}) {
            // The two expectations together demand exactly one of the two exception types.
            EXPECT_EQ(failure->is<AppServerException>(), c.server);
            EXPECT_EQ(failure->is<AppHttpException>(), !c.server);
            if (c.code) {
                EXPECT_EQ(failure->code(), c.code);
            }
        }
    }
}

// The company travels in the query and the enterprise in a header, although both are arguments of
// the same call.
TEST_F(AuthUseCaseTest, TheMenuCheckSendsTheEnterpriseAndTheCompany) {
    // The ampersand and equals sign test the encoding. Sent unescaped, the value would reach the
    // server as companyId "1870" plus a parameter x of "1", and the one-entry map below would not
    // match.
    const auto menu = pavu_test::await(auth.checkCompanyMenu("1870&x=1", 12));
    ASSERT_TRUE(menu.isRight());
    ASSERT_TRUE(menu.right());
    EXPECT_EQ((*menu.right())[0]["systemType"], 40);  // passed on as it came
    const auto request = server.requests().back();
    EXPECT_EQ(request.path, "/api/user/permission/getApplicationMenuSystem");
    EXPECT_EQ(request.query, (std::map<std::string, std::string>{{"companyId", "1870&x=1"}}));
    EXPECT_EQ(request.header("enterprise_id"), std::optional<std::string>("12"));
}

// Each method has its own record, so saving the phone login must leave the e-mail one intact. The
// second half then replaces the e-mail record with unusable content, which must read as no record
// and not throw.
TEST_F(AuthUseCaseTest, RememberedLoginsArePerMethodAndADamagedRecordReadsAsNone) {
    data_module::CountryEntity kenya;
    kenya.id = 404;
    kenya.countryCode = std::string("KE");
    kenya.mobileCode = std::string("+254");
    // Without a country the record still has the key, written as JSON null, as the raw text shows
    // below.
    pavu_test::await(auth.saveLoginPo(std::nullopt, LoginMethod::email, "ana@shop.example"));
    pavu_test::await(auth.saveLoginPo(kenya, LoginMethod::phone, "254712345678"));

    const auto email = pavu_test::await(auth.loadLoginPo(LoginMethod::email));
    ASSERT_TRUE(email);
    EXPECT_EQ(*email, (LoginPo{"ana@shop.example", 1, std::nullopt}));
    EXPECT_EQ(Json::parse(files->readText(QStringLiteral("login_dao1"))->toStdString())["country"], nullptr);
    const auto phone = pavu_test::await(auth.loadLoginPo(LoginMethod::phone));
    ASSERT_TRUE(phone);
    EXPECT_EQ(*phone, (LoginPo{"254712345678", 2, kenya}));
    // Saving a login also notes its method under a shared key. The phone came last, so the value
    // is 2 and not 1.
    EXPECT_EQ(pavu_test::await(kv->get<qint64>(QStringLiteral("login_method"))), std::optional<qint64>(2));

    pavu_test::await(auth.saveLoginType(LoginType::thirdParty));
    EXPECT_EQ(pavu_test::await(kv->get<qint64>(QStringLiteral("login_type"))), std::optional<qint64>(2));

    struct Case {
        const char* name;
        const char* text;  // none: no file
    };
    // Each entry replaces the e-mail record and fails in its own way: unparsable text, a missing
    // or wrongly typed field, a wrong top-level type, or no record.
    const Case damaged[] = {
        {"not JSON", "{loginName"},
        {"no loginName", R"({"loginMethod": 1, "country": null})"},
        {"a numeric loginName", R"({"loginName": 7, "loginMethod": 1})"},
        {"a text loginMethod", R"({"loginName": "a", "loginMethod": "1"})"},
        {"a country that is text", R"({"loginName": "a", "loginMethod": 1, "country": "KE"})"},
        {"a list", R"([1, 2])"},
        {"missing", nullptr},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        if (c.text) {
            // Written through the encrypted store, so decryption succeeds and the fault lies in
            // the content alone. The assertion matters because a failed write would leave the
            // previous case in place.
            ASSERT_TRUE(files->writeText(QStringLiteral("login_dao1"), QString::fromUtf8(c.text)));
        } else {
            ASSERT_TRUE(pavu_test::await(files->remove(QStringLiteral("login_dao1"))));
        }
        EXPECT_FALSE(pavu_test::await(auth.loadLoginPo(LoginMethod::email)));
    }
}

// Sends distinct values through each kind of sign-in and then searches the collected lines for
// them. The order counts: the first sign-in must be online, since it stores what the offline one
// needs.
TEST_F(AuthUseCaseTest, NoLogLineHoldsAPasswordHashOrAToken) {
    ASSERT_TRUE(login(LoginMethod::email, "ana@shop.example", kHash).isRight());
    ASSERT_TRUE(pavu_test::await(auth.tokenLogin("typed-token-5521")).isRight());
    // Called with the fixture's own client, so the request passes the log interceptor whose output
    // is examined.
    ASSERT_TRUE(pavu_test::await(googleSocialLogin(*api, "google-id-token-8812")).isRight());
    // Only the identity token and authorization code are searched for later; the user identifier,
    // e-mail and full name are not part of the check.
    AppleSocialLoginArgs apple{.identityToken = "apple-identity-token-3390",
                               .authorizationCode = "apple-auth-code-7781",
                               .userIdentifier = std::string("apple.user"),
                               .email = std::string("ana@shop.example"),
                               .fullName = "Ana Otieno"};
    ASSERT_TRUE(pavu_test::await(appleSocialLogin(*api, apple)).isRight());
    breakServer(Outage::status500);
    ASSERT_TRUE(login(LoginMethod::email, "ana@shop.example", kHash).isRight());  // offline
    mendServer();

    // Waits until nothing is under way before reading, because lines from the sync context arrive
    // after the sign-in has returned.
    const auto lines = everyLogLine();
    // Guards against a hollow pass: if request logging were off, no line could contain a token and
    // the searches would succeed. At least one line must therefore name the login path.
    bool loggedLogin = false;
    for (const auto& line : lines) {
        for (const char* secret :
             {kHash, kSeedAccessToken, kSeedRefreshToken, "typed-token-5521", "google-id-token-8812",
              "apple-identity-token-3390", "apple-auth-code-7781"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        loggedLogin = loggedLogin || line.find(kAuthLoginApiPath) != std::string::npos;
    }
    EXPECT_TRUE(loggedLogin) << "the request log wrote no sign-in";
}

}  // namespace
}  // namespace user_module::testing
