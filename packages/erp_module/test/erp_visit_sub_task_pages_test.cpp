// The sub-task screens of a visit (store photos, goods display, feedback summary) and the notes page,
// opened through the program's router over tools/devserver.
#include "erp_module/src/entity/upload_img_temp.h"
#include "erp_module/src/visit/bloc/check_goods_display_cubit.h"
#include "erp_module/src/visit/bloc/upload_img_wrap_cubit.h"
#include "erp_module/src/visit/screen/additional_remark_page.h"
#include "erp_module/src/visit/screen/summary_of_feed_back_page.h"
#include "erp_module/src/visit/screen/visit_photo_pages.h"
#include "erp_module/src/visit/vo/visit_photo_paths.h"
#include "erp_module/src/visit/widget/upload_img_widget.h"
#include "erp_module/src/visit/widget/upload_img_wrap.h"
#include "erp_module/src/visit/widget/visit_note_box.h"
#include "erp_module/src/visit/widget/visit_submit_bar.h"
#include "erp_module/test/erp_visit_form_fixture.h"
#include "tests/support/test_paths.h"

#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/ui/red_star_text.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLabel>
#include <QTest>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// The request counter and the injected fault both match on this one path, so the feedback tests
// count and break the same call.
constexpr const char* kSummaryTypePath = "/api/salesman/jdeTask/getVisitSummaryType";
// A server picture whose name has many dashes, and a device photo of the upload folder.
constexpr const char* kServerPhoto = "https://img.example.test/visit/30460/storefront.jpg";
constexpr const char* kDevicePhoto = "-watermark-1734681600123.png";

// Builds the sub-task a page is opened with. Leaving saved out means nothing was ever saved, which
// differs from a saved value whose img is empty; the feedback cases use both.
JdeVisitSubTaskVO pagesSubTask(int64_t id, int64_t kind, std::optional<std::string> saved = std::nullopt) {
    JdeVisitSubTaskVO subTask;
    subTask.id = id;
    subTask.subRuleType = kind;
    subTask.subRuleName = "Store photos";
    subTask.subTaskValue = std::move(saved);
    return subTask;
}

// Writes the stored value as JSON text. The type is "1" for each page, even goods display and
// feedback, so a page that sends "2" or "4" took its kind from itself and not from the saved
// value. Content and summary are left out of the object when not given, not written as null.
std::string pagesSaved(const std::string& img, std::optional<std::string> content = std::nullopt,
                       std::optional<int64_t> summary = std::nullopt) {
    nlohmann::ordered_json saved = {{"type", "1"}, {"img", img}};
    if (content) saved["content"] = *content;
    if (summary) saved["summarySelectType"] = *summary;
    return saved.dump();
}

// The saved value inside a sub-task save body.
nlohmann::ordered_json pagesSentValue(const std::string& body) {
    // The body is JSON whose subTaskValue is a string that again holds JSON, hence two parses. The
    // ordered type keeps the keys as they were sent, which the exact text comparison of the
    // feedback save relies on.
    return nlohmann::ordered_json::parse(
        nlohmann::ordered_json::parse(body)["subTaskValue"].get<std::string>());
}

// Turns the tiles into plain numbers so a whole grid compares in one line: 2 is a server picture,
// 1 a device photo and 0 the add tile. A grid of one server and one device photo that can still
// grow reads {2, 1, 0}.
std::vector<int> pagesTileTypes(const UploadImgWrap* grid) {
    std::vector<int> types;
    for (const auto& tile : grid->cubit()->state().tiles) types.push_back(int(tile.type));
    return types;
}

// Sends real key presses, so the field's own typing rules apply, unlike a direct setPlainText.
void pagesType(VisitNoteBox* box, const QString& text) {
    box->field()->setFocus();
    QTest::keyClicks(box->field(), text);
}

