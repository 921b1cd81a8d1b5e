// Every language the program ships, on the pages a cashier sees most: the cashier page with cart
// lines, the settlement page and the receipt. No label or text view may be cut in any script;
// each page is kept as a picture per language for a look.
#include "pos_module/src/screen/cashier/page/cashier_page.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_layout.h"

#include "core_module/src/ui/common/text_view.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"
#include "pos_module/src/repository/goods_repository.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/cashier/desk/cart_list_desk_layout.h"
#include "pos_module/src/screen/dashboard/pos_dashboard_bloc.h"
#include "pos_module/src/screen/goods/goods_list_bloc.h"
#include "pos_module/src/screen/goods/goods_list_desktop_layout.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/receipt_fixture_support.h"
#include "pos_module/test/settlement_test_fixture.h"
#include "pos_module/test/store_goods_fixture.h"
#include "tests/support/test_paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace pos_module {
namespace {

using core_module::DI;
using pavu_test::await;
using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;

// These codes are the parameters of each suite below and also the tables foreignTexts compares
// against. A code doubles as the loadTexts argument, the QLocale name, the suffix of
// messages_<code>.json and the suffix of the saved picture, so a new entry has to work in all four
// places.
const char* const kShippedLanguages[] = {"en", "zh", "fr", "pt", "ar"};

// The table and the number formats of one language for a test, English again after it (the
// other tests read the English table).
class ScopedLanguage {
public:
    // Holds for the enclosing test body. The fixtures reset their windows in TearDown, after this
    // object has gone and English is back, so pages must be built, grabbed and checked while it is
    // still in scope.
    explicit ScopedLanguage(const char* language) {
        testing::loadTexts(language);
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
    }
    ~ScopedLanguage() {
        QLocale::setDefault(previous_);
        testing::loadTexts("en");
    }
    // A copy would run the restoring destructor a second time, possibly in the middle of a test.
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    // A default-constructed QLocale takes the current default, and members are initialised before
    // the constructor body runs, so this holds the locale from before setDefault.
    QLocale previous_;
};

// languageShot("cashier", "fr") gives Testing/languages/cashier_fr.png under the binary directory.
// Creating a folder that already exists is no error, and a later run writes to the same name.
QString languageShot(const char* page, const char* language) {
    const auto folder = pavu_test::binaryDir() / "Testing" / "languages";
    std::filesystem::create_directories(folder);
    return QString::fromStdString((folder / (std::string(page) + "_" + language + ".png")).string());
}

// isVisibleTo asks about the chain of parents up to the window, so a widget inside a hidden panel
// is left out even though its own text is set. Zero-sized widgets are skipped because they show
// nothing that could be cut.
bool showsOnScreen(const QWidget* widget, const QWidget* window) {
    return widget->isVisibleTo(window) && widget->width() > 0 && widget->height() > 0;
}

// The texts that need more room than they were given and do not end in an ellipsis on purpose
// (an elided text keeps its whole self in a tooltip).
QStringList cutTexts(const QWidget* window) {
    QStringList cut;
    for (auto* label : window->findChildren<QLabel*>()) {
        if (!showsOnScreen(label, window) || label->text().isEmpty() || !label->toolTip().isEmpty()) continue;
        // A wrapping label is measured by the narrowest width it can wrap to and by the height its
        // text takes at the width it really has. A single-line label is measured by its full size
        // hint.
        const QSize needed =
            label->wordWrap() ? QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()))
                              : label->sizeHint();
        // An exact fit passes. A label of 80x20 whose hint is 95x20 is reported as "needs 95x20 in
        // 80x20"; one dimension too small is enough.
        if (needed.width() > label->width() || needed.height() > label->height())
            cut << QStringLiteral("%1 \"%2\" needs %3x%4 in %5x%6")
                       .arg(label->objectName(), label->text())
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(label->width())
                       .arg(label->height());
    }
    for (auto* view : window->findChildren<core_module::TextView*>()) {
        if (!showsOnScreen(view, window) || view->text().isEmpty() || !view->toolTip().isEmpty()) continue;
        // Elision and height are both asked for at the width the layout really gave, not at the
        // preferred width.
        const bool elided = view->isElided(view->width());
        const int needed = view->heightForWidth(view->width());
        // one word over two lines was given less than its own width
        const bool wordBroken = !view->text().contains(QRegularExpression(QStringLiteral("\\s"))) &&
                                view->visibleLines(view->width()).size() > 1;
        // Elision alone is reported only where maxLines() is 0; a view with a line limit may
        // shorten its text. The height and broken-word checks still apply to such a view.
        if ((elided && view->maxLines() == 0) || needed > view->height() || wordBroken)
            cut << QStringLiteral("%1 \"%2\" needs %3 px high in %4x%5%6")
                       .arg(view->objectName(), view->text())
                       .arg(needed)
                       .arg(view->width())
                       .arg(view->height())
                       .arg(elided       ? QStringLiteral(", elided")
                            : wordBroken ? QStringLiteral(", a word broken")
                                         : QString());
    }
    return cut;
}

