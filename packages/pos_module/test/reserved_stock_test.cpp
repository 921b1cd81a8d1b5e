// The reserved-stock window, the insufficient-stock dialog that ends a checkout and the requests
// behind them, against the dev server with widgets offscreen.
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/screen/stock/insufficient_stock_cherry_dialog_page.h"
#include "pos_module/src/screen/stock/reserved_stock_bloc.h"
#include "pos_module/src/screen/stock/reserved_stock_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/document_type_entity.h"
#include "data_module/src/entity/reserved_stock_entity.h"
#include "data_module/src/entity/stock_cherry_vo.h"
#include "data_module/src/entity/stock_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/linked_rich_text.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using pavu_test::await;
using pavu_test::spinUntil;

// Faults, request counts and recorded bodies are all matched by path, and requestsTo() and
// bodiesTo() compare the whole text, so these must equal exactly what the requests use.
constexpr const char* kReservedPath = "/api/business/invReserved/record";
constexpr const char* kDocTypesPath = "/api/base/baseService/getDocumentTypeListForInv";
constexpr const char* kCherryPath = "/api/pos/posPull/getPosInvGoodsStockListForReserved";

// Code "1" marks success, so a test that expects a failure with this envelope gets it from the
// shape of info alone.
std::string reservedEnvelope(const nlohmann::json& info) {
    return nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// The documents the reserved-stock window and the dialog opened, by kind and id.
struct RecordingOpener : ReservingDocumentOpener {
    void openTransferOrder(int64_t id) override { opened.push_back("transfer " + std::to_string(id)); }
    void openRetailOrder(int64_t id) override { opened.push_back("retail " + std::to_string(id)); }
    std::vector<std::string> opened;
};

// Each test gets its own server, window and router stack, while the code under test finds them
// through the DI singletons registered here. Tests therefore change the answers with server faults
// and read the results from recorded requests, the opener and the stack.
class ReservedStockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A static local is loaded once per process and stays alive across the tests. The expected
        // captions and notices are the English ones.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        data_module::initDataJsonConvert();
        // baseUrl() is read only after the server has started. A fatal failure in SetUp makes
        // gtest skip the test body.
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
        core_module::DI::registerSingleton<ReservingDocumentOpener>(opener);
        window.resize(1200, 800);
        window.show();
        root->setHost(&window);
        // The home route is the bottom layer of the stack. dialogOpen() and layers() count on it:
        // one layer means that nothing is open.
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    // The singletons outlive the fixture, so each one is taken out before the members it refers to
    // are destroyed. The client is let go before its server stops.
    void TearDown() override {
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<ReservingDocumentOpener>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        api.reset();
        server.stop();
    }

    // Counts since the last clearRequests(), or since the start of the test if there was none.
    int requestsTo(const std::string& path) const {
        int count = 0;
        for (const auto& request : server.requests()) count += request.path == path ? 1 : 0;
        return count;
    }
    std::vector<std::string> bodiesTo(const std::string& path) const {
        std::vector<std::string> bodies;
        for (const auto& request : server.requests())
            if (request.path == path) bodies.push_back(request.body);
        return bodies;
    }
    // This is also true after a failed load and can still be true just after an event was added.
    // Waits therefore join it with a request count, loaded pages or a card.
    static bool settled(const ReservedStockBloc& bloc) { return !bloc.state().pageState.isLoading; }
    bool dialogOpen() const { return root->stack().size() > 1; }
    int layers() const { return static_cast<int>(root->stack().size()); }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    // Registered under its interface but kept here by its own type, so that tests can read and
    // clear the list.
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
};

// Without images the field stays unset, which is the case where a tap on the thumbnail opens
// nothing. The id 8801 comes back in the expected request body.
ReservedStockParameter reservedParameter(std::optional<QStringList> images = std::nullopt) {
    return {.goodsName = "Oolong Tea",
            .specName = "500 g",
            .images = std::move(images),
            .goodSpecificsInfoId = 8801};
}

