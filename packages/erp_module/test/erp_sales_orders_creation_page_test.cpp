// The sales order editor page against the dev server, shown offscreen: what it renders from the
// editor's states, how it fills its own fields once, the price and currency questions, the entry
// tiles, the delivery card and the save.
#include "erp_module/src/sales_order/screen/sales_orders_creation_page.h"

#include "erp_module/src/address/screen/shipping_address_edit_route.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_orders_route.h"
#include "erp_module/src/goods_picking/screen/goods_specification_page.h"
#include "erp_module/src/goods_picking/screen/sales_orders_scan_item_route.h"
#include "erp_module/src/order_assistant/screen/rariz_uzive_route.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_delivery_card.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_info_section.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_items_section.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_bloc.h"
#include "erp_module/src/ui/pavu_chip_selector.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_document_fixture.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/calendar/pavu_calendar_view.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <deque>
#include <functional>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// Each name does two jobs: it is the route name the editor pushes, and the text of the stub label
// shown for it. A page the editor starts to open needs its name added here, or this binding
// declares no stub for it.
const char* const kCreationPagePushed[] = {"GoodsOrdersRoute", "SalesOrdersScanItemRoute", "RarizUziveRoute",
                                           "ShippingAddressEditRoute"};

// The pages the editor opens, as labels; every pushed route object is kept.
class CreationPageBinding : public core_module::RouterBindingBase {
public:
    // The vector is borrowed, not owned. Builders copy this pointer, so the vector has to stay
    // alive for as long as a declared route can still be built.
    explicit CreationPageBinding(std::vector<core_module::PageRouteInfo>* pushed) : pushed_(pushed) {}
    std::vector<core_module::RouteDeclaration> routes(
        std::vector<core_module::RouteDeclaration> previous) const override {
        // The stubs go in front and the declarations handed in are appended behind them, so
        // nothing declared earlier is dropped.
        std::vector<core_module::RouteDeclaration> own;
        for (const char* name : kCreationPagePushed) {
            core_module::RouteDeclaration page;
            page.name = QString::fromLatin1(name);
            // The lambda captures the string literal's address and a copy of the vector pointer
            // instead of `this`, so a declaration stays usable without the binding object.
            page.builder = [name, pushed = pushed_](const core_module::PageRouteInfo& route) -> QWidget* {
                pushed->push_back(route);
                return new QLabel(QString::fromLatin1(name));
            };
            own.push_back(std::move(page));
        }
        own.insert(own.end(), previous.begin(), previous.end());
        return own;
    }

private:
    std::vector<core_module::PageRouteInfo>* pushed_;
};

// Turns an event into a short line, so that a test can compare a whole sequence of events with a
// plain list of strings. A currency event with id 2 and keepPrice set gives "currency 2 keep".
// Event types with no branch here come out as "other", so a new event that a test must tell apart
// needs its own branch.
std::string creationPageEventText(const SalesOrdersCreationEvent& event) {
    if (const auto* e = std::get_if<SalesOrdersDidSelectedCurrency>(&event))
        return "currency " + std::to_string(e->currency.id) + (e->keepPrice ? " keep" : " refresh");
    // An event without a grade removes the price list and reads "grade none". That differs from a
    // grade that is present but has no id, which reads "grade 0".
    if (const auto* e = std::get_if<SalesOrdersSelectPriceGrade>(&event))
        return e->priceGrade ? "grade " + std::to_string(e->priceGrade->id.value_or(0)) : "grade none";
    if (const auto* e = std::get_if<SalesOrdersDidSelectedCustomer>(&event))
        return "customer " + std::to_string(e->customer.id.value_or(0));
    if (const auto* e = std::get_if<SalesOrdersDidSelectedWarehouse>(&event))
        return "warehouse " + std::to_string(e->warehouse.id.value_or(0));
    if (const auto* e = std::get_if<SalesOrdersDeliveryMethodChangedEvent>(&event))
        return "delivery " + std::to_string(e->method);
    // The file addresses follow in the order of the event, each after a space, so the text also
    // proves the order of the files: "confirm <first> <second>".
    if (const auto* e = std::get_if<SalesOrdersConfirm>(&event)) {
        std::string text = "confirm";
        for (const auto& file : e->files) text += " " + file.url.toStdString();
        return text;
    }
    if (std::holds_alternative<SalesOrdersCreationInitial>(event)) return "initial";
    if (std::holds_alternative<SalesOrdersLoadCustomerCustomFieldEvent>(event)) return "custom fields";
    // The event carries a pointer to the state member it changes, and comparing that pointer tells
    // which text was edited. The note is logged with its text, the order number without it. A
    // change to some other field falls through to "other".
    if (const auto* e = std::get_if<SalesOrdersFieldChanged>(&event)) {
        if (e->field == &SalesOrdersCreationState::orderNumber) return "number";
        if (e->field == &SalesOrdersCreationState::remark) return "note " + e->text;
    }
    return "other";
}

// The code serves as the symbol too, so texts made from either one are the same in these tests.
CurrencyEntity creationPageCurrency(int64_t id, const char* code) {
    CurrencyEntity currency;
    currency.id = id;
    currency.currencyCode = code;
    currency.currencySymbol = code;
    return currency;
}

// A grade counts as enabled unless the caller passes false. The customer tests pass false to get a
// disabled grade, which the page must treat as no grade.
PriceGradeEntity creationPageGrade(int64_t id, std::optional<bool> state = true) {
    PriceGradeEntity grade;
    grade.id = id;
    grade.name = "Grade " + std::to_string(id);
    grade.state = state;
    return grade;
}

// Passing nullopt for the grade or the currency gives a customer without one, and the picker tests
// expect different events in that case.
CustomerEntity creationPageCustomer(int64_t id, std::optional<PriceGradeEntity> grade,
                                    std::optional<CurrencyEntity> currency) {
    CustomerEntity customer;
    customer.id = id;
    customer.name = std::string("Jabali Traders");
    customer.gradeData = std::move(grade);
    customer.currencyDTO = std::move(currency);
    return customer;
}