// ADD_FAILURE does not end the test, so one run lists all the cut texts of a page, and the
// language check after it still runs.
void expectNothingCut(const QWidget* window) {
    for (const auto& text : cutTexts(window)) ADD_FAILURE() << text.toStdString();
}

using MessageTable = std::map<std::string, QString>;

// Each language's file is parsed on first use and kept for the life of the process. The returned
// reference stays good while other languages are loaded, because std::map does not move its
// elements on insertion; foreignTexts relies on this when it holds one table and asks for the
// others.
const MessageTable& messageTable(const std::string& language) {
    static std::map<std::string, MessageTable> tables;
    auto& table = tables[language];
    if (table.empty()) {
        std::ifstream file(pavu_test::sourceDir() / "packages/core_base/generated/intl" /
                           ("messages_" + language + ".json"));
        // the parsed table must outlive the loop: a temporary's items() would read it after its end
        const auto parsed = nlohmann::json::parse(file);
        // Entries that are not strings are left out, so for foreignTexts such a key counts as one
        // the table lacks.
        for (const auto& [key, value] : parsed.items())
            if (value.is_string()) table[key] = QString::fromStdString(value.get<std::string>());
    }
    return table;
}

// A text that another language's table holds for a row the chosen language's table gives
// otherwise: it was looked up in the wrong table, or in none. A row the chosen table lacks stays
// as the English table gives it.
QStringList foreignTexts(const QStringList& texts, const char* language) {
    // Suppose one key reads "Caisse" in French and "Cashier" in English. With French chosen,
    // "Cashier" is no French value, the English table holds it under that key, and the French
    // table has the key too, so it is reported with "Caisse" as the expected text. Texts found in
    // no table, such as goods names or amounts, pass.
    const auto& own = messageTable(language);
    // Matching by value comes first: a word spelled the same in two languages is accepted as soon
    // as the chosen table holds it under any key.
    QSet<QString> ownValues;
    for (const auto& [key, value] : own) ownValues.insert(value);
    QStringList foreign;
    for (const auto& text : texts) {
        if (text.trimmed().isEmpty() || ownValues.contains(text)) continue;
        for (const char* other : kShippedLanguages) {
            if (std::string(other) == language) continue;
            for (const auto& [key, value] : messageTable(other)) {
                const auto mine = own.find(key);
                // Only whole values are compared, so a text assembled from a row and a number does
                // not match that row.
                if (value != text || mine == own.end()) continue;
                foreign << QStringLiteral("\"%1\" (%2 of %3, here \"%4\")")
                               .arg(text, QString::fromStdString(key), QString::fromLatin1(other),
                                    mine->second);
                // One matching key per language is enough for a report. The outer loop goes on, so
                // a text shared by two other languages can be listed once for each.
                break;
            }
        }
    }
    return foreign;
}

