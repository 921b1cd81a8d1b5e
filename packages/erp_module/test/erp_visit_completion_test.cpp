// Completing a visit's sub-tasks: the save bodies of every kind, and the submits against
// tools/devserver (its sub-task save stand-in).
#include "erp_module/src/entity/sub_task_save_temp.h"
#include "erp_module/src/visit/bloc/visit_sub_task_completion.h"
#include "erp_module/test/erp_visit_form_fixture.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

std::string visitCompletionText(const SaveSubTaskReq& request) {
    return request.toJson().dump();
}

class ErpVisitCompletionTest : public ErpVisitFormTest {
protected:
    // A plain screen over the base page, standing for a sub-task's screen.
    QPointer<QWidget> openScreen() {
        (void)navigator->push(core_module::PageRouteInfo(QString::fromLatin1(kVisitFormSubTaskScreen)));
        spinUntil([&] { return view->currentPage() && !onBasePage(); });
        return view->currentPage();
    }
};

}  // namespace

TEST(ErpVisitCompletionBodies, EveryKindWritesEveryKeyInOrderWithNulls) {
    data_module::initDataJsonConvert();
    initErpJsonConvert();
    const List<std::string> photos = {"-watermark-1734681600123.png", "https://img.example.test/v/2.jpg"};
    struct Case {
        const char* name;
        SaveSubTaskReq request;
        const char* body;
    };
    const char* const value1 =
        R"({"type":"1","img":"-watermark-1734681600123.png,https://img.example.test/v/2.jpg","content":null,)"
        R"("subTaskId":7351,"summarySelectType":null,"buyerInfo":null,"img2":null})";
    const Case cases[] = {
        {"store photos", subTaskCompletion(7351, SubTaskSaveTemp::storePhotos(photos, 7351)), value1},
        {"goods display with a note",
         subTaskCompletion(7352, SubTaskSaveTemp::goodsDisplay({photos[0]}, "Front shelf full", 7352)),
         R"({"type":"2","img":"-watermark-1734681600123.png","content":"Front shelf full","subTaskId":7352,)"
         R"("summarySelectType":null,"buyerInfo":null,"img2":null})"},
        {"goods display with an empty note",
         subTaskCompletion(7352, SubTaskSaveTemp::goodsDisplay({photos[0]}, "", 7352)),
         R"({"type":"2","img":"-watermark-1734681600123.png","content":"","subTaskId":7352,)"
         R"("summarySelectType":null,"buyerInfo":null,"img2":null})"},
        {"feedback summary",
         subTaskCompletion(7354, SubTaskSaveTemp::feedbackSummary({}, "New price list", 2, 7354)),
         R"({"type":"4","img":"","content":"New price list","subTaskId":7354,"summarySelectType":2,)"
         R"("buyerInfo":null,"img2":null})"},
        {"customer address", subTaskCompletion(7355, SubTaskSaveTemp::customerUpdate(7355, std::nullopt)),
         R"({"type":"5","img":"","content":null,"subTaskId":7355,"summarySelectType":null,"buyerInfo":null,)"
         R"("img2":null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sent = nlohmann::ordered_json::parse(visitCompletionText(c.request));
        ASSERT_EQ(sent.size(), 5u);
        EXPECT_EQ(sent.begin().key(), "id");
        EXPECT_EQ(sent["isComplete"], 1);
        EXPECT_TRUE(sent["qrcode"].is_null());
        EXPECT_TRUE(sent["buyerId"].is_null());
        // the value is JSON text inside the body, every key of it in order
        EXPECT_EQ(sent["subTaskValue"].get<std::string>(), c.body);
        EXPECT_EQ(sent.dump(), nlohmann::ordered_json({{"id", sent["id"]},
                                                       {"subTaskValue", c.body},
                                                       {"isComplete", 1},
                                                       {"qrcode", nullptr},
                                                       {"buyerId", nullptr}})
                                   .dump());
    }
    EXPECT_EQ(visitCompletionText(customFormCompletion(7350, "[]", "30460")),
              R"({"id":7350,"subTaskValue":"[]","isComplete":1,"qrcode":"","buyerId":30460})");
    EXPECT_EQ(visitCompletionText(customFormCompletion(7350, "[]", "shop")),
              R"({"id":7350,"subTaskValue":"[]","isComplete":1,"qrcode":"","buyerId":null})");
}

TEST(ErpVisitCompletionBodies, TheFormsCustomerIdIsReadAsAWholeNumber) {
    struct Case {
        const char* text;
        std::optional<int64_t> id;
    };
    const Case cases[] = {
        {"30460", 30460},
        {"30460.9", 30460},  // a decimal is cut
        {"-12.7", -12},
        {" 42 ", 42},
        {"+7", 7},
        {".5", 0},
        {"", std::nullopt},
        {"shop", std::nullopt},
        {"12abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e3", std::nullopt},
        {"99999999999999999999", std::nullopt},  // past the range
        {"-", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(customFormBuyerId(c.text), c.id);
    }
}

TEST_F(ErpVisitCompletionTest, AStorePhotoSubmitSendsItsPhotosTellsTheVisitAndCloses) {
    const auto screen = openScreen();
    ASSERT_TRUE(screen);
    const bool saved = pavu_test::await(
        submitStorePhotos(7351, {"-watermark-1.png", "https://img.example.test/v/2.jpg"}, screen));
    EXPECT_TRUE(saved);
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(
        saves()[0],
        R"({"id":7351,"subTaskValue":"{\"type\":\"1\",\"img\":\"-watermark-1.png,https://img.example.test/v/2.jpg\",)"
        R"(\"content\":null,\"subTaskId\":7351,\"summarySelectType\":null,\"buyerInfo\":null,\"img2\":null}",)"
        R"("isComplete":1,"qrcode":null,"buyerId":null})");
    EXPECT_TRUE(server.visitTasks().completed(7351));
    EXPECT_TRUE(spinUntil([&] { return refreshed == 1 && onBasePage(); }));
    EXPECT_EQ(toasts.shown, 0);
}

TEST_F(ErpVisitCompletionTest, AGoodsDisplaySubmitSendsItsNoteOrNullWithoutANoteField) {
    struct Case {
        const char* name;
        std::optional<std::string> note;
        const char* content;
    };
    const Case cases[] = {{"a note", "Front shelf full", "\"Front shelf full\""},
                          {"an empty note", "", "\"\""},
                          {"no note field", std::nullopt, "null"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = saves().size();
        const auto screen = openScreen();
        EXPECT_TRUE(pavu_test::await(submitGoodsDisplay(7352, {"-watermark-2.png"}, c.note, screen)));
        ASSERT_EQ(saves().size(), before + 1);
        const auto body = nlohmann::ordered_json::parse(saves().back());
        const auto value = nlohmann::ordered_json::parse(body["subTaskValue"].get<std::string>());
        EXPECT_EQ(value["type"], "2");
        EXPECT_EQ(value["content"].dump(), c.content);
        EXPECT_TRUE(spinUntil([&] { return onBasePage(); }));
    }
    EXPECT_TRUE(spinUntil([&] { return refreshed == 3; }));
}

TEST_F(ErpVisitCompletionTest, WithoutPhotosNothingIsSentAndTheScreenStays) {
    const auto screen = openScreen();
    EXPECT_FALSE(pavu_test::await(submitStorePhotos(7351, {}, screen)));
    EXPECT_EQ(toasts.lastText, QStringLiteral("Please upload images"));
    toasts.lastText.clear();
    EXPECT_FALSE(pavu_test::await(submitGoodsDisplay(7352, {}, "Front shelf", screen)));
    EXPECT_EQ(toasts.lastText, QStringLiteral("Please upload images"));
    // a later save is the only one the server heard
    EXPECT_TRUE(pavu_test::await(submitStorePhotos(7351, {"-watermark-1.png"}, QPointer<QWidget>())));
    EXPECT_EQ(saves().size(), 1u);
    EXPECT_TRUE(screen);
    EXPECT_EQ(view->currentPage(), screen.data());
    EXPECT_TRUE(spinUntil([&] { return refreshed >= 1; }));
    EXPECT_EQ(refreshed, 1);  // the later save's
}

TEST_F(ErpVisitCompletionTest, ARefusalToastsItsMessageFiresNothingAndKeepsTheScreen) {
    server.visitTasks().refuseWith("The visit task has ended");
    const auto screen = openScreen();
    EXPECT_FALSE(pavu_test::await(submitStorePhotos(7351, {"-watermark-1.png"}, screen)));
    EXPECT_EQ(toasts.lastText, QStringLiteral("The visit task has ended"));
    EXPECT_FALSE(pavu_test::await(submitCustomForm("[]", 7350, "30460", screen)));
    EXPECT_EQ(saves().size(), 2u);
    EXPECT_FALSE(server.visitTasks().completed(7351));
    EXPECT_FALSE(server.visitTasks().completed(7350));
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(view->currentPage(), screen.data());

    server.visitTasks().refuseWith(std::nullopt);
    EXPECT_TRUE(pavu_test::await(submitCustomForm("[]", 7350, "30460", screen)));
    EXPECT_EQ(toasts.lastText, QStringLiteral("Submit"));
    EXPECT_TRUE(server.visitTasks().completed(7350));
    // the refusals' announcements would have come first
    EXPECT_TRUE(spinUntil([&] { return refreshed >= 1 && onBasePage(); }));
    EXPECT_EQ(refreshed, 1);
}

}  // namespace erp_module::test