// Runs one real page with its bloc inside a shown window, with the pickers and the question dialog
// replaced by scripted ones. A test queues a choice in a next... member and a reply in `answers`,
// calls a page method, then compares `sent` with the expected sequence. Pushed pages are stub
// labels, read back from the router's stack.
class SalesOrdersCreationPageTest : public ErpApiTest {
protected:
    void SetUp() override {
        ErpApiTest::SetUp();
        // Global settings that the assertions lean on: the Date cell is compared in dd/MM/yyyy,
        // and currency id 1 is the home currency. TearDown puts an empty symbol back.
        config_module::Config::setSymbol(config_module::SymbolConfig::from({.currencyCode = "KES",
                                                                            .currencyId = 1,
                                                                            .currencySymbol = "KSh",
                                                                            .dateTimeFormat = "dd/MM/yyyy",
                                                                            .decimalDigits = 2}));
        core_module::R::setColorThemeExtension({core_module::R::baseThemeColors()[0]});
        // The services are registered before open() creates a page, so the page and its bloc can
        // find them from their first step.
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        core_module::DI::registerSingleton<RemoteConfigManager>(
            std::make_shared<RemoteConfigManager>(api_shared()));
        core_module::DI::registerSingleton<CurrentCompanySource>(companies);
        window.resize(1280, 900);
        // The layout belongs to the window. open() adds the page through window.layout(), which
        // would be null without this line.
        new QVBoxLayout(&window);
        window.show();
        // Keyboard focus follows the active window, and several tests type or tab through the
        // page.
        QApplication::setActiveWindow(&window);
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<CreationPageBinding>(&built)});
        // The window hosts the router, which is why tests can find a sheet opened by the page with
        // window.findChild().
        router->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(router);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    void TearDown() override {
        // The page goes first, while the services are still registered, because closePage() waits
        // for handlers that may still be using them.
        closePage();
        // A toast left over from this test could satisfy a toast check in the next one. Deleting a
        // null pointer does nothing, so no check is needed.
        delete core_module::detail::currentToast();
        while (router->stack().size() > 0) router->removeRoute(router->top());
        // Widgets released with deleteLater() are destroyed now. Otherwise they would linger past
        // the test and could run their destructors after the services below are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::DI::unregister<core_module::AppNavigator>();
        core_module::DI::unregister<CurrentCompanySource>();
        core_module::DI::unregister<RemoteConfigManager>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        config_module::Config::setSymbol({});
        ErpApiTest::TearDown();
    }
    // Deletes the page and waits until its bloc has no running handler. Both open() and TearDown
    // call it, so it returns at once when there is no page.
    void closePage() {
        if (!page) return;
        // The counter's handle is copied before the delete, because page->bloc() cannot be asked
        // afterwards. The wait below still reads the count through it.
        const auto running = page->bloc().runningHandlers();
        delete page;
        page = nullptr;
        EXPECT_TRUE(spinUntil([&] { return *running == 0; }));
    }

    // Options whose pickers answer at once from the queued members instead of opening sheets. With
    // nothing queued a picker does nothing, which looks to the page like a sheet closed without a
    // choice. The lambdas hold `this`, so a page using them must not outlive the fixture.
    SalesOrdersCreationPage::Options scripted() {
        SalesOrdersCreationPage::Options options;
        options.customer = [this](std::optional<CustomerEntity>, std::function<void(CustomerEntity)> chosen) {
            // The exchange empties the slot before `chosen` runs, so one queued choice serves one
            // opening. Tests also read the emptied slot as proof that the picker was really
            // opened.
            if (nextCustomer) chosen(*std::exchange(nextCustomer, std::nullopt));
        };
        options.currency = [this](std::optional<CurrencyEntity>, std::optional<int64_t>,
                                  std::optional<int64_t>, std::function<void(CurrencyEntity)> chosen) {
            if (nextCurrency) chosen(*std::exchange(nextCurrency, std::nullopt));
        };
        options.priceGrade = [this](std::optional<PriceGradeEntity>,
                                    std::function<void(PriceGradeEntity)> chosen) {
            if (nextGrade) chosen(*std::exchange(nextGrade, std::nullopt));
        };
        // A salesperson picker that chooses nobody. The keyboard test sets this option to null to
        // get the page's own sheet instead.
        options.employee = [](std::optional<EmployeeEntity>, std::function<void(EmployeeEntity)>) {};
        // Stands in for the question dialog and replies without waiting. true and false are its
        // two buttons and nullopt is the close icon. What a button means depends on the question:
        // true keeps prices in the currency question, but applies the change in the price list
        // questions.
        options.ask = [this](core_module::PavuConfirmDialog dialog) -> QCoro::Task<std::optional<bool>> {
            asked.push_back(dialog.content.toStdString());
            // The question also goes into the event log, so that a test can check its place among
            // the events, for example "asked" before "grade 6".
            sent.push_back("asked");
            // The reply is copied before the pop, which would destroy it. An empty queue gives
            // nullopt, the same as a closed dialog, so a question the test did not expect changes
            // no prices.
            const std::optional<bool> answer = answers.empty() ? std::nullopt : answers.front();
            if (!answers.empty()) answers.pop_front();
            co_return answer;
        };
        // Logs the events that the page itself sends. Events a test puts in with bloc().add() do
        // not pass through here, and the test that closes pickers without a choice relies on that
        // when it expects an empty log.
        options.sent = [this](const SalesOrdersCreationEvent& event) {
            sent.push_back(creationPageEventText(event));
        };
        return options;
    }

    // Shown and loaded, the warehouse chosen.
    SalesOrdersCreationPage& open(SalesOrdersCreationPanel panel,
                                  std::optional<SalesOrdersCreationPage::Options> options = std::nullopt) {
        // An earlier page is closed first, so a test can call open() once per case in a loop.
        // References to the earlier page are dead from here on.
        closePage();
        page = new SalesOrdersCreationPage(SalesOrdersParameter{std::move(panel)},
                                           options ? *options : scripted());
        // Adding the page to the layout makes it a child of the window, which then owns it.
        // closePage() deletes it earlier than that, and a deleted child leaves its parent by
        // itself.
        window.layout()->addWidget(page);
        // The date, the warehouse and the end of loading can arrive in separate states, so the
        // wait asks for them together and for idle handlers. It is an EXPECT because ASSERT needs
        // a function returning void, so after a timeout the test is marked failed and still goes
        // on with the page.
        EXPECT_TRUE(spinUntil([&] {
            const auto& state = page->bloc().state();
            return state.startDate.has_value() && !state.loading && state.warehouse.has_value() &&
                   *page->bloc().runningHandlers() == 0;
        }));
        return *page;
    }
    // Adds lines with sku ids 1 to count, each of quantity 2, and waits until the state holds that
    // number. The page must have no lines before, or the count would not prove what was added. A
    // failed ASSERT leaves this helper but not the calling test.
    void withLines(int count) {
        std::vector<SkuItem> lines;
        for (int i = 1; i <= count; ++i) lines.push_back(vatLine(i, "100", "2"));
        page->bloc().add(SalesOrdersAddSkuList{lines});
        ASSERT_TRUE(spinUntil([&] { return page->bloc().state().skuList.size() == std::size_t(count); }));
    }
    // Gives false if a handler is still running when the wait runs out. Tests first wait for the
    // state their event sets and then call this, so that follow-up work such as loading a
    // customer's address is finished too.
    bool idle() const {
        return spinUntil([&] { return *page->bloc().runningHandlers() == 0; });
    }
    // The toast is either a label itself or a widget containing one. With no toast the text is
    // empty, so a spinUntil() that compares texts simply goes on waiting.
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }
    // The route objects now on the router's stack, the oldest first.
    std::vector<core_module::PageRouteInfo> pushedRoutes() const {
        // Stack entries without a page are left out, so a sheet or dialog on the router does not
        // disturb tests that expect exactly one pushed page.
        std::vector<core_module::PageRouteInfo> out;
        for (const auto& route : router->stack())
            if (route->page()) out.push_back(*route->page());
        return out;
    }
    // After the queued shows and layout passes of the last render, as the screen shows it.
    void shoot(const char* name) {
        // One pass can post new layout and show events, so a single pass may grab a half-arranged
        // page.
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        // The name has to contain ".png". The second picture's path is made by replacing that
        // part, so "x.png" also gives "x_body.png", and without it both pictures would go to one
        // path. Whether the saving worked is not checked; the pictures are for people to look at.
        const QString path = QDir::temp().filePath(QString::fromLatin1(name));
        page->grab().save(path);
        // the whole scrolled body beside it
        page->scroll()->widget()->grab().save(
            QString(path).replace(QStringLiteral(".png"), QStringLiteral("_body.png")));
    }
    // What the page added after the load.
    std::vector<std::string> sentSinceLoad() {
        std::vector<std::string> out;
        for (const auto& line : sent)
            if (line != "initial" && line != "custom fields" && line.rfind("warehouse", 0) != 0 &&
                line != "number")
                out.push_back(line);
        return out;
    }

    std::shared_ptr<FixedCompanySource> companies = std::make_shared<FixedCompanySource>();
    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    std::vector<core_module::PageRouteInfo> built;
    // Owned by the window once open() has added it. closePage() deletes it and sets this to null,
    // so null means that no page is open.
    SalesOrdersCreationPage* page = nullptr;
    // One-shot choices for the scripted pickers. A slot that is still full after a call shows that
    // its picker was not opened.
    std::optional<CustomerEntity> nextCustomer;
    std::optional<CurrencyEntity> nextCurrency;
    std::optional<PriceGradeEntity> nextGrade;
    // Replies to the coming questions, the front one first. An inner nullopt is a dialog closed
    // without an answer.
    std::deque<std::optional<bool>> answers;
    std::vector<std::string> asked;
    // The page's events as text, with "asked" entries where a question came up. It also fills
    // while a page loads, so tests clear it just before the step they check.
    std::vector<std::string> sent;
};