// What a person reads and hears on the window: the texts of its labels, text views and buttons,
// and the names a reader speaks.
QStringList shownTexts(const QWidget* window) {
    // Empty names and repeated texts are collected as they come; foreignTexts drops the blank
    // ones.
    QStringList texts;
    for (auto* widget : window->findChildren<QWidget*>()) {
        if (!showsOnScreen(widget, window)) continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* view = qobject_cast<core_module::TextView*>(widget)) texts << view->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        texts << widget->accessibleName();
    }
    return texts;
}

// `sent`: texts the server gives (payment method names), shown as they come in any language.
void expectAllInLanguage(const QWidget* window, const char* language, const QSet<QString>& sent = {}) {
    // Names in `sent` are removed by exact match before the lookup, since a payment name may
    // happen to equal a row of another language's table.
    QStringList texts;
    for (const auto& text : shownTexts(window))
        if (!sent.contains(text)) texts << text;
    for (const auto& text : foreignTexts(texts, language)) ADD_FAILURE() << text.toStdString();
}

// The names of the seed's payment methods, which the server sends as the store set them.
QSet<QString> seedPaymentNames() {
    // Entries without a string name are passed over, and the set removes duplicates.
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "store_pay_type.json");
    const auto methods = nlohmann::json::parse(in);
    QSet<QString> names;
    for (const auto& method : methods)
        if (method.contains("name") && method["name"].is_string())
            names.insert(QString::fromStdString(method["name"].get<std::string>()));
    return names;
}

// The session, the price cache, the cart manager and the goods insert all take this one id, so
// they speak of the same store.
constexpr int64_t kLanguageStoreId = 513;
// Indexed by goods id minus one, so valid ids are 1 to 3. The loops and the expected cell counts
// in the cashier test use the same three; change them together.
const char* const kLanguageGoodsNames[] = {"Sugar 1 kg", "Rice 2 kg", "Mango juice 500 ml"};

// Id 2 gives "Rice 2 kg" and "2000.5", the same string languageLine sets as originPrice for that
// goods id.
data_module::GoodsEntity languageGoods(int64_t id) {
    return testing::storePieceGoods(id, kLanguageGoodsNames[id - 1], std::to_string(id * 1000) + ".5");
}

// Goods id 2 gives line id 20, SKU id 21, quantity 2 and uuid "uuid-2". The ids differ from line
// to line, so the three additions are three different goods.
data_module::SkuItem languageLine(int64_t goodsId) {
    data_module::SkuItem line;
    line.id = goodsId * 10;
    line.skuId = goodsId * 10 + 1;
    line.goodsId = goodsId;
    line.name = kLanguageGoodsNames[goodsId - 1];
    line.originPrice = std::to_string(goodsId * 1000) + ".5";
    line.quantity = core_module::QuantityElement::from(goodsId);
    line.unitConvertValue = 1;
    line.isSingleSku = true;
    line.uuid = "uuid-" + std::to_string(goodsId);
    return line;
}