// Submit, taps of a test being closer together than any person's.
template <class Page>
void pagesSubmit(Page* page) {
    // The throttle is switched off before each tap because some tests submit the same page again
    // right after a refusal, and a throttled second tap would not count. The page must have a
    // submit bar: a finished visit has none, and this would dereference null.
    page->submitBar()->button()->setThrottle(false);
    page->submitBar()->button()->tap();
}

// Opens each page through its route and offers the waits the tests share. An arriveStatus of 0
// gives an editable page and 1 a finished, read-only one. The tests check the returned page for
// null before using it, and leave a page before they open the next.
class VisitSubTaskPagesTest : public ErpVisitFormTest {
protected:
    TakePhotoOfStore* openStorePhotos(JdeVisitSubTaskVO subTask, int64_t arriveStatus = 0) {
        TakePhotoOfStoreArgs args;
        args.arriveStatus = arriveStatus;
        args.buyerName = QStringLiteral("Upendo Mini Mart");
        args.nowSubTask = std::move(subTask);
        return open<TakePhotoOfStore>(takePhotoOfStoreRoute(std::move(args)));
    }
    CheckGoodsDisplay* openGoodsDisplay(JdeVisitSubTaskVO subTask, int64_t arriveStatus = 0) {
        CheckGoodsDisplayArgs args;
        args.arriveStatus = arriveStatus;
        args.buyerName = QStringLiteral("Upendo Mini Mart");
        args.nowSubTask = std::move(subTask);
        return open<CheckGoodsDisplay>(checkGoodsDisplayRoute(std::move(args)));
    }
    SummaryOfFeedBack* openFeedback(JdeVisitSubTaskVO subTask, int64_t arriveStatus = 0) {
        SummaryOfFeedBackArgs args;
        args.arriveStatus = arriveStatus;
        args.buyerName = QStringLiteral("Upendo Mini Mart");
        args.nowSubTask = std::move(subTask);
        return open<SummaryOfFeedBack>(summaryOfFeedBackRoute(std::move(args)));
    }
    // Each comparison yields 0 or 1, so the sum is the number of requests to that path since the
    // list was last cleared.
    std::size_t summaryTypeRequests() const {
        std::size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == kSummaryTypePath;
        return count;
    }
    // Reads the rows afresh on each call, in screen order. A row without the property would read
    // as false, since an invalid QVariant converts to false.
    std::vector<bool> selection(SummaryOfFeedBack* page) const {
        std::vector<bool> selected;
        for (auto* row : page->typeRows()) selected.push_back(row->property("selected").toBool());
        return selected;
    }
    // A page counts as closed once the base page is showing again. This holds for a pop by the
    // test as well as for a page that closes itself after a save.
    bool waitClosed() {
        return spinUntil([&] { return onBasePage(); });
    }
    // Looks at the latest toast only, so successive waits in one test need different texts; a
    // repeated text would match at once.
    bool waitToast(const QString& text) {
        return spinUntil([&] { return toasts.lastText == text; });
    }
};

}  // namespace