// ---- requests

TEST_F(ReservedStockTest, TheStockCheckSendsItsLinesInOrderAndFailsOnEveryKindOfBadAnswer) {
    // The ids run downwards, so a request that sorted its lines would be noticed. The quantities
    // come once from text with trailing zeros and once from a number; both must be sent as short
    // texts, "2.5" and "3".
    std::vector<data_module::StockCherryVo> lines(2);
    lines[0].goodSpecificsInfoId = 8802;
    lines[0].nums = core_module::QuantityElement::from(std::string("2.5000"));
    lines[1].goodSpecificsInfoId = 8801;
    lines[1].nums = core_module::QuantityElement::from(3);
    // The answer names only one of the two goods sent, and that is still a success: the result
    // holds what the server listed, not one row per line.
    server.addFault(
        {.path = kCherryPath,
         .body = reservedEnvelope({{{"goodSpecificsInfoId", 8802}, {"availableStockCount", "1"}}})});
    auto answer = await(getPosInvGoodsStockListForReserved(*api, lines));
    ASSERT_TRUE(answer.isRight());
    ASSERT_EQ(answer.right()->size(), 1u);
    // nlohmann::json sorts object keys when it parses, so the order of keys does not matter in
    // this comparison. The order of the array is kept and does matter.
    EXPECT_EQ(
        nlohmann::json::parse(bodiesTo(kCherryPath).back()).dump(),
        R"({"reqList":[{"goodSpecificsInfoId":8802,"nums":"2.5"},{"goodSpecificsInfoId":8801,"nums":"3"}]})");

    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    // The last two cases answer with HTTP 200 and the success code. They fail only because info is
    // a text, or a list of numbers where objects are expected.
    const Case cases[] = {
        {"HTTP failure", 502, "bad gateway"},
        {"business code", 200, R"({"code":"500100","message":"No stock service","info":null})"},
        {"info of the wrong shape", 200, reservedEnvelope("not a list")},
        {"a line of the wrong shape", 200, reservedEnvelope({1, 2})},
    };
    GoodsRepository repository;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        // The fault has no limit on its uses, so the same answer reaches both the plain request
        // and the repository call.
        server.addFault({.path = kCherryPath, .status = c.status, .body = c.body});
        EXPECT_TRUE(await(getPosInvGoodsStockListForReserved(*api, lines)).isLeft());
        EXPECT_TRUE(await(repository.getPosInvGoodsStockListForReserved(lines)).isLeft());
    }

    // The calls above left requests behind. After clearing them, a count of 0 shows that the
    // repository answers an empty list itself, with success and without asking the server.
    server.clearRequests();
    const auto none = await(repository.getPosInvGoodsStockListForReserved({}));
    ASSERT_TRUE(none.isRight());
    EXPECT_TRUE(none.right().empty());
    EXPECT_EQ(requestsTo(kCherryPath), 0);
}

// ---- the bloc