TEST_F(SalesOrdersCreationPageTest, ANewOrderShowsHeaderAndTilesThenLinesTotalsDeliveryAndFiles) {
    auto& p = open(SalesOrdersCreation{});
    auto* bar = p.findChild<core_module::PavuAppBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->findChildren<core_module::TextView*>().size() > 0);
    EXPECT_EQ(bar->findChildren<core_module::TextView*>().front()->text(), QStringLiteral("New Sales Order"));
    EXPECT_FALSE(p.loadingView()->isVisible());
    // the number once from the bloc, the default warehouse chosen by itself
    const auto number = QString::fromStdString(p.bloc().state().orderNumber);
    ASSERT_FALSE(number.isEmpty());
    // The field is filled by a render that can come after the state, hence a wait rather than a
    // direct comparison.
    EXPECT_TRUE(spinUntil([&] { return p.infoSection()->orderNumberField()->textBox()->text() == number; }))
        << p.infoSection()->orderNumberField()->textBox()->text().toStdString();
    // Nobody chose a warehouse here: 101 is the dev server's default, the same one the cell shows
    // as "Nairobi Main" below.
    EXPECT_EQ(p.bloc().state().warehouse->id, std::optional<int64_t>(101));
    // the header cells show what the bloc holds, after every render
    EXPECT_TRUE(
        spinUntil([&] { return p.infoSection()->cellText(QStringLiteral("Warehouse")) == "Nairobi Main"; }));
    // the day may come in a later state than the warehouse
    EXPECT_TRUE(spinUntil([&] {
        const auto& day = p.bloc().state().startDate;
        return day && p.infoSection()->cellText(QStringLiteral("Date")) ==
                          day->toString(QStringLiteral("dd/MM/yyyy"));
    })) << p.infoSection()->cellText(QStringLiteral("Date")).toStdString();
    // a number typed over the bloc's reaches the bloc and stays in the field
    erpClick(p.infoSection()->toggle());
    // The number field is hidden until the section is opened with its toggle, and the typing below
    // needs it shown.
    ASSERT_TRUE(spinUntil([&] { return p.infoSection()->orderNumberField()->isVisible(); }));
    auto* numberBox = p.infoSection()->orderNumberField()->textBox();
    numberBox->setFocus();
    // Selecting the text first makes the typed keys replace the generated number. Without it they
    // would be inserted into that number.
    numberBox->selectAll();
    QTest::keyClicks(numberBox, QStringLiteral("SO-MINE-1"));
    // Checked without a wait, so the typed text must have reached aggregate() by the time the last
    // key has been handled.
    EXPECT_EQ(p.bloc().aggregate().orderNumber, "SO-MINE-1");
    // An unrelated change brings a new state and a render. The page must not fill the number field
    // a second time then, or it would overwrite what the user typed.
    p.bloc().add(SalesOrdersDeliveryMethodChangedEvent{2});
    ASSERT_TRUE(spinUntil([&] { return p.bloc().state().deliveryMethod == std::optional<int64_t>(2); }));
    EXPECT_EQ(numberBox->text(), QStringLiteral("SO-MINE-1"));
    // without lines only the header and the tiles
    EXPECT_EQ(p.itemsSection(), nullptr);
    // Unlike the items section, which is null until there are lines, the delivery card and the
    // attachments exist from the start and are just hidden.
    EXPECT_FALSE(p.deliveryCard()->isVisible());
    EXPECT_FALSE(p.attachSection()->isVisible());
    shoot("sales_orders_creation_new_empty.png");

    withLines(2);
    p.bloc().add(SalesOrdersDidSelectedCustomer{creationPageCustomer(30501, std::nullopt, std::nullopt)});
    ASSERT_TRUE(spinUntil([&] { return p.bloc().state().customer.has_value(); }));
    // If that address arrived after the one set below, it could replace it and spoil the check of
    // the address texts.
    ASSERT_TRUE(idle());  // the customer's own address has come
    ShippingAddressEntity address;
    address.contactName = "Amina Otieno";
    address.contactPhone = "0722000111";
    address.detailAddress = "Moi Avenue 12";
    address.cityName = "Nairobi";
    p.bloc().add(SalesOrdersShippingAddressChangedEvent{address});
    // The null check comes first because the items section is created on a render after the lines
    // arrive.
    ASSERT_TRUE(spinUntil([&] { return p.itemsSection() && p.itemsSection()->cards().size() == 2; }));
    EXPECT_FALSE(p.itemsSection()->rows().empty());
    EXPECT_TRUE(spinUntil([&] {
        return p.infoSection()->cellText(QStringLiteral("Customer")) == "Jabali Traders" &&
               p.itemsSection()->isVisible() && p.deliveryCard()->isVisible() &&
               p.attachSection()->isVisible();
    }));
    // Three texts are expected from four fields: the contact's name, the phone, and the detail
    // address joined with the city as "Moi Avenue 12, Nairobi".
    EXPECT_TRUE(spinUntil([&] {
        return p.deliveryCard()->addressTexts() ==
               QStringList({"Amina Otieno", "0722000111", "Moi Avenue 12, Nairobi"});
    }));
    EXPECT_EQ(p.infoSection()->cellText(QStringLiteral("Warehouse")), QStringLiteral("Nairobi Main"));
    shoot("sales_orders_creation_new_lines.png");
    // the notes lie above the files, never over them
    const auto* note = p.attachSection()->noteBox();
    const QWidget* picker = p.attachSection()->filePicker();
    // Both points are mapped into the section's own coordinates, since the two widgets may have
    // different parents. The lower edge of the notes must not pass the upper edge of the picker.
    EXPECT_LE(note->mapTo(p.attachSection(), QPoint(0, note->height())).y(),
              picker->mapTo(p.attachSection(), QPoint(0, 0)).y());
}