TEST(VisitSubTaskRoutes, TheArgumentsPrintTheirClassAndFieldsInOrder) {
    // This test has no fixture, so it registers the JSON converters itself before a sub-task is
    // turned into text.
    data_module::initDataJsonConvert();
    initErpJsonConvert();
    JdeVisitSubTaskVO subTask;
    subTask.id = 7351;
    subTask.subRuleType = 1;
    // Only the start of the text is pinned here; the whole of it is then reused inside the
    // expected strings below, so new sub-task fields need no change there.
    const QString subTaskText = visitSubTaskText(subTask);
    EXPECT_TRUE(subTaskText.startsWith(QStringLiteral("{\"id\":7351,\"subRuleType\":1")));
    TakePhotoOfStoreArgs photos;
    photos.arriveStatus = 1;
    photos.buyerName = QStringLiteral("Upendo Mini Mart");
    photos.nowSubTask = subTask;
    EXPECT_EQ(photos.toString(),
              "TakePhotoOfStoreArgs{key: null, arriveStatus: 1, buyerName: Upendo Mini Mart, "
              "nowSubTask: " +
                  subTaskText + "}");
    // Covers the other side of two fields: a key that is set prints as it is, and an arriveStatus
    // left alone prints its default 0.
    CheckGoodsDisplayArgs display;
    display.key = QStringLiteral("k");
    display.buyerName = QStringLiteral("Upendo Mini Mart");
    display.nowSubTask = subTask;
    EXPECT_EQ(display.toString(),
              "CheckGoodsDisplayArgs{key: k, arriveStatus: 0, buyerName: Upendo Mini Mart, "
              "nowSubTask: " +
                  subTaskText + "}");
    // Here nowSubTask is printed before buyerName, the reverse of the other two argument classes,
    // so the expected texts can't share one pattern.
    SummaryOfFeedBackArgs feedback;
    feedback.nowSubTask = subTask;
    feedback.buyerName = QStringLiteral("Upendo Mini Mart");
    EXPECT_EQ(feedback.toString(), "SummaryOfFeedBackArgs{key: null, arriveStatus: 0, nowSubTask: " +
                                       subTaskText + ", buyerName: Upendo Mini Mart}");
    // jumpType is left alone and prints as 1, the same number the notes test later gets in its
    // callback.
    AdditionalRemarkRouteArgs notes;
    notes.mainTaskId = QStringLiteral("7300");
    notes.distanceString = QStringLiteral("Too far");
    notes.location = QStringLiteral("Ngong Road");
    EXPECT_EQ(notes.toString(),
              "AdditionalRemarkRouteArgs{key: null, jumpType: 1, mainTaskId: 7300, "
              "distanceString: Too far, location: Ngong Road, onConfirm: null}");
    // A callback has no readable value, so toString only tells whether one is set: null before
    // this line, Closure after it.
    notes.onConfirm = [](const QString&, int64_t) {};
    EXPECT_TRUE(notes.toString().endsWith(QStringLiteral("onConfirm: Closure}")));
    EXPECT_EQ(additionalRemarkRoute(notes).routeName(), "AdditionalRemarkRoute");
}