// Wraps a payload in the envelope the faked endpoints answer with: an empty array becomes code
// "1", message "ok" and info [].
std::string languageBody(const nlohmann::json& info) {
    return nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

class ShippedLanguageTest : public ::testing::TestWithParam<const char*> {};

// The cashier page over a store database of three goods, with a line of each in the cart.
class CashierPageLanguageTest : public ShippedLanguageTest {
protected:
    // The order matters: the server starts before its base URL goes to the services, the databases
    // open before the goods are inserted, and the cart bloc comes last because it is built on the
    // cart manager.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data_module::initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        // These endpoints answer with an empty list, so they add no prices, sales or stock from
        // the server.
        for (const char* path :
             {"/api/base/storeGoods/listBasicPriceInfo", "/api/base/storeGoods/listProductSalesVolume",
              "/api/inventory/posStock/listProductStock"})
            server.addFault({.path = path, .body = languageBody(nlohmann::json::array())});
        // Here the payload is an object with an empty offlineData list, not a bare array.
        server.addFault({.path = "/api/base/storeGoods/runningActivityMainGoodsRecordV3",
                         .body = languageBody({{"offlineData", nlohmann::json::array()}})});
        testing::startStoreServices(worker, std::make_shared<testing::StoreSession>(kLanguageStoreId),
                                    server.baseUrl());
        // The callback reports success without fetching anything.
        DI::registerSingleton<GoodsRetailPriceMemoryCache>(std::make_shared<GoodsRetailPriceMemoryCache>(
            kLanguageStoreId,
            [](int64_t, std::vector<data_module::GoodsPosPullSpuItem>) -> QCoro::Task<bool> {
                co_return true;
            }));
        carts = std::make_shared<CartDataManager>(kLanguageStoreId, 1, data_module::localNow(),
                                                  data_module::CartLocalRepository(),
                                                  std::chrono::milliseconds(0));
        DI::registerSingleton<CartDataManager>(carts);
        // A fatal assertion inside a helper returns only from that helper; this wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(testing::openStoreDatabasesIn(worker, dir.path()));
        data_module::GoodsInsertMessage insert;
        insert.storeId = kLanguageStoreId;
        for (int64_t id = 1; id <= 3; ++id)
            insert.goods.push_back(data_module::JsonMap(languageGoods(id).toJson()));
        const auto inserted = await(worker.sendMessage<bool>(std::move(insert)));
        // The reply must be a Right that holds true; a Right with no value counts as a failure.
        ASSERT_TRUE(inserted.isRight() && inserted.right().value_or(false));
        cart = std::make_shared<CartListBloc>(
            carts, std::make_shared<GoodsRepository>([]() -> QCoro::Task<bool> { co_return true; }));
        DI::registerSingleton<CartListBloc>(cart);
    }
    // The window goes first because its page uses the cart bloc. The bloc is then closed and
    // unregistered ahead of the cart manager it was built on, and the store services stop before
    // the server they were pointed at.
    void TearDown() override {
        window.reset();
        cart->close();
        DI::unregister<CartListBloc>();
        cart.reset();
        DI::unregister<CartDataManager>();
        DI::unregister<GoodsRetailPriceMemoryCache>();
        testing::stopStoreServices(worker);
        server.stop();
    }

    // Members are destroyed in reverse order, so the directory holding the databases outlives the
    // worker declared below it.
    QTemporaryDir dir;
    devserver::DevServer server;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    std::shared_ptr<CartDataManager> carts;
    std::shared_ptr<CartListBloc> cart;
    std::unique_ptr<QWidget> window;
};

TEST_P(CashierPageLanguageTest, TheCashierPageWithCartLinesCutsNoText) {
    ScopedLanguage language(GetParam());
    CashierPage::Params params;
    // The page gets the fixture's own bloc, so lines added through `cart` appear in its panel.
    params.cartBloc = [this] { return cart; };
    window = std::make_unique<QWidget>();
    window->resize(1440, 900);
    auto* page = new CashierPage(std::move(params), window.get());
    // The page is a plain child with no layout around it, so it is sized by hand to fill the
    // window.
    page->resize(window->size());
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Waits for the three stored goods and an idle goods bloc, so the cart lines are added to a
    // page that has finished loading.
    ASSERT_TRUE(
        spinUntil([&] { return page->grid()->cells().size() == 3u && !page->goodsBloc().isWorking(); }));
    for (int64_t id = 1; id <= 3; ++id) cart->add(CartListAddSkuItemEvent{languageLine(id)});
    ASSERT_TRUE(spinUntil([&] { return page->cartPanel() && page->cartPanel()->cells().size() == 3; }));
    ASSERT_TRUE(spinPastQueued());  // the panel has laid out and drawn its rows

    // The picture is taken before the text checks, so it is there to look at when they fail.
    EXPECT_TRUE(window->grab().save(languageShot("cashier", GetParam())));
    expectNothingCut(window.get());
    expectAllInLanguage(window.get(), GetParam());
}

// By default the cases are numbered by position in the list, so the French one ends in /2.
INSTANTIATE_TEST_SUITE_P(Shipped, CashierPageLanguageTest, ::testing::ValuesIn(kShippedLanguages));

