// Big answers: read where the window does not wait for them, and refused with their own message when
// a list is longer than the window can take or the body larger than the client keeps.

#include "zq_http_kit/test/http_fixture.h"

#include "core_base/generated/l10n/l10n.h"

#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/dio_log_interceptor.h"
#include "zq_http_kit/src/http_403_interceptor.h"
#include "zq_http_kit/src/http_client.h"
#include "zq_json_kit/src/json_depth.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace zq_http_kit::testing {
namespace {

// How long the event loop went without turning while it ran: a 10 ms timer's longest gap.
class LoopWatch {
public:
    LoopWatch() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, clock_.restart());
            ++ticks_;
        });
        clock_.start();
        timer_.start();
    }
    qint64 longestGapMs() const { return std::max(longest_, clock_.elapsed()); }
    int ticks() const { return ticks_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
    int ticks_ = 0;
};

// The loop turns every 10 to 20 ms through these answers here; a parse in its way holds it for
// seconds in the test build (2.4 s for the 18 MB below), a copy of the parsed answer or its freeing
// for 200 to 300 ms. Five times the 100 ms a person notices: a loaded machine may hold the loop
// back a while.
constexpr qint64 kLoopStallBoundMs = 500;

// A list record as the ERP lists answer them (about 300 bytes).
std::string recordText(int i) {
    const std::string n = std::to_string(i);
    return R"({"id":)" + n + R"(,"orderNo":"SO-2027-)" + n + R"(","customerName":"Customer )" + n +
           R"(","warehouseName":"Main warehouse","status":2,"statusName":"Approved",)"
           R"("totalAmount":"12500.50","currency":"KSh","createTime":"2027-01-02 10:30:00",)"
           R"("salesmanName":"Salesperson )" +
           n + R"(","remark":"delivered in the morning","lines":[]})";
}

std::string envelope(const std::string& info) {
    return R"({"code":"1","message":"ok","info":)" + info + "}";
}

std::string pageOf(int rows, const std::string& (*row)(int, std::string&)) {
    std::string text = R"({"total":)" + std::to_string(rows) + R"(,"records":[)";
    std::string scratch;
    for (int i = 0; i < rows; ++i) {
        if (i) text += ',';
        text += row(i, scratch);
    }
    return text + "]}";
}

const std::string& plainRecord(int i, std::string& scratch) {
    scratch = recordText(i);
    return scratch;
}

const std::string& smallRecord(int i, std::string& scratch) {
    scratch = R"({"id":)" + std::to_string(i) + "}";
    return scratch;
}

// A record with 20 lines of its own: few rows, many values (about 6 KB).
const std::string& recordWithLines(int i, std::string& scratch) {
    scratch = recordText(i);
    scratch.resize(scratch.size() - 2);  // `]}`
    for (int line = 0; line < 20; ++line) {
        if (line) scratch += ',';
        scratch += R"({"goodsId":)" + std::to_string(line) +
                   R"(,"goodsName":"Rice 5 kg bag","unit":"bag","nums":"2","price":"650.00",)"
                   R"("discount":"0","taxRate":"16","amount":"1300.00","batch":"B-2027-01"})";
    }
    scratch += "]}";
    return scratch;
}

// The rows of the first list under "records".
std::optional<std::size_t> countRecords(const Json& info) {
    if (!info.is_object() || !info.contains("records")) return std::nullopt;
    return info["records"].size();
}

class BigAnswerTest : public HttpTest {
protected:
    void SetUp() override {
        HttpTest::SetUp();
        logger = std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink});
        // the production chain: the request log sees every answer that gets through
        api = std::make_unique<ApiService>(
            server.baseUrl(),
            std::vector<std::shared_ptr<Interceptor>>{std::make_shared<DioLogInterceptor>(logger),
                                                      std::make_shared<Http403Interceptor>([] {})});
    }

    ApiResult<std::size_t> rowsOf(const std::string& path) {
        return await(api->post<std::size_t>(path).converter(&countRecords).execute());
    }

    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    std::shared_ptr<zq_logger_kit::AppLogger> logger;
    std::unique_ptr<ApiService> api;
};

TEST_F(BigAnswerTest, AListOf100000RowsIsRefusedWithItsOwnMessageWhileTheWindowTurns) {
    bodyFault("/list", envelope(pageOf(100000, &plainRecord)));
    LoopWatch watch;
    auto answer = rowsOf("/list");
    ASSERT_TRUE(answer.isLeft());
    EXPECT_EQ(answer.left().answerFault, AnswerFault::tooManyRows);
    EXPECT_EQ(answer.left().code, kDefaultErrorCode);
    EXPECT_EQ(answer.left().message, answerFaultMessage(AnswerFault::tooManyRows));
    EXPECT_NE(answer.left().message, kDefaultErrorMessage);
    EXPECT_LT(watch.longestGapMs(), kLoopStallBoundMs) << "ticks: " << watch.ticks();
}