// Round trip of a saved value: the comma-joined img is split into tiles, and submitting joins them
// again in the same order, with the add tile left out.
TEST_F(VisitSubTaskPagesTest, StorePhotosRestoreTheSavedPhotosAndSendThemInGridOrder) {
    auto* page =
        openStorePhotos(pagesSubTask(7351, 1, pagesSaved(std::string(kServerPhoto) + "," + kDevicePhoto)));
    ASSERT_NE(page, nullptr);
    // the dashed server name stays a server picture; the add tile follows
    EXPECT_EQ(pagesTileTypes(page->grid()), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(page->grid()->cubit()->state().tiles[0].imageURL, kServerPhoto);
    EXPECT_EQ(page->grid()->photoPaths(), std::string(kServerPhoto) + "," + kDevicePhoto);
    ASSERT_NE(page->submitBar(), nullptr);
    EXPECT_EQ(page->submitBar()->button()->accessibleName(), "Submit");

    // From here the test reads only the server's records and the refresh counter, because a
    // successful save closes the page.
    pagesSubmit(page);
    ASSERT_TRUE(waitClosed());
    ASSERT_EQ(saves().size(), 1u);
    const auto value = pagesSentValue(saves()[0]);
    EXPECT_EQ(value["type"], "1");
    EXPECT_EQ(value["img"], std::string(kServerPhoto) + "," + kDevicePhoto);
    EXPECT_EQ(value["subTaskId"], 7351);
    ASSERT_TRUE(spinUntil([&] { return refreshed >= 1; }));  // the bus delivers after the page closes
    // Waiting for at least one and then asking for exactly one also catches a second refresh that
    // has already arrived.
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(server.visitTasks().completed(7351));
}

// Takes the two ways a submit can fail: stopped on the page because there are no photos, and sent
// but refused by the server. In both the page stays open.
TEST_F(VisitSubTaskPagesTest, SubmitsWithoutPhotosOrRefusedKeepTheScreenAsItWas) {
    auto* empty = openStorePhotos(pagesSubTask(7351, 1));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(pagesTileTypes(empty->grid()), (std::vector<int>{0}));
    pagesSubmit(empty);
    ASSERT_TRUE(waitToast(QStringLiteral("Please upload images")));
    // The missing photo is noticed before anything is sent, so the server has no save at all.
    EXPECT_TRUE(saves().empty());
    router->pop();
    ASSERT_TRUE(waitClosed());

    // The refusal stays in force until it is cleared with nullopt further down.
    server.visitTasks().refuseWith("Visit already closed");
    auto* display = openGoodsDisplay(pagesSubTask(7352, 2, pagesSaved(kDevicePhoto, "Front shelf full")));
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->remarkBox(), nullptr);
    EXPECT_EQ(display->remarkBox()->text(), "Front shelf full");
    // The typed text lands after the restored remark, which gives "Front shelf full, two facings".
    pagesType(display->remarkBox(), QStringLiteral(", two facings"));
    pagesSubmit(display);
    ASSERT_TRUE(waitToast(QStringLiteral("Visit already closed")));
    // A refused save still reaches the server and is recorded, so its contents can be checked.
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(pagesSentValue(saves()[0])["content"], "Front shelf full, two facings");
    // The restored value carried type "1"; the page sends its own kind.
    EXPECT_EQ(pagesSentValue(saves()[0])["type"], "2");
    // After the refusal the same page is still current, with its typed remark and photo kept, and
    // no refresh has been announced.
    EXPECT_EQ(view->currentPage(), display);
    EXPECT_EQ(display->remarkBox()->text(), "Front shelf full, two facings");
    EXPECT_EQ(display->grid()->photoPaths(), kDevicePhoto);
    EXPECT_EQ(refreshed, 0);

    // With the refusal lifted, the same page is submitted again without any new input, which shows
    // that its state was still complete.
    server.visitTasks().refuseWith(std::nullopt);
    pagesSubmit(display);
    ASSERT_TRUE(waitClosed());
    ASSERT_TRUE(spinUntil([&] { return refreshed >= 1; }));  // the bus delivers after the page closes
    EXPECT_EQ(refreshed, 1);
}

// With arriveStatus 1 the pages lose what edits them: no add tile, no submit bar, and a remark
// field that can only be read.
TEST_F(VisitSubTaskPagesTest, AFinishedVisitShowsWhatWasSavedReadOnly) {
    auto* withRemark =
        openGoodsDisplay(pagesSubTask(7352, 2, pagesSaved(kServerPhoto, "Front shelf full")), 1);
    ASSERT_NE(withRemark, nullptr);
    EXPECT_EQ(pagesTileTypes(withRemark->grid()), (std::vector<int>{2}));  // no add tile
    EXPECT_EQ(withRemark->submitBar(), nullptr);
    ASSERT_NE(withRemark->remarkBox(), nullptr);
    EXPECT_TRUE(withRemark->remarkBox()->field()->isReadOnly());
    EXPECT_EQ(withRemark->remarkBox()->text(), "Front shelf full");
    router->pop();
    ASSERT_TRUE(waitClosed());

    // A finished visit without saved content gets no remark box, where an editable page would show
    // an empty one.
    auto* withoutRemark = openGoodsDisplay(pagesSubTask(7352, 2, pagesSaved(kServerPhoto)), 1);
    ASSERT_NE(withoutRemark, nullptr);
    EXPECT_EQ(withoutRemark->remarkBox(), nullptr);
    // A null box alone would not prove that its heading is gone too, so the labels are searched
    // for it.
    for (auto* label : withoutRemark->findChildren<core_module::TextView*>())
        EXPECT_NE(label->text(), "Remark");
    router->pop();
    ASSERT_TRUE(waitClosed());

    auto* photos = openStorePhotos(pagesSubTask(7351, 1, pagesSaved(kServerPhoto)), 1);
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(photos->submitBar(), nullptr);
    EXPECT_EQ(pagesTileTypes(photos->grid()), (std::vector<int>{2}));
}