TEST_F(ReservedStockTest, OneLargePageWithTypeNamesAndTextsAndTheTypesAskedForOnce) {
    ReservedStockBloc bloc(reservedParameter());
    // Being settled is not enough, as a failed first load settles too but leaves pages unset.
    ASSERT_TRUE(spinUntil([&] { return settled(bloc) && bloc.state().pageState.pages; }));
    ASSERT_EQ(bodiesTo(kReservedPath).size(), 1u);
    // ordered_json keeps the keys in the order they were sent, so this comparison covers their
    // order too. The unused filters are sent as null, except number, which is an empty list.
    EXPECT_EQ(nlohmann::ordered_json::parse(bodiesTo(kReservedPath)[0]).dump(),
              R"({"page":1,"size":1000,"number":[],"warehouseId":null,"type":null,"startTime":null,)"
              R"("endTime":null,"warehouseIds":null,"goodSpecificsInfoId":8801})");
    EXPECT_EQ(requestsTo(kDocTypesPath), 1);
    const auto rows = bloc.state().firstPage();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].orderTypeName, "Retail Order");
    EXPECT_EQ(rows[0].orderType, StockOrderType::retailOrder);
    EXPECT_EQ(rows[0].quantity.toString(), QStringLiteral("2"));
    EXPECT_EQ(rows[1].orderType, StockOrderType::transferOrder);
    EXPECT_EQ(rows[1].quantity.toString(), QStringLiteral("12.5"));
    EXPECT_EQ(rows[2].documentNo, "--");  // the seed's sale order has no number
    EXPECT_TRUE(rows[2].showsChannelBadge());
    EXPECT_FALSE(bloc.state().pageState.hasNextPage);
    EXPECT_EQ(bloc.state().totalSize, 3);

    // The wait includes the second request, because the bloc may still look settled from the first
    // load when the event has just been added.
    bloc.add(ReservedStockListUpdateEvent{ListUpdateType::refresh});
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kReservedPath) == 2 && settled(bloc); }));
    EXPECT_EQ(requestsTo(kDocTypesPath), 1);  // read once for the window
}

TEST_F(ReservedStockTest, ViewModelsNameTypesOrDashesAndShowQuantityTexts) {
    // Only the retail type has a name in this list, so the other rows have to fall back to dashes.
    const std::vector<data_module::DocumentTypeEntity> types = [] {
        data_module::DocumentTypeEntity retail;
        retail.name = "Retail Order";
        retail.type = "POS_SALE_ORDER";
        return std::vector{retail};
    }();
    struct Case {
        const char* type;
        const char* number;
        std::optional<const char*> nums;
        const char* typeName;
        const char* documentNo;
        const char* quantity;
        StockOrderType orderType;
    };
    // The transfer row has no name in the list yet still gets its order type, so the type comes
    // from the code in the entity and not from the names. An empty document number becomes "--", a
    // missing quantity "0", and "2.5000" is shown as "2.5".
    const Case cases[] = {
        {"POS_SALE_ORDER", "PS1", "2.5000", "Retail Order", "PS1", "2.5", StockOrderType::retailOrder},
        {"WM_TRANSFERS_ORDER", "", "3.0000", "--", "--", "3", StockOrderType::transferOrder},
        {"SO_SALE_ORDER", "SO9", std::nullopt, "--", "SO9", "0", StockOrderType::saleOrder},
        {"WM_STOCK_COUNT", "C1", "1", "--", "C1", "1", StockOrderType::unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        data_module::ReservedStockEntity entity;
        entity.type = c.type;
        entity.documentNo = c.number;
        if (c.nums) entity.nums = core_module::QuantityElement::from(std::string(*c.nums));
        const auto row = ReservedStockViewModel::from(entity, types);
        EXPECT_EQ(row.orderTypeName, c.typeName);
        EXPECT_EQ(row.documentNo, c.documentNo);
        EXPECT_EQ(row.quantity.toString(), QString::fromLatin1(c.quantity));
        EXPECT_EQ(row.orderType, c.orderType);
        // A known type is not enough to open a document: saleOrder is recognised but has no screen
        // to open here, the same as unknown.
        EXPECT_EQ(opensReservingDocument(row.orderType),
                  c.orderType == StockOrderType::retailOrder || c.orderType == StockOrderType::transferOrder);
    }
}

TEST_F(ReservedStockTest, FailuresEndTheLoadSilentlyKeepTheRowsAndTheTypesAreAskedAgainAfterTheirFailure) {
    // The fault is good for one request only, so the refresh further down gets the server's normal
    // list of types.
    server.addFault({.path = kDocTypesPath, .status = 500, .body = "down", .times = 1});
    ReservedStockBloc bloc(reservedParameter());
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kDocTypesPath) == 1 && settled(bloc); }));
    EXPECT_FALSE(bloc.state().pageState.pages);  // nothing on the first load
    // The rows are asked for only after the types have arrived, so a failure there ends the load
    // before the second request.
    EXPECT_EQ(requestsTo(kReservedPath), 0);

    bloc.add(ReservedStockListUpdateEvent{ListUpdateType::refresh});
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kReservedPath) == 1 && settled(bloc); }));
    EXPECT_EQ(requestsTo(kDocTypesPath), 2);
    ASSERT_EQ(bloc.state().firstPage().size(), 3u);
    EXPECT_EQ(bloc.state().firstPage()[0].orderTypeName, "Retail Order");

    // This time the types are already known and only the rows fail, with a business code in the
    // body.
    server.addFault({.path = kReservedPath, .body = R"({"code":"500","message":"busy","info":null})"});
    bloc.add(ReservedStockListUpdateEvent{ListUpdateType::refresh});
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kReservedPath) == 2 && settled(bloc); }));
    // A failed refresh leaves the earlier rows and their total standing, where the failed first
    // load had nothing to keep.
    EXPECT_EQ(bloc.state().firstPage().size(), 3u);
    EXPECT_EQ(bloc.state().totalSize, 3);
    // The count stays at 2: once the types have been read, a later failure of the rows does not
    // cause them to be read again.
    EXPECT_EQ(requestsTo(kDocTypesPath), 2);
}