TEST_F(SalesOrdersCreationPageTest, AnEditedOrderShowsItsNumberNotesAndFilesAndKeepsOrTakesAWarehouse) {
    struct Case {
        const char* name;
        std::optional<int64_t> warehouseId;
        int64_t shownWarehouse;
    };
    // With id 102 the order's own warehouse must survive the default choice. With no id the page
    // must fall back to 101, the first in the list, as it does for a new order.
    for (const Case c :
         {Case{"own warehouse kept", 102, 102}, Case{"none: the first listed", std::nullopt, 101}}) {
        SCOPED_TRACE(c.name);
        sent.clear();
        SalesOrdersEditing editing;
        editing.id = 7001;
        editing.customerId = 30501;
        editing.customerName = "Tumaini Stores";
        editing.time = QDateTime::currentDateTime();
        editing.opening.orderNumber = "SO-7001";
        editing.opening.remark = "Deliver before noon";
        editing.files = {FileEntity{.name = "a.pdf", .url = "https://files.test/a.pdf"},
                         FileEntity{.name = "b.png", .url = "https://files.test/b.png"}};
        editing.skuList = {vatLine(1, "100", "1")};
        editing.warehouseId = c.warehouseId;
        // The name goes with the id, so the second case has neither and gives the page nothing to
        // keep.
        if (c.warehouseId) editing.warehouseName = "Mombasa Depot";
        auto& p = open(editing);
        // No wait is needed for the number, the notes and the files, because open() returns after
        // loading is done and the handlers are idle.
        EXPECT_EQ(p.infoSection()->orderNumberField()->textBox()->text(), QStringLiteral("SO-7001"));
        EXPECT_EQ(p.attachSection()->noteBox()->toPlainText(), QStringLiteral("Deliver before noon"));
        EXPECT_EQ(p.files()->uploadedUrls(), (QStringList{QStringLiteral("https://files.test/a.pdf"),
                                                          QStringLiteral("https://files.test/b.png")}));
        ASSERT_TRUE(spinUntil([&] { return p.bloc().state().warehouse.has_value(); }));
        EXPECT_EQ(p.bloc().state().warehouse->id, std::optional<int64_t>(c.shownWarehouse));
        EXPECT_TRUE(spinUntil([&] { return p.itemsSection() && p.itemsSection()->cards().size() == 1; }));
        // Taken in the second case alone, since both cases would write to the same path.
        if (!c.warehouseId) shoot("sales_orders_creation_edited.png");
    }
}