// The settlement fixture already brings the gtest base class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second one.
class SettlementPageLanguageTest : public settlement_test::SettlementBlocFixture,
                                   public ::testing::WithParamInterface<const char*> {
protected:
    // The layout was built on the bloc from start(), so the window is destroyed before the base
    // fixture is torn down.
    void TearDown() override {
        window.reset();
        PaymentEditOnlineAmountDeskCell::setFlagHost(QString());  // the layout set the static host
        SettlementBlocFixture::TearDown();
    }
    std::unique_ptr<QWidget> window;
};

TEST_P(SettlementPageLanguageTest, TheSettlementPageCutsNoText) {
    ScopedLanguage language(GetParam());
    storeSeedPayments();
    SettlementPayBloc& bloc = start({});
    SettlementDeskLayoutOptions options;
    // Checkout events are dropped and all others reach the bloc, so the page can fill itself but
    // cannot begin a checkout during the test.
    options.send = [&bloc](SettlementPayEvent event) {
        if (!std::holds_alternative<SettlementPayCheckout>(event)) bloc.add(std::move(event));
    };
    options.pop = [] {};
    options.toast = [](const QString&) {};
    window = std::make_unique<QWidget>();
    window->resize(1280, 800);
    auto* layout = new SettlementDeskLayout(bloc, std::move(options), window.get());
    layout->resize(window->size());
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(spinPastQueued());

    EXPECT_TRUE(window->grab().save(languageShot("settlement", GetParam())));
    expectNothingCut(window.get());
    expectAllInLanguage(window.get(), GetParam(), seedPaymentNames());
}

INSTANTIATE_TEST_SUITE_P(Shipped, SettlementPageLanguageTest, ::testing::ValuesIn(kShippedLanguages));

class NavigationLanguageTest : public ShippedLanguageTest {};

TEST_P(NavigationLanguageTest, TheDashboardsTabsAreTitledInTheLanguage) {
    ScopedLanguage language(GetParam());
    // Six permission codes are expected to give seven tabs. The titles are checked directly,
    // without building a window.
    const auto items = posDeskTabItems(
        service_module::OpenUserPermission::fromCodes({"posCashier_see", "posDashboard_see", "posOrders_see",
                                                       "posRefund_see", "pos_member_view", "stock_see"}));
    ASSERT_EQ(items.size(), 7u);
    QStringList titles;
    for (const auto& item : items) titles << item.title;
    for (const auto& text : foreignTexts(titles, GetParam())) ADD_FAILURE() << text.toStdString();
    // The exact list also pins the order and catches what foreignTexts lets through, such as a
    // title found in no table or one taken from the wrong French row.
    if (std::string(GetParam()) == "fr") {
        EXPECT_EQ(titles, QStringList({"Caisse", "Tableau", "Commandes", "Remb.", "Client", "Opérations",
                                       "Paramètres"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, NavigationLanguageTest, ::testing::ValuesIn(kShippedLanguages));

class ReceiptLanguageTest : public ShippedLanguageTest {};

// The printer's picture of a full sale: its texts wrap inside the paper, so the picture only grows.
TEST_P(ReceiptLanguageTest, TheReceiptIsDrawnInTheLanguage) {
    ScopedLanguage language(GetParam());
    // This suite has no SetUp of its own, so the JSON converters are set up here, before the
    // receipt fixture is loaded.
    data_module::initDataJsonConvert();
    const auto receipt = testing::loadFixture(QStringLiteral("sale_80mm_full"));
    // A raster image has no widgets to measure, so the test checks that a picture is produced and
    // saved; the wording is judged by eye from the file.
    const auto image = await(
        PosReceiptPdfHelper::buildRasterImage(receipt.order, receipt.printData, receipt.receiptTemplate));
    ASSERT_TRUE(image.isRight());
    ASSERT_FALSE(image.right().isNull());
    EXPECT_TRUE(image.right().save(languageShot("receipt", GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Shipped, ReceiptLanguageTest, ::testing::ValuesIn(kShippedLanguages));

}  // namespace
}  // namespace pos_module
