// The password rules shared by the password change, the recovery and the sign-up: the digest,
// every rule of validate in its order with the strength check off and on, the input values and
// the form check.
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/await_task.h"
#include "user_module/src/domain/password/auth_password_inputs.h"
#include "user_module/src/domain/password/md5_hex.h"
#include "user_module/src/domain/password/password_strength_validator.h"
#include "user_module/src/domain/password/password_weakness_validator.h"

#include <gtest/gtest.h>

#include <optional>

namespace user_module {
namespace {

using core_module::DI;

// Several rules share this message: the length, the number of character classes and, with the
// strength check on, blanks. A case that expects it shows that one of these answered before the
// weakness rules, not which one.
constexpr const char* kComplexity =
    "Use 8-32 characters and include at least three of uppercase letters, lowercase letters, numbers, and "
    "special characters.";
constexpr const char* kEnterPassword = "Enter your password here";
constexpr const char* kSameAsOld = "The new password must be different from the current password.";
constexpr const char* kWeak =
    "Password too weak. Avoid common passwords and personal information such as username, email, or phone "
    "number, and avoid repeated or sequential characters.";
constexpr const char* kNotSame = "The password entered twice is inconsistent";

// The signed-in person as the user module's service tells it.
class RulesTestUser : public service_module::UserOpenService {
public:
    // mail and currentUserEmail return the same field, as do userName and currentUserName, so the
    // tests do not depend on which of the two the validator asks.
    QString email;
    QString name;
    QString phoneText;

    // The members that do not return one of the three texts above give empty values or finish at
    // once.
    service_module::OpenUserPermission permission() const override { return {}; }
    service_module::OpenUser openUser() const override { return {}; }
    qint64 userId() const override { return 0; }
    QString storeName() const override { return {}; }
    QString phone() const override { return phoneText; }
    QString mail() const override { return email; }
    QString userName() const override { return name; }
    QString createTime() const override { return {}; }
    QString salesmanId() const override { return {}; }
    QString currentUserEmail() const override { return email; }
    QString currentUserName() const override { return name; }
    std::optional<QString> currentCompanyName() const override { return std::nullopt; }
    QCoro::Task<> logoutCurrentUser() override { co_return; }
    QCoro::Task<std::vector<service_module::OpenCountry>> getCountries() override { co_return {}; }
    QCoro::Task<> on403() override { co_return; }
};

class PasswordRulesTest : public ::testing::Test {
protected:
    // The validator's messages come from the localized texts, so English has to be loaded before a
    // test compares them with the constants above. Once for the suite is enough, as no test here
    // changes the language.
    static void SetUpTestSuite() { pavu_test::await(core_module::S::load(core_module::intl::Locale("en"))); }

    void SetUp() override {
        // The cases below are built on these values: "jane.doe" is the part of the e-mail before
        // the @, "cashier7" the user name, and the phone counts by its digits alone, 254712345678,
        // of which the tail 345678 matters.
        user->email = "jane.doe@example.com";
        user->name = "cashier7";
        user->phoneText = "+254 712-345-678";
        DI::registerSingleton<service_module::UserOpenService>(user);
    }
    // Also runs after the test that has already removed the service itself, so unregistering twice
    // must do no harm.
    void TearDown() override { DI::unregister<service_module::UserOpenService>(); }

