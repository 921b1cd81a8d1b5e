// The order assistant against tools/devserver: the text and photo recognitions, the reduction of
// a result, the hand-over, the cancelled photo recognition, and the page around them.
#include "erp_api_fixture.h"

#include "erp_module/src/order_assistant/api/order_assistant_api.h"
#include "erp_module/src/order_assistant/bloc/order_assistant_photo_picker.h"
#include "erp_module/src/order_assistant/bloc/rariz_uzive_bloc.h"
#include "erp_module/src/order_assistant/screen/rariz_uzive_page.h"
#include "erp_module/src/order_assistant/screen/rariz_uzive_route.h"
#include "erp_module/src/router/erp_router_binding.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <filesystem>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// requestsTo compares these with the recorded path for equality, so a path with one character off
// counts no requests instead of failing loudly. kPhotoPath also picks the request that the server
// holds back in the photo test.
constexpr const char* kTextPath = "/api/ai/ai-agent/get-order-info-from-text";
constexpr const char* kPhotoPath = "/api/business/picOrder/picOrderGoodList";

// Uploads by name: a file whose name holds "broken" fails, the others get an address that names them.
class NamedUploads : public core_module::AbsUploadFile {
public:
    // The bytes are ignored and only the name decides: "chat.png" gives an address ending in
    // "/uploads/chat.png", while "broken.png" gives no address. The tests tell by that ending
    // which photo the state holds.
    QCoro::Task<std::optional<QString>> upload(QString fileName, QByteArray) override {
        if (fileName.contains(QStringLiteral("broken"))) co_return std::nullopt;
        co_return QStringLiteral("http://127.0.0.1/uploads/") + fileName;
    }
};

// Sees the time-outs every request goes out with.
class TimeoutsSeen : public zq_http_kit::Interceptor {
public:
    // Each pair holds the send time-out first and the receive time-out second, in the order the
    // requests went out.
    std::vector<std::pair<zq_http_kit::Duration, zq_http_kit::Duration>> seen;
    QCoro::Task<zq_http_kit::RequestOutcome> onRequest(zq_http_kit::RequestOptions options) override {
        // The values are read from the options as they reach the interceptor, and the options are
        // passed on unchanged, so watching does not alter the request.
        seen.emplace_back(options.sendTimeout, options.receiveTimeout);
        co_return options;
    }
};

// Fixture whose callbacks write into its own fields: the bloc reports through confirms, handed and
// order, and the picker reads nextPhoto. These callbacks capture this, so a bloc or page made from
// options() must be gone before the fixture is.
class OrderAssistantTest : public ErpApiTest {
protected:
    void SetUp() override {
        ErpApiTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Neither options() nor the parameter carries an ApiService, so the client for the test
        // server is offered through the container.
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        window.resize(390, 760);
        // A layout constructed with a widget installs itself on it and belongs to it. The page
        // tests add their page through window.layout(), which would be null without this line.
        new QVBoxLayout(&window);
        window.show();
    }
    // Undoes SetUp in reverse: the overlay and the registration go before the base class takes
    // down what they rest on, and the next test can register its own service.
    void TearDown() override {
        core_module::ToastUtils::dismissLoading();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        ErpApiTest::TearDown();
    }