// Changing the currency can make existing prices wrong, so the page must ask when the order has
// lines. true keeps the prices, false refreshes them, and closing the dialog leaves the currency
// as it was.
TEST_F(SalesOrdersCreationPageTest, TheCurrencyQuestionFollowsTheLinesAndTheAnswer) {
    struct Case {
        const char* name;
        int lines;
        std::optional<bool> answer;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"no lines: no question", 0, std::nullopt, {"currency 2 refresh"}},
        {"Keep Existing Prices", 1, true, {"asked", "currency 2 keep"}},
        {"Refresh Prices", 1, false, {"asked", "currency 2 refresh"}},
        {"close icon: nothing", 1, std::nullopt, {"asked"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = open(SalesOrdersCreation{});
        if (c.lines) withLines(c.lines);
        // A customer is needed first, because without one the currency picker just shows a toast,
        // as the next test checks.
        p.bloc().add(SalesOrdersDidSelectedCustomer{creationPageCustomer(30501, std::nullopt, std::nullopt)});
        ASSERT_TRUE(spinUntil([&] { return p.bloc().state().customer.has_value(); }));
        ASSERT_TRUE(idle());
        // Cleared after idle(), so that events from the load and from the customer's arrival do
        // not count as results of the picker.
        sent.clear();
        // In the case without lines this reply stays unused, because no question comes up.
        answers = {c.answer};
        nextCurrency = creationPageCurrency(2, "USD");
        p.onSelectCurrency();
        // An emptied slot shows that the picker ran, and the length shows that the expected events
        // came. The idle() afterwards gives surplus events time to appear, so that the exact
        // comparison can catch them.
        EXPECT_TRUE(spinUntil([&] { return !nextCurrency && sent.size() == c.sent.size(); }));
        ASSERT_TRUE(idle());
        EXPECT_EQ(sent, c.sent);
        // The closed dialog ends its log with "asked", so that case has no new currency to wait
        // for in the state.
        if (!c.sent.empty() && c.sent.back().rfind("currency", 0) == 0) {
            EXPECT_TRUE(
                spinUntil([&] { return p.bloc().state().currency && p.bloc().state().currency->id == 2; }));
        }
    }
}

TEST_F(SalesOrdersCreationPageTest, TheCurrencyPickerWithoutACustomerOnlyAsksForOne) {
    auto& p = open(SalesOrdersCreation{});
    sent.clear();
    nextCurrency = creationPageCurrency(2, "USD");
    p.onSelectCurrency();
    EXPECT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Please select a customer"); }));
    // The choice is still queued, so the picker was not opened and the missing customer was
    // noticed before it.
    EXPECT_TRUE(nextCurrency.has_value());
    EXPECT_TRUE(sent.empty());
}

// Picking the grade the order already holds removes it, and picking another one takes it. With
// lines the page asks first, and just a true reply lets the event out. For example, holding 5 and
// picking 6 with a line and the reply false logs "asked" and nothing more.
TEST_F(SalesOrdersCreationPageTest, TheGradePickerAsksOnlyWhenTheOrderHasLines) {
    struct Case {
        const char* name;
        int lines;
        int64_t picked;  // the order holds grade 5
        std::optional<bool> answer;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"current grade, no lines: removed", 0, 5, std::nullopt, {"grade none"}},
        {"other grade, no lines: taken", 0, 6, std::nullopt, {"grade 6"}},
        {"current grade: Use Default Prices", 1, 5, true, {"asked", "grade none"}},
        {"current grade: Keep Existing Prices", 1, 5, false, {"asked"}},
        {"other grade: Apply New Price List", 1, 6, true, {"asked", "grade 6"}},
        {"other grade: Keep Existing Prices", 1, 6, false, {"asked"}},
        {"other grade: closed", 1, 6, std::nullopt, {"asked"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = open(SalesOrdersCreation{});
        if (c.lines) withLines(c.lines);
        // Grade 5 is put straight into the bloc, so every case starts from a held grade without
        // going through the picker under test.
        p.bloc().add(SalesOrdersSelectPriceGrade{creationPageGrade(5)});
        ASSERT_TRUE(spinUntil([&] { return p.bloc().state().priceGrade.has_value(); }));
        ASSERT_TRUE(idle());
        sent.clear();
        asked.clear();
        answers = {c.answer};
        nextGrade = creationPageGrade(c.picked);
        p.onSelectPriceGrade();
        EXPECT_TRUE(spinUntil([&] { return !nextGrade && sent.size() == c.sent.size(); }));
        ASSERT_TRUE(idle());
        EXPECT_EQ(sent, c.sent);
        // The cases without lines ask nothing and have no text to check. With lines the wording
        // must match the case: picking 5 again removes the price list, while picking 6 brings in a
        // new one.
        if (!asked.empty()) {
            EXPECT_EQ(asked.front(), c.picked == 5
                                         ? "You are removing the price list. Would you like to keep existing "
                                           "prices, or use the default product prices?"
                                         : "You have selected a new price list. Would you like to apply the "
                                           "new price list to update all product prices, or keep existing "
                                           "prices?");
        }
    }
}

// The expected order is the grade, then the customer, then the currency, with a question placed
// before the event it decides. The customer is taken whatever the reply about the grade is, and a
// customer without a currency causes no currency event.
TEST_F(SalesOrdersCreationPageTest, TheCustomerPickerSettlesTheGradeBeforeTheCustomerReachesTheBloc) {
    struct Case {
        const char* name;
        int lines;
        CustomerEntity customer;  // the order holds grade 5 and currency 1
        std::deque<std::optional<bool>> answers;
        std::vector<std::string> sent;
    };
    const auto kes = creationPageCurrency(1, "KES");
    const auto usd = creationPageCurrency(2, "USD");
    // In the first case the customer brings grade 6 and currency 2 to an order without lines, so
    // both are taken unasked. A disabled grade counts as none: without lines it removes grade 5,
    // and with a line it asks first, where false keeps grade 5. An equal currency is sent as a
    // refresh without a question, even when there is a line.
    const Case cases[] = {
        {"no lines",
         0,
         creationPageCustomer(30501, creationPageGrade(6), usd),
         {},
         {"grade 6", "customer 30501", "currency 2 refresh"}},
        {"no lines, disabled grade counts as none",
         0,
         creationPageCustomer(30501, creationPageGrade(6, false), std::nullopt),
         {},
         {"grade none", "customer 30501"}},
        {"same grade, same currency",
         1,
         creationPageCustomer(30501, creationPageGrade(5), kes),
         {},
         {"customer 30501", "currency 1 refresh"}},
        {"same grade, other currency: the currency question",
         1,
         creationPageCustomer(30501, creationPageGrade(5), usd),
         {true},
         {"customer 30501", "asked", "currency 2 keep"}},
        {"other grade: its dialog first",
         1,
         creationPageCustomer(30501, creationPageGrade(6), std::nullopt),
         {true},
         {"asked", "grade 6", "customer 30501"}},
        {"disabled grade: the removal question",
         1,
         creationPageCustomer(30501, creationPageGrade(6, false), std::nullopt),
         {false},
         {"asked", "customer 30501"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = open(SalesOrdersCreation{});
        if (c.lines) withLines(c.lines);
        p.bloc().add(SalesOrdersSelectPriceGrade{creationPageGrade(5)});
        // Sets the held currency to id 1, against which the customer's currency is compared: KES
        // is then the same and USD is different.
        p.bloc().add(SalesOrdersDidSelectedCurrency{kes, true});
        ASSERT_TRUE(spinUntil([&] { return p.bloc().state().priceGrade && p.bloc().state().currency; }));
        ASSERT_TRUE(idle());
        sent.clear();
        answers = c.answers;
        nextCustomer = c.customer;
        p.onSelectCustomer();
        EXPECT_TRUE(spinUntil([&] { return !nextCustomer && sent.size() == c.sent.size(); }));
        ASSERT_TRUE(idle());
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(SalesOrdersCreationPageTest, ClosingAPickerWithoutAChoiceChangesNothing) {
    auto& p = open(SalesOrdersCreation{});
    withLines(1);
    ASSERT_TRUE(idle());
    // A copy and not a reference, so it still holds the old customer and grade after the state has
    // moved on.
    const auto before = p.bloc().state();
    sent.clear();
    // No choice is queued, so the scripted pickers return without calling back.
    p.onSelectCustomer();
    p.onSelectPriceGrade();
    p.onSelectSalesperson();
    // a later event proves the pickers' turn has passed
    p.bloc().add(SalesOrdersDeliveryMethodChangedEvent{2});
    ASSERT_TRUE(spinUntil([&] { return p.bloc().state().deliveryMethod == std::optional<int64_t>(2); }));
    // The delivery event above is not in the log because the test added it and not the page. An
    // entry here would come from a picker.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(p.bloc().state().customer, before.customer);
    EXPECT_EQ(p.bloc().state().priceGrade, before.priceGrade);
}

TEST_F(SalesOrdersCreationPageTest, EntryTilesAskForCustomerAndWarehouseThenPushTheirPages) {
    auto& p = open(SalesOrdersCreation{});
    // Both tiles must refuse with the same message. The std::function casts give the two lambdas
    // one common type, which the braced list needs.
    for (const auto& tap : {std::function<void()>([&] { p.onSelectItem(); }),
                            std::function<void()>([&] { p.onScanBarcode(); })}) {
        // Without this the second tile could pass on the toast left by the first one.
        delete core_module::detail::currentToast();
        tap();
        EXPECT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Please select customer"); }));
    }
    EXPECT_TRUE(pushedRoutes().empty());

    withLines(1);
    p.bloc().add(SalesOrdersDidSelectedCustomer{creationPageCustomer(30501, std::nullopt, std::nullopt)});
    // The grade is set so that the pushed arguments can prove that they carry it along.
    p.bloc().add(SalesOrdersSelectPriceGrade{creationPageGrade(5)});
    ASSERT_TRUE(spinUntil([&] { return p.bloc().state().customer && p.bloc().state().priceGrade; }));
    ASSERT_TRUE(idle());

    p.onSelectItem();
    ASSERT_TRUE(spinUntil([&] { return pushedRoutes().size() == 1; }));
    // The cast gives null when the pushed route has other arguments, so a wrong page fails at the
    // next check instead of crashing.
    const auto goods = std::dynamic_pointer_cast<const GoodsOrdersRouteArgs>(pushedRoutes()[0].args());
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->param.customerId, 30501);
    EXPECT_EQ(goods->param.warehouseId, 101);
    EXPECT_EQ(goods->param.warehouseName, "Nairobi Main");
    EXPECT_EQ(goods->param.priceGradeId, std::optional<int64_t>(5));
    EXPECT_EQ(goods->param.skuList.size(), 1u);
    // The picking page gets the token of this very bloc, which ties its result to this editor.
    EXPECT_EQ(goods->param.ownerToken, p.bloc().ownerToken());
    // The stub is taken off the stack so that the next push is again the single page on it.
    router->removeRoute(router->top());

    p.onScanBarcode();
    ASSERT_TRUE(spinUntil([&] { return pushedRoutes().size() == 1; }));
    const auto scan = std::dynamic_pointer_cast<const SalesOrdersScanItemRouteArgs>(pushedRoutes()[0].args());
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(scan->customerID, 30501);
    EXPECT_EQ(scan->warehouseId, 101);
    EXPECT_EQ(scan->warehouse, QStringLiteral("Nairobi Main"));
    EXPECT_EQ(scan->priceGradeId, std::optional<int64_t>(5));
    EXPECT_EQ(scan->skuItems.size(), 1u);
    // The route is kept in a variable because two steps need it: finish() hands over the result,
    // and after that the route is removed.
    const auto scanRoute = router->top();
    scanRoute->finish(QVariant::fromValue(std::vector<SkuItem>{vatLine(7, "10", "1")}));
    router->removeRoute(scanRoute);
    // the scan page returns the whole working list
    EXPECT_TRUE(spinUntil([&] {
        const auto& lines = p.bloc().state().skuList;
        return lines.size() == 1 && lines.front().skuId == 7;
    }));

    p.onSmartOrdering();
    ASSERT_TRUE(spinUntil([&] { return pushedRoutes().size() == 1; }));
    EXPECT_EQ(pushedRoutes()[0].routeName(), QStringLiteral("RarizUziveRoute"));
    // the assistant's confirmed orders land as the editor's lines
    const auto assistant = std::dynamic_pointer_cast<const RarizUziveRouteArgs>(pushedRoutes()[0].args());
    // The assistant hands back its orders through this callback, so an unset one has to stop the
    // test before the call below.
    ASSERT_TRUE(assistant && assistant->parameter.onConfirm);
    auto orders = std::make_shared<std::vector<RarizUziveTotalEntity>>();
    orders->push_back(RarizUziveTotalEntity::fromJson(nlohmann::ordered_json::parse(
        R"({"goodVOs": [{"id": 501, "goodSpecificsInfoId": 9001, "name": "Maize Flour 2kg", "baseUnitId": 31,
            "nums": 4, "warehouseId": 101, "warehouseName": "Nairobi Main"}]})")));
    assistant->parameter.onConfirm(orders);
    // The new line's sku id is 9001, from goodSpecificsInfoId, and not the goods id 501. The check
    // looks for it anywhere in the list, so it does not settle what happens to the line that was
    // there before.
    EXPECT_TRUE(spinUntil([&] {
        const auto& lines = p.bloc().state().skuList;
        return std::any_of(lines.begin(), lines.end(),
                           [](const SkuItem& line) { return line.skuId == 9001; });
    }));
}

TEST_F(SalesOrdersCreationPageTest, AnAssistantResultGetsTheParameterBeforeItIsApplied) {
    window.resize(1280, 500);  // the lines lie below the top
    auto& p = open(SalesOrdersCreation{});
    withLines(1);
    ASSERT_TRUE(idle());
    ASSERT_TRUE(spinUntil([&] { return p.itemsSection() && p.itemsSection()->isVisible(); }));
    auto* bar = p.scroll()->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    // An empty result gives no parameter.
    EXPECT_FALSE(p.applyAssistantResult({}).has_value());
    RarizUziveTotalEntity result;
    // The parameter describes the order as it is now: one line, warehouse 101 and the rate "1".
    // The customer id is 0 because none has been chosen.
    const auto param = p.applyAssistantResult({result});
    ASSERT_TRUE(param.has_value());
    EXPECT_EQ(param->rate, "1");
    EXPECT_EQ(param->skuList.size(), 1u);
    EXPECT_EQ(param->warehouseId, 101);
    EXPECT_EQ(param->customerId, 0);
    // then the page glides down to the lines
    auto* gliding = static_cast<QPropertyAnimation*>(nullptr);
    // The animation is looked up by its object name while it runs. It is created some time after
    // the call, so the test has to wait for it.
    ASSERT_TRUE(spinUntil([&] {
        gliding = p.findChild<QPropertyAnimation*>(QStringLiteral("SalesOrdersCreationLinesScroll"));
        return gliding != nullptr;
    }));
    EXPECT_EQ(gliding->duration(), 800);
    EXPECT_EQ(gliding->easingCurve().type(), QEasingCurve::InOutCubic);
    // The page must have moved, and the animation object must be gone once it has ended.
    EXPECT_TRUE(spinUntil([&] { return bar->value() > 0 && !p.findChild<QPropertyAnimation*>(); }));
}

TEST_F(SalesOrdersCreationPageTest, DeliveryMethodAndShippingAddressWithoutACustomer) {
    auto& p = open(SalesOrdersCreation{});
    withLines(1);
    ASSERT_TRUE(idle());
    sent.clear();
    // a new order starts with "Delivery"; choosing it again clears it, choosing "Pickup" takes that
    ASSERT_EQ(p.bloc().state().deliveryMethod, std::optional<int64_t>(1));
    // Chip 0 stands for delivery method 1 and chip 1 for method 2, so an index and a method always
    // differ by one here.
    const auto& chips = p.deliveryCard()->methods()->chips();
    ASSERT_EQ(chips.size(), 2u);
    EXPECT_TRUE(
        spinUntil([&] { return p.deliveryCard()->methods()->chosenIndex() == std::optional<int>(0); }));
    erpClick(chips[0]);
    ASSERT_TRUE(spinUntil([&] { return !p.bloc().state().deliveryMethod; })) << testing::PrintToString(sent);
    EXPECT_TRUE(spinUntil([&] { return !p.deliveryCard()->methods()->chosenIndex(); }));
    erpClick(chips[1]);
    ASSERT_TRUE(spinUntil([&] { return p.bloc().state().deliveryMethod == std::optional<int64_t>(2); }));
    // The first click logs "delivery 1" although it cleared the method. The page sends the method
    // of the tapped chip, and the bloc clears it when it is already the chosen one.
    EXPECT_EQ(sent, (std::vector<std::string>{"delivery 1", "delivery 2"}));

    auto* address = p.deliveryCard()->addressTap();
    ASSERT_NE(address, nullptr);
    // With no address yet, the tile announces itself as an invitation to add one.
    EXPECT_EQ(address->accessibleName(), QStringLiteral("New Shipping Address"));
    EXPECT_TRUE(p.deliveryCard()->addressTexts().isEmpty());
    erpClick(address);
    EXPECT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Please select customer"); }));
    EXPECT_TRUE(pushedRoutes().empty());

    // with a customer: the address editor for a new default address
    p.bloc().add(SalesOrdersDidSelectedCustomer{creationPageCustomer(30501, std::nullopt, std::nullopt)});
    ASSERT_TRUE(spinUntil([&] { return p.bloc().state().customer.has_value(); }));
    ASSERT_TRUE(idle());
    // The push is checked only if the customer came without an address from the server. With an
    // address already there, this part does not apply and is passed over.
    if (!p.bloc().state().shippingAddress) {
        p.showShippingAddress();
        ASSERT_TRUE(spinUntil([&] { return pushedRoutes().size() == 1; }));
        const auto edit =
            std::dynamic_pointer_cast<const ShippingAddressEditRouteArgs>(pushedRoutes()[0].args());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->customerId, 30501);
        EXPECT_TRUE(edit->isDefault);
    }
}

// Tab (from where the focus is, else the window) until `target` has the focus; false when a round
// of the screen's stops never reached it.
bool tabTo(QWidget& window, const std::function<QWidget*()>& target) {
    // the keyboard reaches a window once it is active, which a loaded machine makes it late
    window.activateWindow();
    // A window that does not become active in time gives false, the same as a target that was not
    // reached, so callers need to assert the result.
    if (!QTest::qWaitForWindowActive(&window)) return false;
    // The bound ends the search when the target is not among the Tab stops. Events are processed
    // in each round so that a rebuilt page settles before the focus is compared.
    for (int i = 0; i < 200; ++i) {
        QCoreApplication::processEvents();
        // The target is asked for anew in each round because a render may replace the widget. A
        // null target does not count as reached, even when nothing has the focus.
        QWidget* wanted = target();
        if (wanted && QApplication::focusWidget() == wanted) return true;
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, Qt::Key_Tab);
    }
    return false;
}

void pressKey(QWidget& window, Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &window, key);
}

// A shown control of that name that Tab stops at.
// A row of a list of cards, which is one Tab stop: Tab into the list, then Down from row to row.
bool rowTo(QWidget& window, const std::function<QWidget*()>& target) {
    // Climbs from the focused widget through its parents and looks for the property that marks a
    // card list. The focused widget itself is included.
    auto inCardList = [] {
        for (const QWidget* up = QApplication::focusWidget(); up; up = up->parentWidget())
            if (up->property(core_module::kCardListProperty).toBool()) return true;
        return false;
    };
    // Tabbing stops at whichever comes first, the list that holds the rows or the target itself. A
    // target that is a Tab stop of its own is therefore reached as well.
    if (!tabTo(window, [&]() -> QWidget* { return inCardList() ? QApplication::focusWidget() : target(); }))
        return false;
    // The focus is compared before a key is pressed, so a row that already has it needs no Down.
    // The bound keeps a missing row from looping forever.
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() == target()) return true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    return false;
}

