// Text that is not valid UTF-8 can reach the converter in JSON built in code (from database rows,
// for one). It must never make the converter throw: a value that converts keeps its bytes, one
// that does not is absent with its debug line, and the lines show the bad bytes as U+FFFD.

#include "json_test_support.h"

#include "data_module/generated/json/json_convert_content.h"
#include "data_module/generated/json/json_entity_codec.h"

#include <functional>
#include <string_view>

namespace data_module::testing {
namespace {

const std::string kBad = "caf\xC3 \xFF\xFE";  // a cut sequence and two bytes that never occur
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct BadValue {
    const char* position;
    Json value;
};

std::vector<BadValue> badValues() {
    return {{"text", Json(kBad)},
            {"map", Json{{"note", kBad}, {"nested", Json{{"deeper", kBad}}}}},
            {"list", Json::array({kBad, Json{{"note", kBad}}})}};
}

// Only our own, specified errors may leave a list conversion or a writer; nlohmann's never.
template <class F>
void expectNoJsonLibraryError(F&& run) {
    try {
        run();
    } catch (const nlohmann::json::exception& e) {
        ADD_FAILURE() << "JSON library error escaped: " << e.what();
    } catch (const json::JsonTypeError&) {
    } catch (const RequiredFieldError&) {
    }
}

class JsonInvalidUtf8Test : public JsonTest {
protected:
    template <class E>
    static void expectEveryFieldSurvivesBadText() {
        SCOPED_TRACE(std::string(E::kName));
        // pull pages let their reading failure through to the request, as our own error
        const bool failurePassesThrough = jsonConvert().registry().find(E::kName)->readFailurePassesThrough;
        // the keys first: a generic lambda holding the checks would be compiled once per field
        std::vector<std::string> keys;
        json::codec::forEachField<E>([&](const auto& field) { keys.emplace_back(field.key); });
        for (const auto& key : keys) {
            for (const auto& bad : badValues()) {
                SCOPED_TRACE(key + " holds a bad " + bad.position);
                const Json map = {{key, bad.value}};
                std::optional<E> read;
                if (failurePassesThrough)
                    expectNoJsonLibraryError([&] { read = fromJsonAsT<E>(map); });
                else
                    EXPECT_NO_THROW(read = fromJsonAsT<E>(map));
                EXPECT_NO_THROW(jsonConvert().convert<E>(map));
                // a record keeps the bytes it was given; writing and dumping it must not fail either
                if (read) expectNoJsonLibraryError([&] { (void)json::dumpText(read->toJson()); });
                expectNoJsonLibraryError([&] { (void)fromJsonAsT<List<E>>(Json::array({map})); });
            }
        }
        // the bad text itself, asked for as the record: absent, with its line
        lines().clear();
        std::optional<E> whole;
        if (failurePassesThrough)
            EXPECT_THROW(whole = fromJsonAsT<E>(Json(kBad)), json::JsonTypeError);
        else
            EXPECT_NO_THROW(whole = fromJsonAsT<E>(Json(kBad)));
        EXPECT_FALSE(whole.has_value());
        ASSERT_EQ(lines().size(), 1u);
        EXPECT_EQ(lines()[0].rfind("asT<" + std::string(E::kName) + "> ", 0), 0u) << lines()[0];
        EXPECT_NE(lines()[0].find(kReplacement), std::string::npos) << lines()[0];
    }

    template <class... E>
    static void expectAllSurviveBadText(json::EntityTypes<E...>) {
        (expectEveryFieldSurvivesBadText<E>(), ...);
    }
};

TEST_F(JsonInvalidUtf8Test, NoEntityTypeThrowsForBadTextInAnyField) {
    expectAllSurviveBadText(json::DataModuleEntityTypes{});
}

TEST_F(JsonInvalidUtf8Test, PlainValuesConvertOrAreAbsentWithAReadableLine) {
    const Json map = badValues()[1].value;
    const Json list = badValues()[2].value;
    // a text of bad bytes asked for as text passes unchanged
    EXPECT_EQ(fromJsonAsT<std::string>(Json(kBad)), kBad);
    EXPECT_TRUE(lines().empty());
    // a map's text form shows the bad bytes replaced
    const auto text = jsonConvert().convert<std::string>(map);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find(kReplacement), std::string::npos);

    struct Case {
        const char* name;
        std::function<bool()> absent;
    };
    const Case cases[] = {
        {"double from text", [] { return !fromJsonAsT<double>(Json(kBad)); }},
        {"date from text", [] { return !fromJsonAsT<QDateTime>(Json(kBad)); }},
        {"date from map", [&] { return !jsonConvert().convert<QDateTime>(map); }},
        {"double from list", [&] { return !jsonConvert().convert<double>(list); }},
        {"map from list", [&] { return !jsonConvert().convert<JsonMap>(list); }},
        {"record from list", [&] { return !jsonConvert().convert<StoreEntity>(list); }},
        {"number from text", [] { return !fromJsonAsT<Number>(Json(kBad)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines().clear();
        bool absent = false;
        EXPECT_NO_THROW(absent = c.absent());
        EXPECT_TRUE(absent);
        ASSERT_EQ(lines().size(), 1u);
        EXPECT_EQ(lines()[0].rfind("asT<", 0), 0u);
        EXPECT_NE(lines()[0].find(kReplacement), std::string::npos) << lines()[0];
    }
}

TEST_F(JsonInvalidUtf8Test, ALongValueIsCutBetweenCharacters) {
    // 200 two-byte characters: a cut at a fixed byte count could split one
    std::string text;
    for (int i = 0; i < 200; ++i) text += "\xC3\xA9";
    EXPECT_FALSE(jsonConvert().convert<double>(Json{{"k", text}}));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].find(kReplacement), std::string::npos) << lines()[0];
    EXPECT_EQ(lines()[0].substr(lines()[0].size() - 3), "...");
}

}  // namespace
}  // namespace data_module::testing