// Saved values the page can't use must neither stop it from opening nor put a foreign file in the
// grid.
TEST_F(VisitSubTaskPagesTest, ASavedValueThatIsNoJsonOrNamesAFileOutsideTheUploadFolderRestoresNoPhoto) {
    struct Case {
        const char* name;
        std::string saved;
        std::vector<int> tiles;
    };
    // The first value is a good photo name but no JSON, and the second is JSON but no object, so
    // neither yields a photo. In the third, img is split at the comma: the name that climbs out of
    // the folder is dropped and the device photo after it stays, giving {1, 0}. The absolute path
    // in the last is dropped as well.
    const Case cases[] = {
        {"not JSON", "-watermark-1734681600123.png", {0}},
        {"a JSON list", "[1,2]", {0}},
        {"a path out of the folder",
         pagesSaved(std::string("../../etc/passwd-a-b-c-d-e,") + kDevicePhoto),
         {1, 0}},
        {"a folder path", pagesSaved("/home/user/photo-a-b.png"), {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = openGoodsDisplay(pagesSubTask(7352, 2, c.saved));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(pagesTileTypes(page->grid()), c.tiles);
        // The editable page always has its remark box here, and without saved content the box
        // starts empty.
        EXPECT_EQ(page->remarkBox()->text(), "");
        router->pop();
        ASSERT_TRUE(waitClosed());
    }
}

// The types come from the server after the page opens, so the saved choice can only be applied
// when the rows are built.
TEST_F(VisitSubTaskPagesTest, TheFeedbackPreselectsTheSavedTypeOnceTheTypesArrive) {
    struct Case {
        const char* name;
        std::optional<std::string> saved;
        std::vector<bool> selected;
    };
    // The three types have the keys 1, 2 and 3 in row order, so a saved 3 marks the third row. A
    // saved 0 matches no key and leaves all rows unselected, just like a missing one.
    const Case cases[] = {
        {"saved type 3", pagesSaved("", "Asked for prices", 3), {false, false, true}},
        {"saved type 0", pagesSaved("", "", 0), {false, false, false}},
        {"no saved type", pagesSaved(""), {false, false, false}},
        {"nothing saved", std::nullopt, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the requests of earlier cases, so the count below belongs to this page alone.
        server.clearRequests();
        auto* page = openFeedback(pagesSubTask(7354, 4, c.saved));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(spinUntil([&] { return page->typeRows().size() == 3; }));
        EXPECT_EQ(selection(page), c.selected);
        EXPECT_EQ(page->typeRows()[0]->accessibleName(), "Order placed");
        // Opening the page loads the types once; applying the saved choice asks for nothing more.
        EXPECT_EQ(summaryTypeRequests(), 1u);
        router->pop();
        ASSERT_TRUE(waitClosed());
    }
}

// Walks through the whole feedback: refused without a type, then text, then changing the type,
// then the save.
TEST_F(VisitSubTaskPagesTest, OneFeedbackTypeIsSelectedAfterEachTapAndTheSaveCarriesItsKey) {
    auto* page = openFeedback(pagesSubTask(7354, 4));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->typeRows().size() == 3; }));
    // the feedback field is the last text box; the grid has no star and keeps its counter
    EXPECT_EQ(page->grid()->findChild<RedStarText*>()->plainText(), "Photos");
    ASSERT_NE(page->grid()->counter(), nullptr);
    EXPECT_EQ(page->grid()->counter()->text(), "0/6");
    // The type is required even though neither photos nor feedback text have been entered; nothing
    // is sent.
    pagesSubmit(page);
    ASSERT_TRUE(waitToast(QStringLiteral("Please select summary type")));
    EXPECT_TRUE(saves().empty());

    // The text is typed before the taps so that the check after the loop can show that changing
    // the type does not lose it.
    pagesType(page->feedbackBox(), QStringLiteral("Wants the new price list"));
    // Going 1, 2, 1 makes the selection move down and back up, so a row that kept its mark would
    // show as a second selected one.
    for (const std::size_t row : {std::size_t(1), std::size_t(2), std::size_t(1)}) {
        page->typeRows()[row]->tap();
        // The rows are fetched again after the tap instead of keeping the old pointers, and their
        // number is checked first so that indexing by row stays in range.
        ASSERT_TRUE(spinUntil([&] { return page->typeRows().size() == 3 && selection(page)[row]; }));
        int selected = 0;
        for (const bool one : selection(page)) selected += one;
        EXPECT_EQ(selected, 1);
        EXPECT_EQ(page->typeRows()[row]->accessibleDescription(), "selected");
    }
    EXPECT_EQ(page->feedbackBox()->text(), "Wants the new price list");
    // Lets pending events settle so that the picture shows the final state. Only the writing of
    // the file is checked, not its contents.
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_visit_feedback.png").string())));
    pagesSubmit(page);
    ASSERT_TRUE(waitClosed());
    ASSERT_EQ(saves().size(), 1u);
    const auto value = pagesSentValue(saves()[0]);
    // The full text pins the key order and the fields written as null. Row index 1 was tapped last
    // and has the key 2, so summarySelectType is 2; with no photos, img is an empty text and not
    // null.
    EXPECT_EQ(value.dump(), R"({"type":"4","img":"","content":"Wants the new price list","subTaskId":7354,)"
                            R"("summarySelectType":2,"buyerInfo":null,"img2":null})");
    ASSERT_TRUE(spinUntil([&] { return refreshed >= 1; }));  // the bus delivers after the page closes
    EXPECT_EQ(refreshed, 1);
}

