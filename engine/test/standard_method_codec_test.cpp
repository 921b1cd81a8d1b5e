#include "engine/standard_method_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/method_result.h"

namespace engine {
namespace {

const StandardMethodCodec& codec() {
    return StandardMethodCodec::GetInstance();
}

// Equality by encoded bytes, so that NaN and -0.0 count too.
std::vector<uint8_t> bytesOf(const EncodableValue& v) {
    return codec().EncodeMessage(v);
}

EncodableValue nested() {
    EncodableMap inner{
        {EncodableValue("k"), EncodableValue(EncodableList{1, int64_t{2}, "three", EncodableValue()})},
        {EncodableValue(7), EncodableValue(std::vector<uint8_t>{0, 255})}};
    return EncodableList{EncodableValue(inner), EncodableValue(EncodableMap{}),
                         EncodableValue(EncodableList{})};
}

TEST(StandardMethodCodec, EveryKindRoundTripsExactly) {
    const std::vector<std::pair<const char*, EncodableValue>> cases = {
        {"null", EncodableValue()},
        {"true", true},
        {"false", false},
        {"int32 min", std::numeric_limits<int32_t>::min()},
        {"int32 max", std::numeric_limits<int32_t>::max()},
        {"int64 min", std::numeric_limits<int64_t>::min()},
        {"int64 small stays int64", int64_t{1}},
        {"double", 3.141592653589793},
        {"negative zero", -0.0},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"nan", std::numeric_limits<double>::quiet_NaN()},
        {"denormal", std::numeric_limits<double>::denorm_min()},
        {"empty text", ""},
        {"utf-8 text", "Ünïcødé 中文 \xF0\x9F\x98\x80"},
        {"text with nul", std::string("a\0b", 3)},
        {"long text", std::string(100000, 'x')},
        {"bytes", std::vector<uint8_t>{0, 1, 127, 128, 255}},
        {"int32 list", std::vector<int32_t>{-1, 0, std::numeric_limits<int32_t>::max()}},
        {"int64 list", std::vector<int64_t>{std::numeric_limits<int64_t>::min(), 5}},
        {"float list", std::vector<float>{1.5f, -0.0f, std::numeric_limits<float>::lowest()}},
        {"double list", std::vector<double>{0.1, -1e300}},
        {"empty lists",
         EncodableList{EncodableValue(std::vector<uint8_t>{}), EncodableValue(std::vector<double>{})}},
        {"nested", nested()},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        const auto encoded = codec().EncodeMessage(value);
        const auto decoded = codec().DecodeMessage(encoded.data(), encoded.size());
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->index(), value.index());
        EXPECT_EQ(bytesOf(*decoded), encoded);
        const auto* d = std::get_if<double>(&value);
        if (!(d && std::isnan(*d))) {
            EXPECT_EQ(*decoded, value);
        }
    }
}

TEST(StandardMethodCodec, MethodCallsAndEnvelopesRoundTrip) {
    const MethodCall call("applyPatch", EncodableMap{{"patchFile", "/tmp/p.bin"}, {"versionCode", 87}});
    const auto bytes = codec().EncodeMethodCall(call);
    const auto decoded = codec().DecodeMethodCall(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->method_name(), "applyPatch");
    EXPECT_EQ(*decoded->arguments(), *call.arguments());

    std::string seen;
    MethodResultFunctions result(
        [&](const EncodableValue& v) { seen = "success " + std::get<std::string>(v); },
        [&](const std::string& code, const std::string& message, const EncodableValue& details) {
            seen = "error " + code + "|" + message + "|" + std::to_string(std::get<int32_t>(details));
        },
        [&] { seen = "not implemented"; });
    const auto success = codec().EncodeSuccessEnvelope("ok");
    EXPECT_TRUE(codec().DecodeAndProcessResponseEnvelope(success.data(), success.size(), &result));
    EXPECT_EQ(seen, "success ok");

    MethodResultFunctions errorResult(
        nullptr,
        [&](const std::string& code, const std::string& message, const EncodableValue& details) {
            seen = "error " + code + "|" + message + "|" + std::to_string(std::get<int32_t>(details));
        },
        nullptr);
    const auto error = codec().EncodeErrorEnvelope("missing argument", "", 4);
    EXPECT_TRUE(codec().DecodeAndProcessResponseEnvelope(error.data(), error.size(), &errorResult));
    EXPECT_EQ(seen, "error missing argument||4");

    MethodResultFunctions empty(nullptr, nullptr, [&] { seen = "not implemented"; });
    EXPECT_TRUE(codec().DecodeAndProcessResponseEnvelope(nullptr, 0, &empty));
    EXPECT_EQ(seen, "not implemented");
}

TEST(StandardMethodCodec, MalformedBytesDecodeToNothing) {
    const auto good = codec().EncodeMessage(nested());
    // Every strict prefix of a valid message is incomplete.
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(codec().DecodeMessage(good.data(), n).has_value());
    }
    const std::vector<std::vector<uint8_t>> bad = {
        {99},                                                              // unknown kind
        {0, 0},                                                            // trailing byte
        {6, 0xff, 0xff, 0xff, 0xff, 0x0f, 'a'},                            // text longer than the message
        {12, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01},  // huge list count
        {8, 3, 1, 0, 0, 0},                                                // int32 list cut short
        {6, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // size never ends
    };
    for (const auto& bytes : bad) EXPECT_FALSE(codec().DecodeMessage(bytes.data(), bytes.size()).has_value());

    // Nesting beyond any real message is refused instead of exhausting the stack.
    std::vector<uint8_t> deep(100000, 12);
    for (size_t i = 1; i < deep.size(); i += 2) deep[i] = 1;
    EXPECT_FALSE(codec().DecodeMessage(deep.data(), deep.size()).has_value());

    std::string seen;
    MethodResultFunctions result(
        nullptr, [&](const std::string& code, const std::string&, const EncodableValue&) { seen = code; },
        nullptr);
    const std::vector<uint8_t> reply = {0, 99};
    EXPECT_FALSE(codec().DecodeAndProcessResponseEnvelope(reply.data(), reply.size(), &result));
    EXPECT_EQ(seen, "invalid_reply");
    EXPECT_EQ(codec().DecodeMethodCall(reply.data(), reply.size()), nullptr);
}

TEST(EncodableValue, OrderIsTotalAndMapsKeepEveryKey) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<EncodableValue> ascending = {EncodableValue(),
                                                   false,
                                                   true,
                                                   -5,
                                                   7,
                                                   int64_t{-9},
                                                   -1.0,
                                                   -0.0,
                                                   0.0,
                                                   2.5,
                                                   nan,
                                                   "",
                                                   "a",
                                                   "b",
                                                   std::vector<uint8_t>{1},
                                                   EncodableList{},
                                                   EncodableList{1},
                                                   EncodableList{1, 2},
                                                   EncodableMap{{1, 2}}};
    for (size_t i = 0; i < ascending.size(); ++i) {
        for (size_t j = 0; j < ascending.size(); ++j) {
            SCOPED_TRACE(std::to_string(i) + " vs " + std::to_string(j));
            EXPECT_EQ(EncodableValue::Less(ascending[i], ascending[j]), i < j);
        }
    }
    EncodableMap map;
    for (const auto& key : ascending) map[key] = true;
    EXPECT_EQ(map.size(), ascending.size());
    EXPECT_EQ(map.count(EncodableValue(int64_t{7})), 0u);  // 7 as int64 is another key than 7 as int32
    EXPECT_EQ(EncodableValue(7).LongValue(), EncodableValue(int64_t{7}).LongValue());
}

}  // namespace
}  // namespace engine