// Finds a widget by the name it gives to screen readers and gives null unless it is shown and
// takes the focus by Tab. Tests use null as the sign that a sheet has closed, so names should
// belong to one control on the screen; the first match wins.
QWidget* shownStop(const QWidget& window, const QString& name) {
    for (auto* w : window.findChildren<QWidget*>())
        if (w->accessibleName() == name && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) return w;
    return nullptr;
}

TEST_F(SalesOrdersCreationPageTest, EachHeaderPickerAndTheDeliveryChipsGoByKeyboardAndGiveTheFocusBack) {
    // Installed before the page is opened, so the controls are created with it in place.
    core_module::installAccessibleControls();
    auto options = scripted();
    options.employee = nullptr;  // the program's own salesperson sheet
    auto& p = open(SalesOrdersCreation{}, options);
    withLines(1);
    ASSERT_TRUE(idle());
    // Looks the cell up on each call. A cell may be made anew when its text changes, and a kept
    // pointer could then dangle.
    auto cell = [&](const char* title) -> QWidget* {
        return p.infoSection()->cell(QString::fromLatin1(title));
    };
    // the picker's cell, shown anew with `text`, has the keyboard back
    auto backOn = [&](const char* title, const QString& text) {
        // Text and focus are awaited together, because the focus must be on the cell that shows
        // the new text and not on an earlier one.
        return spinUntil([&] {
            return p.infoSection()->cellText(QString::fromLatin1(title)) == text &&
                   QApplication::focusWidget() == cell(title);
        });
    };

    // Warehouse: Enter opens its sheet, Escape closes it with nothing chosen, Space opens it again
    // and Space on a row chooses it
    ASSERT_TRUE(tabTo(window, [&] { return cell("Warehouse"); }));
    pressKey(window, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return shownStop(window, QStringLiteral("Mombasa Depot")) != nullptr; }));
    pressKey(window, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return !shownStop(window, QStringLiteral("Mombasa Depot")); }));
    EXPECT_TRUE(backOn("Warehouse", QStringLiteral("Nairobi Main")));
    // Pressed without tabbing again, so it works only if closing the sheet gave the focus back to
    // the Warehouse cell.
    pressKey(window, Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return shownStop(window, QStringLiteral("Mombasa Depot")) != nullptr; }));
    ASSERT_TRUE(rowTo(window, [&] { return shownStop(window, QStringLiteral("Mombasa Depot")); }));
    pressKey(window, Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return p.bloc().state().warehouse->id == std::optional<int64_t>(102); }));
    EXPECT_TRUE(backOn("Warehouse", QStringLiteral("Mombasa Depot")))
        << p.infoSection()->cellText(QStringLiteral("Warehouse")).toStdString();

    // Date: the calendar opens on the editor's day, an arrow goes a day on, Enter picks it
    const QDate day = p.bloc().state().startDate->date();
    ASSERT_TRUE(tabTo(window, [&] { return cell("Date"); }));
    pressKey(window, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return window.findChild<core_module::PavuCalendarView*>() != nullptr; }));
    // The arrow keys act on the table inside the calendar, so that inner view is the one to tab
    // to.
    auto* grid = window.findChild<core_module::PavuCalendarView*>()->calendar()->findChild<QTableView*>();
    ASSERT_TRUE(tabTo(window, [&] { return grid; }));
    pressKey(window, Qt::Key_Right);
    pressKey(window, Qt::Key_Return);
    // addDays() carries over the end of a month, so the expected day is right on whatever date the
    // test runs.
    ASSERT_TRUE(spinUntil([&] { return p.bloc().state().startDate->date() == day.addDays(1); }));
    EXPECT_TRUE(backOn("Date", day.addDays(1).toString(QStringLiteral("dd/MM/yyyy"))))
        << p.infoSection()->cellText(QStringLiteral("Date")).toStdString();

    // Salesperson: Enter opens the sheet of the server's salespeople, Escape leaves it, Enter on one
    // chooses it
    ASSERT_TRUE(tabTo(window, [&] { return cell("Salesperson"); }));
    // The text shown with nobody chosen is read from the page, so the check after Escape does not
    // depend on its wording.
    const QString noSalesperson = p.infoSection()->cellText(QStringLiteral("Salesperson"));
    pressKey(window, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return shownStop(window, QStringLiteral("Brian Mwangi")) != nullptr; }));
    pressKey(window, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return !shownStop(window, QStringLiteral("Brian Mwangi")); }));
    EXPECT_TRUE(backOn("Salesperson", noSalesperson));
    pressKey(window, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return shownStop(window, QStringLiteral("Brian Mwangi")) != nullptr; }));
    ASSERT_TRUE(rowTo(window, [&] { return shownStop(window, QStringLiteral("Brian Mwangi")); }));
    pressKey(window, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] {
        const auto& employee = p.bloc().state().employee;
        return employee && employee->id == 89;
    }));
    EXPECT_TRUE(backOn("Salesperson", QStringLiteral("Brian Mwangi")));

    // Delivery or pickup: chips chosen where they stand, the keyboard staying on the chip
    const auto& chips = p.deliveryCard()->methods()->chips();
    ASSERT_EQ(chips.size(), 2u);
    ASSERT_TRUE(tabTo(window, [&] { return chips[1]; }));
    pressKey(window, Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return p.bloc().state().deliveryMethod == std::optional<int64_t>(2); }));
    EXPECT_TRUE(
        spinUntil([&] { return p.deliveryCard()->methods()->chosenIndex() == std::optional<int>(1); }));
    // Compared directly, with no wait: choosing a chip must not move the focus away from it.
    EXPECT_EQ(QApplication::focusWidget(), chips[1]);
    // tabTo() only goes forward, so getting from the second chip to the first can take a whole
    // round of the screen.
    ASSERT_TRUE(tabTo(window, [&] { return chips[0]; }));
    pressKey(window, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return p.bloc().state().deliveryMethod == std::optional<int64_t>(1); }));
}