    std::shared_ptr<RulesTestUser> user = std::make_shared<RulesTestUser>();
};

TEST(PasswordDigestTest, Md5HexMatchesTheReferenceVectorsAndHashesUtf8) {
    struct Case {
        const char* text;
        const char* hex;
    };
    // The lengths matter as well as the contents. MD5 works on blocks of 64 bytes and appends at
    // least 9 bytes of padding and length: the 26 letters fit into one block, the 62 characters
    // need a second one for the padding alone, and the 80 digits fill more than one block by
    // themselves.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // "é" is the two UTF-8 bytes c3 a9, not the Latin-1 byte e9
        {"\xc3\xa9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
        {"P\xc3\xa4ssw\xc3\xb6rt", "60dd54c0652a9674f6a95b9ef6e2c6a9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(md5Hex(QString::fromUtf8(c.text)), QString::fromLatin1(c.hex));
    }
}

// The first rule that fails decides the message, so the order can be seen from outside. With the
// check off, "abc" against the current " abc" is reported as unchanged although it is also too
// short. With the check on, the rule against blanks comes before that comparison, so " Xy#90817z"
// against "Xy#90817z" gets the complexity text.
TEST_F(PasswordRulesTest, ValidateWalksEveryRuleInItsOrder) {
    struct Case {
        const char* name;
        // Off stands for the basic level: not empty, not the current password, 8 to 32 characters
        // after trimming. On adds the rules on blanks, character classes and weak contents.
        bool strength;
        QString password;
        PasswordValidationTexts texts;
        const char* message;  // null: acceptable
    };
    const Case cases[] = {
        // the basic level
        {"off: eight identical characters pass", false, "aaaaaaaa", {}, nullptr},
        {"off: inner blanks pass", false, "ab cd ef gh", {}, nullptr},
        {"off: blanks around do not count to the length", false, "  abcdefg  ", {}, kComplexity},
        {"off: empty", false, "", {}, kEnterPassword},
        {"off: blanks only are empty", false, "   ", {}, kEnterPassword},
        {"off: same as the current after trimming",
         false,
         " Secret#2024 ",
         {.oldPassword = "Secret#2024"},
         kSameAsOld},
        {"off: same as current wins over too short", false, "abc", {.oldPassword = " abc"}, kSameAsOld},
        {"off: too short", false, "abcdefg", {}, kComplexity},
        {"off: 32 characters pass", false, QString(32, QLatin1Char('x')), {}, nullptr},
        {"off: 33 characters are too long", false, QString(33, QLatin1Char('x')), {}, kComplexity},
        {"off: one class passes", false, "abcdefgh", {}, nullptr},
        {"off: a common password passes", false, "password", {}, nullptr},
        // the strength level
        {"on: inner blank before the length", true, "a b", {}, kComplexity},
        {"on: blank around before the same-as-old",
         true,
         " Xy#90817z",
         {.oldPassword = "Xy#90817z"},
         kComplexity},
        {"on: tab inside", true, "Xy#9\t0817z", {}, kComplexity},
        {"on: empty", true, "", {}, kEnterPassword},
        {"on: same as the current", true, "Xy#90817z", {.oldPassword = "Xy#90817z"}, kSameAsOld},
        {"on: too short", true, "Xy#9081", {}, kComplexity},
        {"on: too long", true, "Xy#9081" + QString(26, QLatin1Char('q')), {}, kComplexity},
        {"on: two classes", true, "xyzqwvbn90", {}, kComplexity},
        {"on: lower, digit and other without upper", true, "xy#90817z", {}, nullptr},
        {"on: upper, lower, digit", true, "Xy90817zR", {}, nullptr},
        {"on: non-ASCII counts as other", true, "xy\u00e990817z", {}, nullptr},
        {"on: common password", true, "My#password9", {}, kWeak},
        {"on: common password in capitals", true, "My#PASSWORD9", {}, kWeak},
        {"on: admin inside", true, "Xy#ADMIN90", {}, kWeak},
        {"on: user name from the session", true, "Xy#Cashier7!", {}, kWeak},
        {"on: e-mail local part from the session", true, "JANE.DOE#90z", {}, kWeak},
        {"on: e-mail given wins over the session", true, "Xy#bob90817", {.email = "bob@x.io"}, kWeak},
        {"on: session e-mail not used when one is given",
         true,
         "jane.doe#90Z",
         {.email = "bob@x.io"},
         nullptr},
        {"on: phone tail from the session", true, "Xy#345678z", {}, kWeak},
        {"on: phone given wins over the session", true, "Xy#907531z", {.phone = "(0) 907-531"}, kWeak},
        {"on: repetition", true, "Xy#9zzzz0", {}, kWeak},
        {"on: three repeated are fine", true, "Xy#9zzz0Q", {}, nullptr},
        {"on: rising digits", true, "Xy#3456q", {}, kWeak},
        {"on: falling letters", true, "Q#9zdcba", {}, kWeak},
        {"on: rising letters in capitals", true, "Q#9zABCD", {}, kWeak},
        {"on: three digits then a letter", true, "Xy#789aQ", {}, nullptr},
        {"on: a run across the digits and letters", true, "Xy#789:Q", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PasswordStrengthValidator validator({.strengthCheckEnabled = c.strength});
        const auto message = validator.validate(c.password, c.texts);
        // Null stands for an accepted password. It has to be compared with nullopt, because a text
        // built from it would be an empty message, which is not the same as none.
        if (c.message)
            EXPECT_EQ(message, std::optional<QString>(QString::fromUtf8(c.message)));
        else
            EXPECT_EQ(message, std::nullopt);
    }
}

// A personal text counts from a minimum length on: 3 characters for a user name or the part of an
// e-mail before the @, 6 digits for a phone. Shorter ones would turn down passwords that contain
// them by chance.
TEST_F(PasswordRulesTest, PersonalTokensTooShortToCountAreSkipped) {
    struct Case {
        const char* name;
        QString userName;
        QString email;
        QString phone;
        QString password;
        bool weak;
    };
    // Lengths are taken after cleaning: " ab " is left with 2 characters and is skipped, "90 81
    // 73" becomes 908173 and is found in "Xy#908173q". "@example.com" has nothing before the @,
    // and an address without an @ gives no token at all. Empty texts must be skipped too, since an
    // empty string is contained in every password.
    const Case cases[] = {
        {"a user name of 2 characters", "ab", "", "", "Xy#ab9081", false},
        {"a user name of 3 characters", "abx", "", "", "Xy#abx9081", true},
        {"a user name trimmed to 2", " ab ", "", "", "Xy#ab9081", false},
        {"an e-mail starting with @", "", "@example.com", "", "Xy#example9", false},
        {"an e-mail without @", "", "example.com", "", "Xy#example.com", false},
        {"an e-mail local part of 2", "", "jo@x.io", "", "Xy#jo90817", false},
        {"a phone of 5 digits", "", "", "9-0-8-1-7", "Xy#90817q", false},
        {"a phone of 6 digits", "", "", "90 81 73", "Xy#908173q", true},
        {"no personal texts", "", "", "", "Xy#90817q", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls the weakness rules directly with all three texts, so no other rule of validate can
        // answer first.
        EXPECT_EQ(PasswordWeaknessValidator::isWeak(
                      c.password, {.email = c.email, .userName = c.userName, .phone = c.phone}),
                  c.weak);
    }
}

TEST_F(PasswordRulesTest, WithoutTheUserServiceOnlyTheGivenTextsAreTokens) {
    // The validator must cope with a missing service. "Xy#Cashier7!" is weak in the table above
    // because of the session's user name and passes here; the same word given as an e-mail makes
    // it weak again.
    DI::unregister<service_module::UserOpenService>();
    const PasswordStrengthValidator validator({.strengthCheckEnabled = true});
    EXPECT_EQ(validator.validate("Xy#Cashier7!"), std::nullopt);
    EXPECT_EQ(validator.validate("Xy#cashier7!", {.email = "cashier7@x.io"}), std::optional<QString>(kWeak));
}

TEST(PasswordInputTest, InputsHoldTheirReasonOrTheirValue) {
    using Value = core_module::Either<AuthValueException, QString>;
    // Both helpers return the full Either type, so a reason and a value fit into the same column
    // and can be compared with ==.
    const auto left = [](AuthValueException e) -> Value { return core_module::Left<AuthValueException>{e}; };
    const auto right = [](QString s) -> Value { return core_module::Right<QString>{std::move(s)}; };
    struct Case {
        const char* name;
        Value actual;
        Value expected;
    };
    // The current password and the repetition yield the hash of the trimmed text, while the new
    // password yields the trimmed text itself. An empty repetition is reported as not the same,
    // not as empty. AuthValueLessLength also stands for too long, and the length is checked before
    // the classes: 33 times "a" fails both and reports the length. The strength rules play no part
    // here, so "Ab#" followed by 29 fours is accepted.
    const Case cases[] = {
        {"current: empty", AuthPasswordInput("  ").value(), left(AuthValueEmpty{})},
        {"current: the trimmed password's hash", AuthPasswordInput(" abc ").value(), right(md5Hex("abc"))},
        {"confirm: empty new", AuthConfirmPasswordInput(" ", " ").value(), left(AuthValueEmpty{})},
        {"confirm: empty repetition", AuthConfirmPasswordInput("abc", "").value(), left(AuthValueNotSame{})},
        {"confirm: differing", AuthConfirmPasswordInput("abc", "abd").value(), left(AuthValueNotSame{})},
        {"confirm: equal after trimming", AuthConfirmPasswordInput("abc ", " abc").value(),
         right(md5Hex("abc"))},
        {"new: empty", AuthNewPasswordInput("").value(), left(AuthValueEmpty{})},
        {"new: 7", AuthNewPasswordInput("Ab#4567").value(), left(AuthValueLessLength{})},
        {"new: 33", AuthNewPasswordInput("Ab#" + QString(30, QLatin1Char('4'))).value(),
         left(AuthValueLessLength{})},
        {"new: too long with one class", AuthNewPasswordInput(QString(33, QLatin1Char('a'))).value(),
         left(AuthValueLessLength{})},
        {"new: two classes", AuthNewPasswordInput("abcd1234").value(),
         left(AuthValueInvalidPasswordComplexity{})},
        {"new: three classes, trimmed", AuthNewPasswordInput(" abcd#234 ").value(),
         right(QString("abcd#234"))},
        {"new: 32 with four classes", AuthNewPasswordInput("Ab#" + QString(29, QLatin1Char('4'))).value(),
         right("Ab#" + QString(29, QLatin1Char('4')))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST_F(PasswordRulesTest, SameAsOldConfirmErrorAndTheFormCheck) {
    // Without a current password nothing can be the same, and two blank texts do not count as the
    // same either. Otherwise both sides are trimmed and compared with case, so "abc" and "abC"
    // differ.
    EXPECT_FALSE(PasswordStrengthValidator::isSameAsOld("abc", std::nullopt));
    EXPECT_FALSE(PasswordStrengthValidator::isSameAsOld("  ", QString("  ")));
    EXPECT_TRUE(PasswordStrengthValidator::isSameAsOld(" abc", QString("abc ")));
    EXPECT_FALSE(PasswordStrengthValidator::isSameAsOld("abc", QString("abC")));

    // An empty repetition gives no error text, yet the table below shows that the form stays
    // invalid until it is filled.
    EXPECT_EQ(PasswordStrengthValidator::confirmPasswordError("abc", ""), std::nullopt);
    EXPECT_EQ(PasswordStrengthValidator::confirmPasswordError("abc", "abc"), std::nullopt);
    // compared as typed: a blank more is a difference
    EXPECT_EQ(PasswordStrengthValidator::confirmPasswordError("abc", "abc "),
              std::optional<QString>(kNotSame));

    struct Case {
        const char* name;
        bool strength;
        QString password;
        QString newPassword;
        QString confirmPassword;
        bool valid;
    };
    // isFormValid trims before it compares, so " newpass1 " repeats "newpass1" here, and "
    // newpass1" is unchanged from a current "newpass1". "newpas1" has 7 characters, one too few.
    // "Xy#password" is long enough and has three classes; it fails because it contains a common
    // password.
    const Case cases[] = {
        {"all good, check off", false, "oldpass1", "newpass1", "newpass1", true},
        {"repetition differs only in blanks around", false, "oldpass1", "newpass1", " newpass1 ", true},
        {"no current password", false, " ", "newpass1", "newpass1", false},
        {"empty repetition", false, "oldpass1", "newpass1", "", false},
        {"differing repetition", false, "oldpass1", "newpass1", "newpass2", false},
        {"unchanged password", false, "newpass1", " newpass1", "newpass1", false},
        {"too short", false, "oldpass1", "newpas1", "newpas1", false},
        {"blanks only", false, "oldpass1", "        ", "        ", false},
        {"weak with the check on", true, "oldpass1", "Xy#password", "Xy#password", false},
        {"strong with the check on", true, "oldpass1", "Xy#90817z", "Xy#90817z", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PasswordStrengthValidator validator({.strengthCheckEnabled = c.strength});
        EXPECT_EQ(validator.isFormValid(c.password, c.newPassword, c.confirmPassword), c.valid);
    }
    // A validator built without a policy has the strength check off, so eight equal letters are
    // strong enough, while blanks alone still count as empty.
    const PasswordStrengthValidator off;
    EXPECT_FALSE(off.isStrongPassword("   "));
    EXPECT_TRUE(off.isStrongPassword("aaaaaaaa"));
}

}  // namespace
}  // namespace user_module
