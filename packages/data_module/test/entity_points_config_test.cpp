/*
 * Checks how the points rules and the password expiry record read flags, numbers and nested rules,
 * and how they write them back. Tables of small JSON maps run through fromJson and toJson and
 * compare the written text, so a wrong kind is caught as well as a wrong value. Whole answers from
 * seed() then go through fromJsonAsT and a second reading from text. A nested rule that cannot be
 * converted is logged and left empty, and the record around it still reads its other keys.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/password_expiry_info_entity.h"
#include "data_module/src/entity/points_config_entity.h"

namespace data_module::testing {
namespace {

class PointsConfigTest : public JsonTest {};

TEST_F(PointsConfigTest, NewRecordsHoldNothingAndWriteEveryKeyAsNull) {
    // The keys stand in the order in which they are written, so a key added to a record or moved
    // in it needs the same change here.
    expectEmptyWrite<PointsConfigEntity>(
        "pointsEnabled,productProfitMarginRuleEnable,orderRule,deductOrderRule");
    expectEmptyWrite<PointsConfigDeductOrderRule>(
        "ruleId,ruleType,ruleName,status,startTime,endTime,effectiveTime,invalidTime,pointsValue,"
        "pointsThresholdEnabled,pointsThreshold,amountPerPoint,returnDeductionType,pointsRequired,"
        "deductibleAmount");
    expectEmptyWrite<PasswordExpiryInfoEntity>(
        "userId,passwordExpiryEnabled,passwordExpiryMode,passwordExpiryDays,passwordRemindBeforeDays,"
        "passwordStrengthEnabled,passwordChangedAt,passwordExpireAt,passwordExpired,passwordExpireSoon,"
        "forceChangePassword,passwordLoginBlocked,passwordRemainingDays,passwordOverdueDays");
}

TEST_F(PointsConfigTest, FlagsAndNumbersReadByTheValueRules) {
    struct Case {
        const char* map;
        const char* key;
        const char* written;  // JSON text of the written value
    };
    // A flag is true for 1, "1" or "true", compared exactly, so "TRUE" and "yes" give false and
    // not an error. Null is kept apart from false: the field stays empty and is written as null.
    const Case cases[] = {
        {R"({"pointsEnabled":1})", "pointsEnabled", "true"},
        {R"({"pointsEnabled":"1"})", "pointsEnabled", "true"},
        {R"({"pointsEnabled":"true"})", "pointsEnabled", "true"},
        {R"({"pointsEnabled":"yes"})", "pointsEnabled", "false"},
        {R"({"pointsEnabled":"TRUE"})", "pointsEnabled", "false"},
        {R"({"pointsEnabled":0})", "pointsEnabled", "false"},
        {R"({"productProfitMarginRuleEnable":"0"})", "productProfitMarginRuleEnable", "false"},
        {R"({"productProfitMarginRuleEnable":null})", "productProfitMarginRuleEnable", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        EXPECT_EQ(PointsConfigEntity::fromJson(parse(c.map)).toJson()[c.key].dump(), c.written);
    }

    // Whole-number fields accept number texts and drop the fraction, so 99.9 gives 99. Amounts are
    // doubles, so the text "10" is written as 10.0. pointsValue and invalidTime go back in the
    // kind they came in, as the threshold flag does, whereas ruleName turns 42 into the text "42".
    const Case ruleCases[] = {
        // the threshold flag is kept as sent, whatever its kind
        {R"({"pointsThresholdEnabled":"true"})", "pointsThresholdEnabled", R"("true")"},
        {R"({"pointsThresholdEnabled":1})", "pointsThresholdEnabled", "1"},
        {R"({"pointsThresholdEnabled":false})", "pointsThresholdEnabled", "false"},
        {R"({"pointsThresholdEnabled":{"on":true}})", "pointsThresholdEnabled", R"({"on":true})"},
        {R"({"invalidTime":1735689599000})", "invalidTime", "1735689599000"},
        {R"({"pointsValue":"100"})", "pointsValue", R"("100")"},
        {R"({"returnDeductionType":"1"})", "returnDeductionType", "1"},
        {R"({"ruleId":"12"})", "ruleId", "12"},
        {R"({"pointsRequired":99.9})", "pointsRequired", "99"},
        {R"({"amountPerPoint":"10"})", "amountPerPoint", "10.0"},
        {R"({"deductibleAmount":"1.00"})", "deductibleAmount", "1.0"},
        {R"({"pointsThreshold":"many"})", "pointsThreshold", "null"},
        {R"({"ruleName":42})", "ruleName", R"("42")"},
    };
    for (const auto& c : ruleCases) {
        SCOPED_TRACE(c.map);
        EXPECT_EQ(PointsConfigDeductOrderRule::fromJson(parse(c.map)).toJson()[c.key].dump(), c.written);
    }
}

TEST_F(PointsConfigTest, ARuleGivenAsATextStaysEmptyWhileTheOtherKeysRead) {
    // The text stands before deductOrderRule and productProfitMarginRuleEnable in the map, so
    // reading those shows that the bad rule does not stop the rest.
    const auto config =
        PointsConfigEntity::fromJson(parse(R"({"pointsEnabled":true,"orderRule":"10 per point",
        "deductOrderRule":{"ruleId":12,"pointsRequired":100,"deductibleAmount":1},"productProfitMarginRuleEnable":1})"));
    EXPECT_FALSE(config.orderRule);
    EXPECT_EQ(config.pointsEnabled, true);
    EXPECT_EQ(config.productProfitMarginRuleEnable, true);
    ASSERT_TRUE(config.deductOrderRule);
    EXPECT_EQ(config.deductOrderRule->pointsRequired, 100);
    EXPECT_TRUE(config.toJson()["orderRule"].is_null());
    // The log names the nested rule's type, which shows that the failure was caught at the rule
    // and not at the whole config.
    EXPECT_NE(allLines().find("asT<PointsConfigDeductOrderRule>"), std::string::npos) << allLines();

    const auto listed =
        PointsConfigEntity::fromJson(parse(R"({"orderRule":[{"ruleId":1}],"pointsEnabled":"1"})"));
    // A list is refused just as a text is, even when its one element would be a valid rule.
    EXPECT_FALSE(listed.orderRule);
    EXPECT_EQ(listed.pointsEnabled, true);
}

TEST_F(PointsConfigTest, TheServerAnswersConvertAndRoundTrip) {
    const auto config = fromJsonAsT<PointsConfigEntity>(seed("points_rule.json"));
    // The && chain checks config first, so an empty config is not dereferenced; the ASSERT then
    // guards the arrows below.
    ASSERT_TRUE(config && config->orderRule && config->deductOrderRule);
    // An empty optional is unequal to any plain value, so these comparisons also fail when the
    // field was not read.
    EXPECT_EQ(config->orderRule->ruleId, 11);
    EXPECT_EQ(config->orderRule->amountPerPoint, 10.0);
    EXPECT_EQ(config->orderRule->pointsThresholdEnabled.json(), false);
    EXPECT_EQ(config->deductOrderRule->deductibleAmount, 1.0);
    EXPECT_EQ(PointsConfigEntity::fromJson(Json::parse(config->toJson().dump())), *config);

    const auto rule = fromJsonAsT<PointsConfigDeductOrderRule>(seed("point_rule_info.json"));
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->returnDeductionType, 1);
    // Here the flag is the text "true", while the order rule above holds a real false; both are
    // kept as sent.
    EXPECT_EQ(rule->pointsThresholdEnabled.json(), "true");
    EXPECT_EQ(rule->deductibleAmount, 1.0);
    // This field holds a JSON value of any kind, so a missing date shows as a null value and is
    // asked for with isNull().
    EXPECT_TRUE(rule->invalidTime.isNull());
    EXPECT_EQ(PointsConfigDeductOrderRule::fromJson(Json::parse(rule->toJson().dump())), *rule);

    const auto expiry = fromJsonAsT<PasswordExpiryInfoEntity>(seed("password_expiry_info.json"));
    ASSERT_TRUE(expiry);
    EXPECT_EQ(expiry->passwordRemainingDays, 90);
    EXPECT_EQ(expiry->forceChangePassword, false);
    EXPECT_FALSE(expiry->userId);
    EXPECT_EQ(PasswordExpiryInfoEntity::fromJson(Json::parse(expiry->toJson().dump())), *expiry);
    // The log is looked at once, after the three conversions, so it covers them together.
    EXPECT_TRUE(lines().empty()) << allLines();
}

TEST_F(PointsConfigTest, PasswordExpiryReadsItsDaysAndFlags) {
    // The values mix kinds on purpose: 90.0 gives 90 and 3.9 gives 3 from numbers, "88" gives 88
    // from a text, and "no" reads as false.
    const auto expiry =
        PasswordExpiryInfoEntity::fromJson(parse(R"({"userId":"88","passwordExpiryEnabled":"1",
        "passwordExpiryMode":"DAYS","passwordExpiryDays":90.0,"passwordExpired":"false","passwordExpireSoon":"true",
        "forceChangePassword":1,"passwordLoginBlocked":"no","passwordRemainingDays":3.9,"passwordOverdueDays":"-2.5"})"));
    EXPECT_EQ(expiry.userId, 88);
    EXPECT_EQ(expiry.passwordExpiryEnabled, true);
    EXPECT_EQ(expiry.passwordExpiryDays, 90);
    EXPECT_EQ(expiry.passwordExpired, false);
    EXPECT_EQ(expiry.passwordExpireSoon, true);
    EXPECT_EQ(expiry.forceChangePassword, true);
    EXPECT_EQ(expiry.passwordLoginBlocked, false);
    EXPECT_EQ(expiry.passwordRemainingDays, 3);
    // The text is parsed and then cut toward zero, so "-2.5" gives -2; rounding down would give
    // -3.
    EXPECT_EQ(expiry.passwordOverdueDays, -2);
    EXPECT_FALSE(expiry.passwordChangedAt);
}

}  // namespace
}  // namespace data_module::testing