// ---- the wide window

nlohmann::json reservedRows(int count, int64_t total) {
    // Starting from array() keeps the value a JSON list even for a count of 0; a default json
    // value would be null.
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"type", "POS_SALE_ORDER"},
                        {"documentId", 1000 + i},
                        {"documentNo", "PS" + std::to_string(i)},
                        {"time", "1709625600000"},
                        {"timeStr", "2024-03-05"},
                        {"nums", 1},
                        {"warehouseId", 902},
                        {"warehouseName", "Westlands Store"},
                        {"gmtCreate", "2024-03-05 10:00:00"},
                        {"gmtCreateStr", "2024-03-05 10:00"},
                        {"goodsId", 3301},
                        {"goodSpecificsInfoId", 8801},
                        {"source", 0}});
    // The total is given apart from the rows, so an answer can claim more than it carries. The
    // page count rounds up: 1250 gives (1250 + 999) / 1000 = 2, and 3 gives 1.
    return {
        {"total", total}, {"size", 1000}, {"current", 1}, {"pages", (total + 999) / 1000}, {"data", rows}};
}

TEST_F(ReservedStockTest, TheWindowListsLinksOnlyForDocumentsThatOpenAndOpensThemAboveItself) {
    // The task is kept and awaited only at the end, after the window has closed; awaiting it here
    // would wait for a close that nobody has asked for yet.
    auto showing = showReservedStockDialog(reservedParameter());
    ReservedStockPage* page = nullptr;
    // The predicate stores what it finds, so page is set as soon as the wait succeeds.
    ASSERT_TRUE(spinUntil([&] { return (page = window.findChild<ReservedStockPage*>()) != nullptr; }));
    auto* desk = page->deskLayout();
    ASSERT_TRUE(spinUntil([&] { return desk->rowCount() == 3 && !desk->isShowingLoading(); }));
    EXPECT_TRUE(desk->isVisible());
    EXPECT_EQ(desk->box()->width(), ReservedStockDeskLayout::kWidth);
    EXPECT_TRUE(desk->listedNotice().isEmpty());

    struct Case {
        int row;
        bool link;
        bool badge;
        const char* opens;
    };
    // These are the server's own rows: retail, transfer and sale order. The sale order is the one
    // without a link, and the only one with the channel badge.
    const Case cases[] = {
        {0, true, false, "retail 99120"}, {1, true, false, "transfer 6602"}, {2, false, true, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto* row = desk->rowAt(c.row);
        auto* link =
            row->findChild<zu_devora_zar::SingleGestureDetector*>(QStringLiteral("reservedDocumentLink"));
        EXPECT_EQ(link != nullptr, c.link);
        EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("salesChannelBadge")) != nullptr, c.badge);
        // A row without a link has nothing to tap, so its checks end here.
        if (!link) continue;
        auto* label = qobject_cast<QLabel*>(link->child());
        ASSERT_TRUE(label);
        EXPECT_TRUE(label->font().underline());
        EXPECT_EQ(label->palette().color(QPalette::WindowText),
                  core_module::R::colorThemeExtension().colors->theme);
        opener->opened.clear();
        // tap() tells whether the tap was taken. With the list cleared first, exactly one recorded
        // entry shows that the refused second tap opened nothing.
        ASSERT_TRUE(link->tap());
        EXPECT_FALSE(link->tap());  // a second tap at once counts as the same
        EXPECT_EQ(opener->opened, std::vector<std::string>{c.opens});
        EXPECT_TRUE(dialogOpen());  // the window stays under the document
    }
    auto* badge = desk->rowAt(2)->findChild<QLabel*>(QStringLiteral("salesChannelBadge"));
    EXPECT_EQ(badge->height(), 20);
    EXPECT_EQ(badge->text(), pos_module::PosTexts::current().sales_channel_partner());

    // The picture is saved for people to look at and is skipped when the folder cannot be made.
    // Posted events are worked off first so that pending updates are in it.
    if (const auto folder = QString::fromStdString((pavu_test::binaryDir() / "screenshots").string());
        QDir().mkpath(folder)) {
        pavu_test::drainPostedEvents();
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("reserved_stock_window.png"))));
    }

    // The close button is found as the last ButtonBox among the children. A ButtonBox added after
    // it would be tapped in its place.
    auto* close = desk->findChildren<core_module::detail::ButtonBox*>().back();
    ASSERT_TRUE(close->gestureDetector()->tap());
    ASSERT_TRUE(spinUntil([&] { return !dialogOpen(); }));
    await(std::move(showing));
}