    // A PNG screenshot in the test folder.
    QString screenshot(const QString& name) {
        // A new QImage holds uninitialised pixels, so it is filled before it is saved.
        QImage image(120, 200, QImage::Format_RGB32);
        image.fill(QColor(0xDC, 0xF8, 0xC6));
        const QString path = folder.filePath(name);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // The picker answers with whatever nextPhoto holds when it is called, and an empty string
    // stands for a dismissed dialog. The leave delay of 200 ms leaves a gap in which a test can
    // see "handed" in order before "leave" joins it.
    RarizUziveBloc::Options options() {
        return {
            .albumPicker = std::make_shared<OrderAssistantPhotoPicker>([this](const QStringList& extensions) {
                offered = extensions;
                return nextPhoto;
            }),
            .uploadFile = std::make_shared<NamedUploads>(),
            .chooseSource =
                [](core_module::PavuFileType) -> QCoro::Task<std::optional<core_module::PavuFileType>> {
                // The lambda captures nothing, so its coroutine has no closure to outlive. It
                // answers at once, which keeps a source dialog out of the tests.
                co_return core_module::PavuFileType::image;
            },
            .openConfirm = [this](RarizUziveConfirm confirm) { confirms.push_back(std::move(confirm)); },
            .leave = [this] { order.push_back("leave"); },
            .leaveDelay = std::chrono::milliseconds(200)};
    }
    std::unique_ptr<RarizUziveBloc> bloc() {
        AIOrdersParameter parameter;
        parameter.onConfirm = [this](RarizUziveList orders) {
            handed = std::move(orders);
            order.push_back("handed");
        };
        return std::make_unique<RarizUziveBloc>(std::move(parameter), options());
    }
    // Copes with a toast that is itself a label and with one that contains a label. An empty
    // result means either no toast or no text, so checks for silence cannot tell the two apart.
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    // The comparison yields 0 or 1, which is added to the count. The total covers the requests the
    // server has recorded so far, so a loop has to compare it with a count taken earlier.
    std::size_t requestsTo(const char* path) const {
        std::size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == path;
        return count;
    }

    QTemporaryDir folder;
    QWidget window;
    QString nextPhoto;
    QStringList offered;
    std::vector<RarizUziveConfirm> confirms;
    RarizUziveList handed;
    QStringList order;
};

// Runs each text through a new bloc and takes one of three branches: a blank text must send
// nothing, a case without counts must end in a toast, and a case with counts must open the dialog
// and then be confirmed.
TEST_F(OrderAssistantTest, ATextIsRecognisedReducedOnItsFirstOrderAndHandedOverBeforeThePageLeaves) {
    struct Case {
        const char* text;
        std::optional<OrderAssistantGoodsCounts> counts;  // none: no dialog
        const char* toast;
        bool customer;
    };
    // The counts read all, identified, unidentified: {3, 2, 1} is three goods of which two were
    // identified. {0, 0, 0} is different from no counts at all, since an answer without goods
    // still opens the dialog.
    const Case kCases[] = {
        {"", std::nullopt, "", false},
        {" \n\t ", std::nullopt, "", false},  // blanks say nothing either
        {"NOTHING to see", std::nullopt,
         "Unable to identify the product from the information. Please provide details including the product "
         "name, quantity, and unit.",
         false},
        {"FAIL please", std::nullopt, "The order assistant is not available now", false},
        {"NO GOODS here", OrderAssistantGoodsCounts{0, 0, 0}, "", false},
        {"Maize 4, BLUE SOAP 3, Oil 6", OrderAssistantGoodsCounts{3, 2, 1}, "", true},
        {"Maize Flour 2kg 4 bags, Cooking Oil 1L 6 bottles", OrderAssistantGoodsCounts{2, 2, 0}, "", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        // A toast left by the previous case could satisfy the wait for a text or spoil the check
        // for silence. Deleting a null pointer does nothing, so the first round needs no special
        // care.
        delete core_module::detail::currentToast();
        confirms.clear();
        const auto before = requestsTo(kTextPath);
        auto b = bloc();
        b->add(TextRecognitionChangeEvent{QString::fromUtf8(c.text)});
        b->add(TextRecognitionConfirmEvent{});
        if (QString::fromUtf8(c.text).trimmed().isEmpty()) {
            // the next event is handled after it: nothing was sent before it
            b->add(ImageRecognitionExpandEvent{true});
            ASSERT_TRUE(spinUntil([&] { return b->state().isExpand; }));
            EXPECT_EQ(requestsTo(kTextPath), before);
            EXPECT_TRUE(toastText().isEmpty());
            continue;
        }
        if (!c.counts) {
            // The toast arrives only after the server has answered, hence the wait. On a time-out
            // the message prints the toast that was really there.
            ASSERT_TRUE(spinUntil([&] { return toastText() == QString::fromUtf8(c.toast); }))
                << toastText().toStdString();
            EXPECT_FALSE(b->state().rarizUziveEntity);
            EXPECT_TRUE(confirms.empty());
            continue;
        }
        ASSERT_TRUE(spinUntil([&] { return confirms.size() == 1; }));
        // By the time the dialog is asked for, the loading overlay must already be closed, or it
        // would lie over the dialog.
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
        EXPECT_EQ(confirms[0].counts, *c.counts);
        EXPECT_EQ(confirms[0].customerId.has_value(), c.customer);
        const auto shown = b->state().rarizUziveEntity;
        ASSERT_TRUE(shown);
        ASSERT_TRUE(shown->front().goodVOs);
        // The first order keeps only its identified goods: for {3, 2, 1} the list holds 2 entries,
        // and each of them carries a goodSpecificsInfoId.
        EXPECT_EQ(static_cast<int64_t>(shown->front().goodVOs->size()), c.counts->identified);
        for (const auto& goods : *shown->front().goodVOs) EXPECT_TRUE(goods.goodSpecificsInfoId);
        EXPECT_EQ(bodyOf(server.requests().back()), nlohmann::ordered_json({{"user_query", c.text}}));

        order.clear();
        // Confirming hands the orders over within the call itself, so order holds just "handed" on
        // the next line. "leave" follows after the delay and has to be waited for.
        confirms[0].confirm();
        EXPECT_EQ(order, QStringList{"handed"});
        EXPECT_EQ(handed, shown);  // the same list, changed in place
        ASSERT_TRUE(spinUntil([&] { return order.size() == 2; }));
        EXPECT_EQ(order, (QStringList{"handed", "leave"}));
        // Only the "BLUE SOAP" case counts three goods. Two stay in its first order, with the oil
        // at index 1, while the second order keeps its single entry because the reduction touches
        // the first order alone.
        if (c.counts->all == 3) {
            ASSERT_EQ(handed->size(), 2u);  // a further order is handed over as it came
            ASSERT_TRUE((*handed)[1].goodVOs);
            EXPECT_EQ((*handed)[1].goodVOs->size(), 1u);
            EXPECT_EQ((*handed)[0].goodVOs->at(1).name, "Cooking Oil 1L");
        }
    }
}

// Follows one bloc through its photo states in sequence, so the steps build on each other:
// shownPhoto from the first upload is the yardstick for the failed pick, the request body and the
// replacement.
TEST_F(OrderAssistantTest, APhotoIsPickedUploadedAndRecognisedAndAClosedOverlayGivesItsRequestUp) {
    auto b = bloc();
    b->add(ImageRecognitionConfirmEvent{});
    ASSERT_TRUE(spinUntil([&] { return toastText() == "Please upload images"; }));
    EXPECT_EQ(requestsTo(kPhotoPath), 0u);

    // a chat screenshot is a PNG file
    nextPhoto = screenshot(QStringLiteral("chat.png"));
    b->add(ImageRecognitionChangeEvent{});
    ASSERT_TRUE(spinUntil([&] { return b->state().imageUrl.has_value(); }));
    EXPECT_TRUE(b->state().imageUrl->endsWith(QStringLiteral("chat.png")));
    EXPECT_TRUE(QFile::exists(*b->state().imageLocalPath));
    for (const char* extension : {"jpg", "jpeg", "png", "webp", "pdf"})
        EXPECT_TRUE(offered.contains(extension));
    // Kept as a copy, so later changes of the state can be compared with it.
    const auto shownPhoto = b->state().imageUrl;

    // a failed upload leaves the photo shown; a dismissed dialog too
    nextPhoto = screenshot(QStringLiteral("broken.png"));
    b->add(ImageRecognitionChangeEvent{});
    nextPhoto.clear();
    b->add(ImageRecognitionChangeEvent{});
    // Serves as a marker: once isExpand is true, the picks queued before it have been handled, and
    // an unchanged imageUrl really means they changed nothing.
    b->add(ImageRecognitionExpandEvent{true});
    ASSERT_TRUE(spinUntil([&] { return b->state().isExpand; }));
    EXPECT_EQ(b->state().imageUrl, shownPhoto);

    // the first recognition is held by the server until the overlay is tapped away
    devserver::Fault held;
    held.path = kPhotoPath;
    held.hold = true;
    // Only one request is held. The second recognition goes to the same path and must get its
    // answer while the first is still waiting.
    held.times = 1;
    server.addFault(held);
    b->add(ImageRecognitionConfirmEvent{});
    // Waits for both signs, since the request must have reached the server and the overlay must be
    // up before closing it can give up a request in flight.
    ASSERT_TRUE(
        spinUntil([&] { return requestsTo(kPhotoPath) == 1 && core_module::ToastUtils::isLoadingShown(); }));
    // The "Please upload images" toast from the start of the test may still be there and would
    // break the later check that the given-up request stayed silent.
    delete core_module::detail::currentToast();
    b->closeLoading();
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    // the next one goes out on a new handle and is answered
    b->add(ImageRecognitionConfirmEvent{});
    ASSERT_TRUE(spinUntil([&] { return confirms.size() == 1; }));
    EXPECT_EQ(confirms[0].counts, (OrderAssistantGoodsCounts{2, 2, 0}));
    // The request carries the uploaded address, not the local path of the picture.
    EXPECT_EQ(bodyOf(server.requests().back())["imageUrl"], shownPhoto->toStdString());
    EXPECT_TRUE(b->state().rarizUziveTotalEntity);
    EXPECT_TRUE(toastText().isEmpty());  // the given-up one said nothing
    // The held answer is released only now, after the second result was applied. Draining gives it
    // time to arrive, so a count still at 1 shows that it was dropped.
    server.releaseHeld();
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(confirms.size(), 1u);  // its late answer was never applied

    // a second photo takes the place of the first
    nextPhoto = screenshot(QStringLiteral("handwritten.png"));
    b->add(ImageRecognitionChangeEvent{});
    ASSERT_TRUE(spinUntil([&] { return b->state().imageUrl != shownPhoto; }));
    EXPECT_TRUE(b->state().imageUrl->endsWith(QStringLiteral("handwritten.png")));
}

TEST_F(OrderAssistantTest, BothRecognitionsWaitAMinuteToSendAndToReceive) {
    auto seen = std::make_shared<TimeoutsSeen>();
    // The watcher is shared, so the test can still read what it saw after handing it to this
    // separate client, which talks to the same server.
    zq_http_kit::ApiService watched(server.baseUrl(), {seen});
    RarizUziveVo text;
    text.userQuery = "Maize";
    RarizUziveVo photo;
    photo.imageUrl = "http://127.0.0.1/uploads/chat.png";
    // A field that is not set is left out of the JSON instead of being written as null, so each
    // request carries just its own key.
    EXPECT_EQ(text.toJson().dump(), R"({"user_query":"Maize"})");
    EXPECT_EQ(photo.toJson().dump(), R"({"imageUrl":"http://127.0.0.1/uploads/chat.png"})");
    const auto fromText = pavu_test::await(orderInfoFromText(watched, text));
    const auto fromPhoto = pavu_test::await(picOrderGoodList(watched, photo));
    ASSERT_TRUE(fromText.isRight());
    ASSERT_TRUE(fromPhoto.isRight());
    // One entry per call. A different number would mean a repeated or missing request, and the
    // loop below would then prove less than it seems to.
    ASSERT_EQ(seen->seen.size(), 2u);
    for (const auto& [send, receive] : seen->seen) {
        EXPECT_EQ(send, std::chrono::milliseconds(60000));
        EXPECT_EQ(receive, std::chrono::milliseconds(60000));
    }
}

TEST_F(OrderAssistantTest, ThePageShowsItsStateAndABackRequestClosesAShowingOverlayFirst) {
    auto opts = options();
    // Adding the page to the layout makes it a child of window. It is still deleted at the end of
    // the test, while the fixture and the registered service exist; Qt then takes it off its
    // parent, so it is not deleted twice.
    auto* page = new RarizUzivePage(AIOrdersParameter{}, opts);
    window.layout()->addWidget(page);
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_FALSE(page->textButton()->isReady());
    EXPECT_FALSE(page->imageButton()->isReady());
    page->textField()->setPlainText(QStringLiteral("M"));
    // The button follows the bloc's state and not the field directly, so its readiness is waited
    // for after each edit.
    ASSERT_TRUE(spinUntil([&] { return page->textButton()->isReady(); }));
    page->textField()->clear();
    ASSERT_TRUE(spinUntil([&] { return !page->textButton()->isReady(); }));
    page->textField()->setPlainText(QStringLiteral("Maize Flour 2kg 4 bags"));

    page->tab(1)->tap();
    EXPECT_EQ(page->currentIndex(), 1);
    nextPhoto = screenshot(QStringLiteral("chat.png"));
    page->uploadBox()->tap();
    ASSERT_TRUE(spinUntil([&] { return page->imageButton()->isReady() && !page->shownPhoto().isEmpty(); }));
    page->sampleHeader()->tap();
    ASSERT_TRUE(spinUntil([&] { return page->sampleBody()->isVisible(); }));
    EXPECT_TRUE(page->sampleHeader()->accessibleName().endsWith(QStringLiteral("Collapse")));
    // The picture is written for people to look at: the test checks that it could be saved, not
    // what it shows.
    const auto shots = pavu_test::binaryDir() / "screenshots";
    std::filesystem::create_directories(shots);
    // Lets pending layout and paint events run, so the grab shows the expanded sample.
    QApplication::processEvents();
    EXPECT_TRUE(
        window.grab().save(QString::fromStdString((shots / "erp_order_assistant_photo.png").string())));
    // switching tabs keeps both
    page->tab(0)->tap();
    EXPECT_EQ(page->textField()->toPlainText(), "Maize Flour 2kg 4 bags");
    EXPECT_TRUE(page->textButton()->isReady());

    core_module::ToastUtils::showLoading(true);
    // The call has a side effect: with an overlay showing it refuses the pop and closes the
    // overlay. The second call therefore gives the opposite answer, and the order of these four
    // lines matters.
    EXPECT_FALSE(page->allowsSystemPop());
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
    EXPECT_TRUE(page->allowsSystemPop());
    delete page;
}

TEST_F(OrderAssistantTest, AMegabytePasteIsCutToTheFieldsLengthWithATip) {
    auto* page = new RarizUzivePage(AIOrdersParameter{}, options());
    window.layout()->addWidget(page);
    auto* field = page->textField();
    field->setFocus();
    QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('7')));
    delete core_module::detail::currentToast();
    // Pastes by key press, so the text takes the field's own paste path. Of 1,048,576 characters
    // the first cut must leave 10,000, with the tip shown by the time the key press returns.
    QTest::keySequence(field, QKeySequence::Paste);
    EXPECT_EQ(field->toPlainText().size(), 10000);
    EXPECT_EQ(toastText(), QStringLiteral("This field takes at most 10000 characters."));
    ASSERT_TRUE(spinUntil([&] { return page->textButton()->isReady(); }));

    delete page;
}

TEST(OrderAssistantRoute, TheRouteBuildsThePageFromItsParameterAndPrintsItsArguments) {
    int calls = 0;
    AIOrdersParameter parameter;
    parameter.onConfirm = [&calls](RarizUziveList) { ++calls; };
    const auto route = rarizUziveRoute(parameter);
    // The cast yields a temporary pointer, so the reference relies on route keeping the arguments
    // alive for the rest of the test.
    const auto& args = *std::dynamic_pointer_cast<const RarizUziveRouteArgs>(route.args());
    EXPECT_EQ(args.toString(), "RarizUziveRouteArgs{key: null, parameter: Instance of 'AIOrdersParameter'}");
    // The callback ignores its list, so null will do. The count of 1 shows that the route carries
    // the very callback that was given to it.
    args.parameter.onConfirm(nullptr);
    EXPECT_EQ(calls, 1);
    // The page is built without a parent here, so the unique_ptr is its owner.
    std::unique_ptr<QWidget> page(erpRoutePages().at("RarizUziveRoute")(route));
    EXPECT_NE(qobject_cast<RarizUzivePage*>(page.get()), nullptr);
}

TEST(OrderAssistantConfirmText, TheCustomerLineThenTheGoodsWithTheUnidentifiedInRed) {
    struct Case {
        OrderAssistantGoodsCounts counts;
        std::optional<int64_t> customerId;
        const char* text;
        bool red;
    };
    // The figures add up: 5 = 3 + 2, and in the last case 4 = 1 identified + 0 unidentified + 3
    // not taken. That case is not "Fully Identified" although nothing is unidentified, because 1
    // of 4 was taken. With no goods at all, the line does read as fully identified.
    const Case kCases[] = {
        {{5, 5, 0}, 30418, "Customer Info: Identified\nProduct Info: 5 items, Fully Identified", false},
        {{5, 3, 2},
         std::nullopt,
         "Customer Info: Unidentified\nProduct Info: Identified 3 items, Unidentified 2 items",
         true},
        {{0, 0, 0},
         std::nullopt,
         "Customer Info: Unidentified\nProduct Info: 0 items, Fully Identified",
         false},
        // identified lines whose figures break the rules are listed as not taken, with the reason
        {{4,
          1,
          0,
          {{"Maize Flour", OrderAssistantLineFault::price},
           {"Soap", OrderAssistantLineFault::taxRate},
           {"Oil", OrderAssistantLineFault::quantity}}},
         30418,
         "Customer Info: Identified\nProduct Info: Identified 1 items, Unidentified 0 items\n"
         "Not taken: Maize Flour (the price is not an amount from 0 to below 10^15)\n"
         "Not taken: Soap (the tax rate is not from 0 to 100)\n"
         "Not taken: Oil (the quantity is not above 0 and at most 999,999,999)",
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        RarizUziveConfirmDialogContentView view(c.counts, c.customerId);
        EXPECT_EQ(view.plainText(), QString::fromUtf8(c.text));
        // The colour exists only in the HTML, so the plain text check above cannot cover it. Red
        // is expected for unidentified goods and for lines not taken, but not for a missing
        // customer alone, as the {0, 0, 0} case shows.
        EXPECT_EQ(view.html().contains(QStringLiteral("#D12531")), c.red);
    }
}

}  // namespace
}  // namespace erp_module::test