// The sheet receives the tapped line and reports back through onConfirm. An answer may change just
// the tapped line, and only when its goods match.
TEST_F(SalesOrdersCreationPageTest, ALineTapOpensItsSpecificationSheetWhoseFirstLineReplacesIt) {
    auto& p = open(SalesOrdersCreation{});
    withLines(2);
    p.bloc().add(SalesOrdersSelectPriceGrade{creationPageGrade(5)});
    ASSERT_TRUE(spinUntil([&] { return p.bloc().state().priceGrade.has_value(); }));
    ASSERT_TRUE(idle());
    ASSERT_TRUE(spinUntil([&] { return p.itemsSection() && p.itemsSection()->cards().size() == 2; }));
    // A copy of the line as it was when tapped, since the state's list changes below and the
    // checks still need the old ids.
    const SkuItem second = p.bloc().state().skuList[1];
    p.onClickSkuItem(1, second);
    GoodsSpecificationPage* sheet = nullptr;
    // The sheet opens some time after the tap, so the condition stores the pointer and tests it in
    // one step.
    ASSERT_TRUE(spinUntil([&] { return (sheet = window.findChild<GoodsSpecificationPage*>()) != nullptr; }));
    const auto& parameter = sheet->bloc()->parameter();
    EXPECT_EQ(parameter.goodsId, second.goodsId);
    EXPECT_EQ(parameter.warehouseId, second.warehouseId);
    ASSERT_TRUE(parameter.skuItem.has_value());
    EXPECT_EQ(parameter.skuItem->skuId, second.skuId);
    EXPECT_EQ(parameter.priceGradeId, std::optional<int64_t>(5));
    EXPECT_TRUE(parameter.showWarehouse);
    EXPECT_TRUE(parameter.unitSelectable);
    // nothing confirmed: the lines stay; an answer for another goods is refused; the first
    // confirmed line of the tapped goods replaces it
    parameter.onConfirm({}, nullptr);
    // This line has goods of its own, so it is not a version of the tapped item and must be
    // refused.
    parameter.onConfirm({vatLine(9, "50", "5")}, nullptr);
    // A marker event. Once its note is in the state, the two confirmations made before it have had
    // their turn, and the unchanged line below really means that they were refused.
    p.bloc().add(SalesOrdersFieldChanged{&SalesOrdersCreationState::remark, "after"});
    ASSERT_TRUE(spinUntil([&] { return p.bloc().state().remark == "after"; }));
    EXPECT_EQ(p.bloc().state().skuList[1].skuId, second.skuId);
    SkuItem otherSku = vatLine(9, "50", "4");
    // Gives the new line the tapped line's goods while the sku stays 9, which makes it an
    // acceptable replacement.
    otherSku.goodsId = second.goodsId;
    // Two lines are confirmed but just the first one lands: sku 9 takes place 1, sku 10 is
    // dropped, and sku 1 in place 0 stays. The list keeps its length of 2.
    parameter.onConfirm({otherSku, vatLine(10, "60", "1")}, nullptr);
    EXPECT_TRUE(spinUntil([&] {
        const auto& lines = p.bloc().state().skuList;
        return lines.size() == 2 && lines[1].skuId == 9 && lines[0].skuId == 1;
    }));
    EXPECT_EQ(p.bloc().state().skuList[1].goodsId, second.goodsId);
    EXPECT_EQ(p.bloc().state().skuList[1].quantity.toJson(), "4");
}