TEST_F(BigAnswerTest, AListAtTheRowLimitIsReadAndOnePastItIsRefused) {
    const auto limit = static_cast<int>(zq_json_kit::kMaxJsonListRows);
    struct Case {
        const char* name;
        std::string info;
        std::optional<std::size_t> rows;  // none: refused as too long
    };
    const std::vector<Case> cases{
        {"at the limit", pageOf(limit, &smallRecord), std::size_t(limit)},
        {"one past the limit", pageOf(limit + 1, &smallRecord), std::nullopt},
        {"a bare list past the limit",
         [&] {
             std::string list = "[{}";
             for (int i = 0; i < limit; ++i) list += ",{}";
             return list + "]";
         }(),
         std::nullopt},
        {"numbers are rows too",
         R"({"records":[],"ids":[)" +
             [&] {
                 std::string ids;
                 for (int i = 0; i <= limit; ++i) ids += (i ? "," : "") + std::to_string(i);
                 return ids;
             }() +
             "]}",
         std::nullopt},
        {"brackets in a text are no rows", R"({"records":[],"note":")" + std::string(limit + 1, '{') + "\"}",
         std::size_t(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        bodyFault("/list", envelope(c.info));
        auto answer = rowsOf("/list");
        if (c.rows) {
            ASSERT_TRUE(answer.isRight()) << answer.left().toString();
            EXPECT_EQ(answer.right(), c.rows);
        } else {
            ASSERT_TRUE(answer.isLeft());
            EXPECT_EQ(answer.left().answerFault, AnswerFault::tooManyRows);
        }
    }
}

// Millions of short values under the byte limit: refused from their text before one is parsed
// (read, 60 MiB of numbers took +927 MB and short texts 2.2 GB).
TEST_F(BigAnswerTest, SixtyMiBOfScalarsAreRefusedUnread) {
    constexpr std::size_t kSixtyMiB = 60u * 1024 * 1024;
    auto listsOf = [&](const std::string& value) {
        // lists under the row limit each, so only the count of every value can refuse them
        std::string rows = value;
        for (std::size_t i = 1; i < 60000; ++i) rows += "," + value;
        std::string text = R"({"records":[],"parts":[)";
        while (text.size() < kSixtyMiB) text += (text.back() == '[' ? "[" : ",[") + rows + "]";
        return text + "]}";
    };
    for (const char* value : {"1", R"("ab")", "true"}) {
        SCOPED_TRACE(value);
        server.clearFaults();
        bodyFault("/list", envelope(listsOf(value)));
        auto answer = rowsOf("/list");
        ASSERT_TRUE(answer.isLeft());
        EXPECT_EQ(answer.left().answerFault, AnswerFault::tooBig);
        EXPECT_EQ(answer.left().message, answerFaultMessage(AnswerFault::tooBig));
    }
}

TEST_F(BigAnswerTest, ABigAnswerUnderTheLimitsIsParsedWhileTheWindowTurns) {
    // 3,000 rows of 20 lines each: 18 MB that take seconds to parse in this build
    bodyFault("/list", envelope(pageOf(3000, &recordWithLines)));
    LoopWatch watch;
    auto answer = rowsOf("/list");
    ASSERT_TRUE(answer.isRight()) << answer.left().toString();
    EXPECT_EQ(answer.right(), std::optional<std::size_t>(3000));
    EXPECT_LT(watch.longestGapMs(), kLoopStallBoundMs) << "ticks: " << watch.ticks();
    // nor does the request log write it out: its size stands in for it
    const bool sizeLogged = std::any_of(sink->records.begin(), sink->records.end(), [](const auto& record) {
        return record.message.contains(QStringLiteral(" bytes, not shown)"));
    });
    EXPECT_TRUE(sizeLogged);
}

TEST_F(BigAnswerTest, EachUnreadableAnswerSaysWhyInEveryExecution) {
    const std::string deep = envelope(std::string(300, '[') + std::string(300, ']'));
    // past the body limit by one list of plain text
    const std::string big =
        envelope("\"" + std::string(static_cast<std::size_t>(kMaxAnswerBytes), 'x') + "\"");
    struct Case {
        const char* name;
        const std::string* body;
        AnswerFault fault;
    };
    const Case cases[] = {
        {"nested too deep", &deep, AnswerFault::tooDeep},
        {"too big", &big, AnswerFault::tooBig},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        bodyFault("/answer", *c.body);
        for (int execution = 0; execution < 3; ++execution) {
            SCOPED_TRACE(execution);
            auto builder = api->get<Json>("/answer");
            auto answer = await(execution == 0   ? builder.execute()
                                : execution == 1 ? builder.executeRaw()
                                                 : builder.executeDataEnvelope());
            ASSERT_TRUE(answer.isLeft());
            EXPECT_EQ(answer.left().answerFault, c.fault);
            EXPECT_EQ(answer.left().code, kDefaultErrorCode);
            EXPECT_TRUE(answer.left().transport);
            EXPECT_EQ(answer.left().message, answerFaultMessage(c.fault));
        }
    }
    // a custom service shows the same texts
    ApiServiceCustom custom(server.baseUrl(), {});
    server.clearFaults();
    bodyFault("/answer", deep);
    auto answer = await(custom.get<Json>("/answer").execute());
    ASSERT_TRUE(answer.isLeft());
    EXPECT_EQ(answer.left().message, answerFaultMessage(AnswerFault::tooDeep));

    // in the user's language once the messages are loaded (English again afterwards, whose texts
    // are the ones above)
    const auto french = await(core_module::S::load(core_module::intl::Locale("fr")));
    auto localised = await(api->get<Json>("/answer").execute());
    ASSERT_TRUE(localised.isLeft());
    EXPECT_EQ(localised.left().message, french.http_answer_too_deep().toStdString());
    EXPECT_NE(localised.left().message, answerFaultMessage(AnswerFault::tooDeep));
    (void)await(core_module::S::load(core_module::intl::Locale("en")));
}

}  // namespace
}  // namespace zq_http_kit::testing