TEST_F(ReservedStockTest, AListCutAtOneThousandSaysHowManyOfHowManyAreShown) {
    struct Case {
        int rows;
        int64_t total;
        const char* notice;
    };
    // In the second case the answer holds 1000 rows and claims 1250, which makes two pages. The
    // notice has to name both numbers, since the rest is never loaded.
    const Case cases[] = {{3, 3, ""}, {1000, 1250, "Showing 1000 of 1250 reservations"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // Both are cleared for each case, so that the new answer is the one used and the count of
        // 1 below belongs to this page alone.
        server.clearFaults();
        server.clearRequests();
        server.addFault({.path = kReservedPath, .body = reservedEnvelope(reservedRows(c.rows, c.total))});
        ReservedStockPage page(reservedParameter());
        auto* desk = page.deskLayout();
        // Right after construction the page must already show that it is loading, before any event
        // has been processed.
        EXPECT_TRUE(desk->isShowingLoading());
        // the window shows a state after the bloc has it
        ASSERT_TRUE(spinUntil([&] { return settled(page.bloc()) && !desk->isShowingLoading(); }));
        EXPECT_EQ(page.bloc().state().totalSize, c.total);
        EXPECT_EQ(desk->rowCount(), c.rows);
        EXPECT_EQ(desk->listedNotice(), QString::fromLatin1(c.notice));
        EXPECT_EQ(requestsTo(kReservedPath), 1);  // and no second page is asked for
    }
}

// ---- the narrow window

TEST_F(ReservedStockTest, TheSheetReloadsOnPullAsksNothingAtTheEndAndPreviewsOnlyWithImages) {
    ReservedStockPage page(reservedParameter(QStringList{QStringLiteral("https://img.example/tea.png")}));
    auto* mobile = page.mobileLayout();
    mobile->setParent(nullptr);  // the wrapper keeps it hidden: shown alone, as a narrow window would
    mobile->resize(400, 700);
    mobile->show();
    // card(2) is the third card, so the wait ends only when all of the seed's rows are laid out.
    ASSERT_TRUE(spinUntil([&] { return settled(page.bloc()) && mobile->card(2) != nullptr; }));
    EXPECT_TRUE(mobile->card(1)->findChild<zu_devora_zar::SingleGestureDetector*>(
        QStringLiteral("reservedDocumentLink")));
    EXPECT_EQ(requestsTo(kReservedPath), 1);

    mobile->list()->refresh();
    ASSERT_TRUE(spinUntil([&] { return requestsTo(kReservedPath) == 2 && settled(page.bloc()); }));
    // That something does not happen can only be checked after giving it the chance: the loop runs
    // until it is quiet, and only then is the count compared.
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(requestsTo(kReservedPath), 2);  // the end of the list asks for nothing more

    // The cast is unchecked, so thumbnail() has to stay a SingleGestureDetector, with or without
    // images.
    ASSERT_TRUE(static_cast<zu_devora_zar::SingleGestureDetector*>(mobile->thumbnail())->tap());
    ASSERT_TRUE(spinUntil([&] { return window.findChild<core_module::ImagePreviewView*>() != nullptr; }));
    // Two layers are the home route and the preview. The page itself was built directly and is not
    // on the stack.
    EXPECT_EQ(layers(), 2);
    navigator->pop(std::nullopt, true);
    ASSERT_TRUE(spinUntil([&] { return !dialogOpen(); }));

    // The thumbnail still takes the tap when there are no images, so the tap succeeds and yet no
    // layer is added.
    ReservedStockPage bare(reservedParameter());
    ASSERT_TRUE(static_cast<zu_devora_zar::SingleGestureDetector*>(bare.mobileLayout()->thumbnail())->tap());
    pavu_test::drainUntilQuiet();
    EXPECT_FALSE(dialogOpen());
}

// ---- the insufficient-stock dialog

data_module::StockCherryReservedStockDocList cherryDoc(const char* type, int64_t id,
                                                       std::optional<std::string> no) {
    data_module::StockCherryReservedStockDocList doc;
    doc.type = type;
    doc.documentId = id;
    doc.documentNo = std::move(no);
    return doc;
}

// Quantities are passed as texts, so fractions such as "1.5" are exact. The list of documents
// stays unset when docs is empty, which is how a product that nothing reserves looks.
data_module::StockCherryEntity cherryRow(
    const char* name, const char* spec, const char* req, const char* available,
    std::vector<data_module::StockCherryReservedStockDocList> docs = {}) {
    data_module::StockCherryEntity row;
    row.goodsName = name;
    row.goodSpecificsInfoName = spec;
    row.reqNums = core_module::QuantityElement::from(std::string(req));
    row.availableStockCount = core_module::QuantityElement::from(std::string(available));
    if (!docs.empty()) row.reservedStockDocList = std::move(docs);
    return row;
}

// One row for each mix: enough and free, short only, reserved only, short and reserved, and
// reserved by three documents. The first gets no card, so card numbers are one lower than the
// positions here: card 0 is Oolong and card 3 is White.
std::vector<data_module::StockCherryEntity> cherryAnswer() {
    return {
        cherryRow("Enough", "", "1", "5"),
        cherryRow("Oolong", "500 g", "3", "1.5"),
        cherryRow("Green", "", "1", "4", {cherryDoc("POS_SALE_ORDER", 91, "PS91")}),
        cherryRow("Black", "1 kg", "9", "2",
                  {cherryDoc("POS_SALE_ORDER", 91, "PS91"), cherryDoc("SO_SALE_ORDER", 72, "SO72")}),
        cherryRow("White", "", "1", "1",
                  {cherryDoc("WM_TRANSFERS_ORDER", 61, "TR61"), cherryDoc("SO_SALE_ORDER", 72, "SO72"),
                   cherryDoc("WM_STOCK_COUNT", 51, std::nullopt)}),
    };
}

TEST_F(ReservedStockTest, TheDialogShowsOneCardPerAffectedGoodsWithItsTitleAndCaptions) {
    InsufficientStockCherryDialogPage page(cherryAnswer());
    ASSERT_EQ(page.shownRows(), 4);  // enough stock and nothing reserved: no card
    EXPECT_EQ(page.box()->width(), InsufficientStockCherryDialogPage::kMaxWidth);
    const auto captions = page.captions();
    // This has to be fatal, because the loop below uses one index for the cases, the captions and
    // the view models.
    ASSERT_EQ(captions.size(), 4u);
    struct Case {
        const char* title;
        const char* reserved;  // empty: no reserved caption
        const char* available;
    };
    // The two captions are independent. Green has 4 for a request of 1 and is still reserved,
    // while White has exactly the 1 it needs, so equal counts as enough. Two documents are joined
    // by "and", three by a comma and then "and". Without a specification the title has no dash.
    const Case cases[] = {
        {"Oolong - 500 g", "", "Only 1.5 products available. You requested 3."},
        {"Green", "The product is in the POS_SALE_ORDER (PS91) and cannot be purchased.", ""},
        {"Black - 1 kg",
         "The product is in the POS_SALE_ORDER (PS91) and SO_SALE_ORDER (SO72) and cannot be purchased.",
         "Only 2 products available. You requested 9."},
        {"White",
         "The product is in the WM_TRANSFERS_ORDER (TR61), SO_SALE_ORDER (SO72) and WM_STOCK_COUNT (--) and "
         "cannot be "
         "purchased.",
         ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.title);
        EXPECT_EQ(page.viewModels()[i].title(), QString::fromUtf8(c.title));
        // A card without a caption of this kind returns null, which is compared as an empty text.
        auto* reserved = captions[i]->reservedCaption();
        EXPECT_EQ(reserved ? reserved->text() : QString(), QString::fromUtf8(c.reserved));
        auto* available = static_cast<core_module::TextView*>(captions[i]->availableCaption());
        EXPECT_EQ(available ? available->text() : QString(), QString::fromUtf8(c.available));
    }
    // numbers of documents that open are underlined links in the theme colour; others grey
    const auto& spans = captions[3]->reservedCaption()->spans();
    // The result is dereferenced at once, so the text must match a span exactly. A number forms a
    // span together with its brackets, apart from the type name before it.
    const auto span = [&](const QString& text) {
        return *std::find_if(spans.begin(), spans.end(),
                             [&](const RichTextSpan& s) { return s.text == text; });
    };
    EXPECT_TRUE(span(QStringLiteral("(TR61)")).underline);
    EXPECT_TRUE(span(QStringLiteral("(TR61)")).isLink);
    EXPECT_EQ(span(QStringLiteral("(TR61)")).style.color,
              core_module::R::colorThemeExtension().colors->theme);
    EXPECT_EQ(span(QStringLiteral("(SO72)")).style.color, QColor::fromRgba(0xFF667085u));
    // isLink is set for the type name as well, although it is not underlined. The flag alone
    // therefore does not tell whether a tap opens a document.
    EXPECT_TRUE(span(QStringLiteral("SO_SALE_ORDER")).isLink);
    EXPECT_FALSE(span(QStringLiteral("SO_SALE_ORDER")).underline);
}

TEST_F(ReservedStockTest, TapsOpenOnlyRetailAndTransferNumbersAndTheDialogStays) {
    auto showing = showInsufficientStockCherryDialog(cherryAnswer());
    InsufficientStockCherryDialogPage* page = nullptr;
    ASSERT_TRUE(spinUntil(
        [&] { return (page = window.findChild<InsufficientStockCherryDialogPage*>()) != nullptr; }));
    const auto captions = page->captions();
    struct Case {
        size_t card;
        const char* part;
        const char* opens;  // nullptr: nothing
    };
    // Cards are counted among those shown, so 1 is Green and 3 is White. On the White card only
    // the transfer number opens something: the sale order number, the type name and the dashes of
    // the stock count do not.
    const Case cases[] = {
        {1, "(PS91)", "retail 91"},         {3, "(TR61)", "transfer 61"}, {3, "(SO72)", nullptr},
        {3, "WM_TRANSFERS_ORDER", nullptr}, {3, "(--)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        opener->opened.clear();
        captions[c.card]->tapPart(QString::fromLatin1(c.part));
        // Without a target the list must be empty, and it was cleared before this tap, so an
        // earlier document cannot hide a wrong one.
        EXPECT_EQ(opener->opened, c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{});
        EXPECT_TRUE(dialogOpen());
    }
    // the cards take at most 45 % of the window's height and scroll beyond it
    ASSERT_TRUE(spinUntil([&] { return page->cardList()->height() > 0; }));
    // Before layout the height is 0 and would pass this check without proving anything, hence the
    // wait above. In a window 800 high the limit is 360.
    EXPECT_LE(page->cardList()->height(), static_cast<int>(window.height() * 0.45));

    if (const auto folder = QString::fromStdString((pavu_test::binaryDir() / "screenshots").string());
        QDir().mkpath(folder)) {
        pavu_test::drainPostedEvents();
        EXPECT_TRUE(
            window.grab().save(QDir(folder).filePath(QStringLiteral("insufficient_stock_dialog.png"))));
    }

    // The dialog has two ways out. The footer button is tapped through its gesture detector here;
    // the other one gets a real mouse click further down.
    ASSERT_TRUE(
        static_cast<core_module::detail::ButtonBox*>(page->footerCloseButton())->gestureDetector()->tap());
    ASSERT_TRUE(spinUntil([&] { return !dialogOpen(); }));
    await(std::move(showing));

    auto again = showInsufficientStockCherryDialog(cherryAnswer());
    // The first dialog may still be waiting for its deferred deletion. Carrying that out now keeps
    // findChild() from returning the old page instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(spinUntil(
        [&] { return (page = window.findChild<InsufficientStockCherryDialogPage*>()) != nullptr; }));
    auto* close = page->closeButton();
    ASSERT_TRUE(close);
    // The click needs a centre, which means nothing until the button is shown and has a size.
    ASSERT_TRUE(spinUntil([&] { return close->isVisible() && !close->rect().isEmpty(); }));
    const QPoint centre = close->rect().center();
    // QTest sends the click straight to the widget it is given, so the child that lies under the
    // centre is chosen, or the button itself if there is none. The point then has to be mapped
    // into that widget's own coordinates.
    QWidget* target = close->childAt(centre) ? close->childAt(centre) : close;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(close, centre));
    ASSERT_TRUE(spinUntil([&] { return !dialogOpen(); }));
    await(std::move(again));
}

TEST_F(ReservedStockTest, ADocumentWithoutANumberIsFoundByItsDashes) {
    // An empty number and a missing one are both shown as "--", so this card has two parts with
    // the same text.
    std::vector<data_module::StockCherryEntity> rows{
        cherryRow("Tea", "", "1", "1",
                  {cherryDoc("POS_SALE_ORDER", 44, ""), cherryDoc("WM_TRANSFERS_ORDER", 45, std::nullopt)})};
    InsufficientStockCherryDialogPage page(rows);
    // A part is looked up by its text and the first match wins, so the tap opens retail order 44
    // and never reaches transfer 45.
    page.captions()[0]->tapPart(QStringLiteral("(--)"));
    EXPECT_EQ(opener->opened, std::vector<std::string>{"retail 44"});  // the first shown as "--"
}

}  // namespace
}  // namespace pos_module