TEST_F(SalesOrdersCreationPageTest, ANarrowPageKeepsItsControlsApart) {
    window.resize(360, 780);
    auto& p = open(SalesOrdersCreation{});
    withLines(1);
    ASSERT_TRUE(idle());
    ASSERT_TRUE(spinUntil([&] { return p.attachSection()->isVisible() && p.deliveryCard()->isVisible(); }));
    shoot("sales_orders_creation_narrow.png");
    // the sections of the body, top to bottom, each below the one before
    std::vector<QWidget*> shown;
    // The list's type is spelled out because the sections are pointers to different classes, which
    // could not otherwise share one braced list.
    for (QWidget* section : std::initializer_list<QWidget*>{p.infoSection(), p.itemsSection(),
                                                            p.deliveryCard(), p.attachSection()})
        shown.push_back(section);
    // Positions are mapped into the scrolled body, so the scroll offset plays no part.
    // QRect::bottom() is the last row inside: a section at 0 with height 100 ends at 99, and the
    // next one may start at 100.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        const QRect above(shown[i - 1]->mapTo(p.scroll()->widget(), QPoint(0, 0)), shown[i - 1]->size());
        const QRect below(shown[i]->mapTo(p.scroll()->widget(), QPoint(0, 0)), shown[i]->size());
        EXPECT_LE(above.bottom(), below.top()) << i;
        // A section reaching past the viewport would be cut off at the right or need sideways
        // scrolling.
        EXPECT_LE(below.right(), p.scroll()->viewport()->width()) << i;
    }
    const auto* note = p.attachSection()->noteBox();
    const QWidget* picker = p.attachSection()->filePicker();
    EXPECT_LE(note->mapTo(p.attachSection(), QPoint(0, note->height())).y(),
              picker->mapTo(p.attachSection(), QPoint(0, 0)).y());
}

TEST_F(SalesOrdersCreationPageTest, TheOverlayCoversThePageWhileTheSaveIsOnItsWay) {
    auto& p = open(SalesOrdersCreation{});
    withLines(1);
    p.bloc().add(SalesOrdersDidSelectedCustomer{creationPageCustomer(30501, std::nullopt, std::nullopt)});
    // The customer's custom fields arrive after the customer, and the next step needs the list to
    // be there.
    ASSERT_TRUE(spinUntil([&] {
        const auto& state = p.bloc().state();
        return state.customer.has_value() && !state.customerCustomFields.empty();
    }));
    ASSERT_TRUE(idle());
    // Gives each required field a value, so that no empty required field stands in the way of the
    // save.
    for (const auto& field : p.bloc().state().customerCustomFields)
        if (field.isRequired) p.bloc().add(SalesOrdersCustomerCustomFieldChangedEvent{field, "P051234567X"});
    ASSERT_TRUE(idle());
    // The server holds the answer back until releaseHeld(). Without this the save could finish
    // before the overlay was looked at.
    server.addFault({.path = "/api/business/saleOrder/saveForApp", .hold = true});
    p.onSave();
    // One held request proves that the save has left the page. The toast text is printed on
    // failure because a refused save tells its reason there.
    ASSERT_TRUE(spinUntil([&] { return server.heldRequests() == 1; })) << toastText().toStdString();
    EXPECT_TRUE(spinUntil([&] { return p.saveOverlay()->isVisible(); }));
    // The overlay is placed in the page's own coordinates, so equal rectangles mean that the whole
    // page is covered.
    EXPECT_EQ(p.saveOverlay()->geometry(), p.rect());
    server.releaseHeld();
    EXPECT_TRUE(spinUntil([&] { return !p.bloc().state().saveLoading && !p.saveOverlay()->isVisible(); }));
    EXPECT_TRUE(spinUntil([&] { return toastText() == QStringLiteral("Success"); }))
        << toastText().toStdString();
}

// A file with a local path counts as not yet uploaded and blocks the save. Files with a web
// address are ready and go out in the order they were set.
TEST_F(SalesOrdersCreationPageTest, SaveWaitsForUploadsThenSendsTheFilesInOrderAndTheNotes) {
    auto files = std::make_shared<core_module::PavuFilePickerController>(
        core_module::PavuFileType::all, std::make_shared<core_module::ImageCompressProcess>(), 9,
        std::make_shared<core_module::DefUploadFile>());
    auto uploadedPicker = std::make_shared<core_module::HttpPicker>();
    auto localPicker = std::make_shared<core_module::FilesPicker>();
    files->setPicker(uploadedPicker);
    files->addPicker(localPicker);
    auto options = scripted();
    // The page uses this controller instead of one of its own, so the test can change the files
    // from outside.
    options.files = files;
    auto& p = open(SalesOrdersCreation{}, options);
    withLines(1);
    ASSERT_TRUE(idle());
    QTest::keyClicks(p.attachSection()->noteBox(), QStringLiteral("Call first"));
    const core_module::PavuFile first{.id = files->nextId(),
                                      .path = QStringLiteral("https://files.test/first.pdf")};
    const core_module::PavuFile pending{.id = files->nextId(), .path = QStringLiteral("/tmp/second.png")};
    const core_module::PavuFile third{.id = files->nextId(),
                                      .path = QStringLiteral("https://files.test/third.png")};
    files->setInitialFiles({first, third});
    // Written straight into the picker's list, so the file stays in its waiting state and nothing
    // uploads it during the test.
    localPicker->files = {pending};
    sent.clear();

    p.onSave();
    EXPECT_TRUE(
        spinUntil([&] { return toastText() == QStringLiteral("The files is being uploaded, please wait"); }));
    EXPECT_TRUE(sent.empty());

    // Once the waiting file is gone, the same save must go through without reopening the page.
    files->removeFile(pending);
    p.onSave();
    ASSERT_TRUE(spinUntil([&] { return !sent.empty(); }));
    // Compares the first entry alone, so events that follow the confirmation do not matter. The
    // removed file is missing from the text, and first.pdf still comes before third.png.
    EXPECT_EQ(sent.front(), "confirm https://files.test/first.pdf https://files.test/third.png");
    // The typed note must be in the state when the confirmation goes out, although the test sends
    // no event for it itself.
    EXPECT_EQ(p.bloc().state().remark, "Call first");
}

}  // namespace
}  // namespace erp_module::test