TEST_F(VisitSubTaskPagesTest, AFailedTypeLoadToastsAndLeavesTheFeedbackUnableToSave) {
    // The fault is set before the page opens because opening starts the load. It applies to one
    // request.
    server.addFault({.path = kSummaryTypePath,
                     .body = R"({"code":"500","message":"Types unavailable","info":null})",
                     .times = 1});
    // The page is given a saved type 2, yet without rows nothing can be selected, so the saved
    // number alone is not enough to submit.
    auto* page = openFeedback(pagesSubTask(7354, 4, pagesSaved("", "", 2)));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitToast(QStringLiteral("Types unavailable")));
    EXPECT_TRUE(page->typeRows().empty());
    pagesSubmit(page);
    ASSERT_TRUE(waitToast(QStringLiteral("Please select summary type")));
    EXPECT_TRUE(saves().empty());
}

// On a finished visit an empty content or img counts as absent, so their widgets are not created
// at all and the accessors return null.
TEST_F(VisitSubTaskPagesTest, AFinishedFeedbackWithoutContentOrPhotosShowsOnlyTheTypes) {
    auto* page = openFeedback(pagesSubTask(7354, 4, pagesSaved("", "", 1)), 1);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(spinUntil([&] { return page->typeRows().size() == 3; }));
    EXPECT_EQ(selection(page), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(page->feedbackBox(), nullptr);
    EXPECT_EQ(page->grid(), nullptr);
    EXPECT_EQ(page->submitBar(), nullptr);
}

// The grids are built directly, without a page or the router, because only their own labels and
// tiles matter.
TEST_F(VisitSubTaskPagesTest, ThePhotoGridShowsItsStarAndCounterAsAsked) {
    std::vector<UploadImgTemp> three;
    // The same picture is added three times and each copy keeps its own tile and counts, giving
    // 3/6.
    for (int i = 0; i < 3; ++i) three.push_back(imageFromPath(kServerPhoto));
    UploadImgWrap starred({"Upendo Mini Mart", "Store photos"}, false, three);
    EXPECT_EQ(starred.findChild<RedStarText*>()->plainText(), "Photos* ");
    ASSERT_NE(starred.counter(), nullptr);
    EXPECT_EQ(starred.counter()->text(), "3/6");
    EXPECT_EQ(pagesTileTypes(&starred), (std::vector<int>{2, 2, 2, 0}));
    // Six photos reach the limit the counter shows. With the two extra arguments false and 1, both
    // the star and the counter are gone.
    std::vector<UploadImgTemp> six(6, imageFromPath(kServerPhoto));
    UploadImgWrap full({"Upendo Mini Mart", "Store photos"}, false, six, false, 1);
    EXPECT_EQ(full.counter(), nullptr);
    EXPECT_EQ(full.findChild<RedStarText*>()->plainText(), "Photos");
    EXPECT_EQ(full.cubit()->state().tiles.size(), 6u);  // full: no add tile
}

TEST_F(VisitSubTaskPagesTest, TheNotesAreRefusedEmptyOrOverTheLimitAndPassUnchanged) {
    // The callback holds this list by reference, so it is declared before the pages that use it
    // and collects the results of both.
    std::vector<std::pair<QString, int64_t>> confirmed;
    const auto openNotes = [&] {
        AdditionalRemarkRouteArgs args;
        args.mainTaskId = QStringLiteral("7300");
        args.distanceString = QStringLiteral("You are 1.2 km away from the customer");
        args.onConfirm = [&](const QString& notes, int64_t jumpType) {
            confirmed.emplace_back(notes, jumpType);
        };
        return open<AdditionalRemarkPage>(additionalRemarkRoute(std::move(args)));
    };
    auto* page = openNotes();
    ASSERT_NE(page, nullptr);
    // No location was passed, so the page shows a placeholder instead of an empty line.
    EXPECT_EQ(page->findChild<core_module::TextView*>(QStringLiteral("additionalRemarkLocation"))->text(),
              "--");
    pagesSubmit(page);
    ASSERT_TRUE(waitToast(QStringLiteral("Additional notes cannot be empty")));
    // Setting the text directly gets past the limit on typing, so 301 characters reach the submit
    // check, which has to refuse them itself.
    page->noteBox()->field()->setPlainText(QString(301, QLatin1Char('a')));
    pagesSubmit(page);
    ASSERT_TRUE(waitToast(QStringLiteral("The additional notes cannot exceed 300 characters.")));
    EXPECT_EQ(page->noteBox()->text().size(), 301);  // refused, never cut
    EXPECT_TRUE(confirmed.empty());
    // typing stops at the limit
    page->noteBox()->field()->setPlainText(QString(299, QLatin1Char('a')));
    // setPlainText leaves the cursor at the start, so it is moved to the end before typing. With
    // 299 characters present, b makes 300 and c and d are ignored.
    page->noteBox()->field()->moveCursor(QTextCursor::End);
    pagesType(page->noteBox(), QStringLiteral("bcd"));
    EXPECT_EQ(page->noteBox()->text(), QString(299, QLatin1Char('a')) + QLatin1Char('b'));
    pagesSubmit(page);
    ASSERT_TRUE(waitClosed());
    ASSERT_EQ(confirmed.size(), 1u);
    // Exactly 300 characters are accepted, so the limit is inclusive, and the callback gets the
    // default jumpType 1.
    EXPECT_EQ(confirmed[0].first.size(), 300);
    EXPECT_EQ(confirmed[0].second, 1);

    // Three spaces are not empty to the page: they pass the check and reach the callback
    // untrimmed.
    auto* blanks = openNotes();
    ASSERT_NE(blanks, nullptr);
    pagesType(blanks->noteBox(), QStringLiteral("   "));
    pagesSubmit(blanks);
    ASSERT_TRUE(waitClosed());
    ASSERT_EQ(confirmed.size(), 2u);
    EXPECT_EQ(confirmed[1].first, "   ");
}

}  // namespace erp_module::test
