// The ERP editors as their user waits on them: one line's quantity changed through the page until
// the window has drawn it (the card and the totals), at 50, 200 and 500 lines, in the sales order,
// delivery, transfer and invoice editors; a key typed into a delivery line's quantity at 50, 200 and
// 500 lines and after 20 edits; "Create Delivery" of an order of 50, 200 and 500 lines until every
// card in the window is drawn; and the memory a 500-line delivery editor adds. Beside them, the
// floor of the same work: the lines held and the window's bare cards of plain labels in a scroll
// area (a key typed into a bare field, one card's texts set anew and drawn, the same order read and
// the window's cards built and drawn). The pages run against the dev server on loopback, as in the
// program.
#include "bench/support/widget_bench_main.h"
#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_bloc.h"
#include "erp_module/src/delivery/screen/delivery_creation_page.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/invoice/bloc/invoice_edit_bloc.h"
#include "erp_module/src/invoice/screen/invoice_edit_page.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_items_section.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_bloc.h"
#include "erp_module/src/sales_order/screen/sales_orders_creation_page.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_items_section.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_page.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace erp_module;

constexpr QSize kWindow(640, 1000);
constexpr qint64 kGiveUpNs = 20'000'000'000;  // a page that never draws ends the case
constexpr int kBareCardsInView = 10;          // the window's bare cards, and a few below it

// The dev server and its API service where the pages look them up, made once.
struct EditorsRig {
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    EditorsRig() {
        data_module::initDataJsonConvert();
        initErpJsonConvert();
        if (server.start() == 0) throw std::runtime_error("the dev server did not start");
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
        core_module::DI::registerSingleton<RemoteConfigManager>(std::make_shared<RemoteConfigManager>(api));
        config_module::Config::setSymbol(config_module::SymbolConfig::from(
            {.currencyCode = "KES", .currencyId = 1, .currencySymbol = "KSh", .decimalDigits = 2}));
    }
};

EditorsRig& rig() {
    static EditorsRig made;
    return made;
}

SkuItem benchLine(int index) {
    SkuItem line;
    line.goodsId = 500 + index;
    line.skuId = 9000 + index;
    line.unitId = 30;
    line.unitName = "pcs";
    line.goodsName = "Goods " + std::to_string(index) + " of a longer trading name";
    line.warehouse = "Main";
    line.price = SkuPrice{.price = std::to_string(100 + index % 37) + ".25",
                          .discount = {.rate = index % 4 == 0 ? "5" : "0"}};
    line.sellerPrice = line.price.price;
    line.quantity = core_module::QuantityElement::from(1 + index % 9);
    line.taxRate = "16";
    line.taxType = TaxTypeEntity{.id = "2", .taxName = "VAT", .taxRate = "16"};
    return line;
}

std::vector<SkuItem> benchLines(int count) {
    std::vector<SkuItem> lines;
    for (int i = 0; i < count; ++i) lines.push_back(benchLine(i));
    return lines;
}

// Counts the paints of the widgets it watches.
class PaintCount : public QObject {
public:
    void watch(QWidget* widget) {
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// Runs the event loop until `done` holds; false when it never came.
bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.nsecsElapsed() > kGiveUpNs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// A window holding one page, shown.
struct Shown {
    QWidget window;
    explicit Shown(QWidget* page) {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(page);
        window.resize(kWindow);
        window.show();
    }
};

// After the lines' fill: its queued shows and layout passes done, the first card drawn.
bool settled(QWidget* card) {
    PaintCount paints;
    paints.watch(card);
    const bool drawn = spinUntil([&] { return paints.count > 0; });
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return drawn;
}

// One edit per iteration: `edit(round)` changes the first line's quantity, `shows(round)` tells the
// page's state holds it; the time runs until the edited card has painted since.
void measureEdits(benchmark::State& state, SalesOrdersCreationItemsSection* items,
                  const std::function<void(int)>& edit, const std::function<bool(int)>& shows,
                  const std::function<bool()>& idle) {
    // the edits of a page at rest: its cards built, those past the first screen included
    if (!settled(items->cards().front())) {
        state.SkipWithError("the lines were not drawn");
        return;
    }
    PaintCount paints;
    int round = 0;
    for (auto _ : state) {
        ++round;
        SalesOrdersGoodsItem* card = items->cards().front();
        paints.watch(card);
        const int before = paints.count;
        edit(round);
        if (!spinUntil([&] { return shows(round) && idle() && paints.count > before; })) {
            state.SkipWithError("the edit was not drawn");
            return;
        }
    }
}

// One edit per iteration through the bloc: the first line's quantity set by `Edit{0, line}`.
template <typename Edit, typename Page>
void measureFirstQuantitySet(benchmark::State& state, Page* page, const std::function<bool()>& idle) {
    auto quantityOf = [](int round) { return 2 + round % 7; };
    measureEdits(
        state, page->itemsSection(),
        [&](int round) {
            SkuItem edited = page->bloc().state().skuList.front();
            edited.quantity = core_module::QuantityElement::from(quantityOf(round));
            page->bloc().add(Edit{0, std::move(edited)});
        },
        [&](int round) {
            return page->bloc().state().skuList.front().quantity.value ==
                   core_module::QuantityElement::from(quantityOf(round)).value;
        },
        idle);
}

void BM_SalesOrderEditorLineEditDrawn(benchmark::State& state) {
    rig();
    const int count = int(state.range(0));
    auto* page = new SalesOrdersCreationPage(SalesOrdersParameter{SalesOrdersCreation{}});
    Shown shown(page);
    auto idle = [&] { return *page->bloc().runningHandlers() == 0; };
    if (!spinUntil([&] { return !page->bloc().state().loading && idle(); })) {
        state.SkipWithError("the page did not load");
        return;
    }
    auto lines = benchLines(count);
    page->bloc().add(SalesOrdersUpdateSkuList{lines});
    if (!spinUntil([&] {
            return idle() && page->itemsSection() &&
                   page->itemsSection()->cardColumn()->count() == std::size_t(count);
        })) {
        state.SkipWithError("the lines did not show");
        return;
    }
    measureFirstQuantitySet<SalesOrdersUpdateIndexSkuItem>(state, page, idle);
}
BENCHMARK(BM_SalesOrderEditorLineEditDrawn)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A delivery page loaded with `count` lines; null when it did not come.
std::unique_ptr<Shown> deliveryWithLines(DeliveryCreationPage*& page, int count) {
    page = new DeliveryCreationPage(DeliveryOrderPanelCreation{});
    auto shown = std::make_unique<Shown>(page);
    auto idle = [&] { return *page->bloc()->runningHandlers() == 0; };
    if (!spinUntil([&] {
            return page->bloc()->state().pageStatus == core_module::DataLoadingStatus::success &&
                   page->bloc()->state().warehouse.has_value() && idle();
        }))
        return nullptr;
    page->bloc()->add(DeliveryOrderUpdateSkuList{benchLines(count)});
    if (!spinUntil([&] {
            return idle() && page->itemsSection() &&
                   page->itemsSection()->cardColumn()->count() == std::size_t(count);
        }))
        return nullptr;
    return shown;
}

void BM_DeliveryEditorLineEditDrawn(benchmark::State& state) {
    rig();
    const int count = int(state.range(0));
    DeliveryCreationPage* page = nullptr;
    auto shown = deliveryWithLines(page, count);
    if (!shown) {
        state.SkipWithError("the page did not load");
        return;
    }
    int expected = 0;
    // the first card's stepper, as its user presses it
    measureEdits(
        state, page->itemsSection(),
        [&](int) {
            auto* stepper = page->itemsSection()->cards().front()->stepper();
            expected = int(stepper->quantity().value / core_module::QuantityElement::from(1).value) + 1;
            static_cast<zu_devora_zar::SingleGestureDetector*>(stepper->plusButton())->tap();
        },
        [&](int) {
            return page->bloc()->state().skuList.front().quantity.value ==
                   core_module::QuantityElement::from(expected).value;
        },
        [&] { return *page->bloc()->runningHandlers() == 0; });
}
BENCHMARK(BM_DeliveryEditorLineEditDrawn)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_TransferEditorLineEditDrawn(benchmark::State& state) {
    rig();
    const int count = int(state.range(0));
    auto* page = new TransferStockCreatePage(std::nullopt);
    Shown shown(page);
    auto idle = [&] { return *page->bloc()->runningHandlers() == 0; };
    if (!spinUntil(idle)) {
        state.SkipWithError("the page did not load");
        return;
    }
    auto lines = benchLines(count);
    page->bloc()->add(TransferStockCreateModifyItems{lines});
    if (!spinUntil(
            [&] { return idle() && page->itemsSection()->lineColumn()->count() == std::size_t(count); })) {
        state.SkipWithError("the lines did not show");
        return;
    }
    if (!settled(page->itemsSection()->lines().front())) {
        state.SkipWithError("the lines were not drawn");
        return;
    }
    PaintCount paints;
    int round = 0;
    for (auto _ : state) {
        ++round;
        paints.watch(page->itemsSection()->lines().front());
        const int before = paints.count;
        const auto quantity = core_module::QuantityElement::from(2 + round % 7);
        lines.front().quantity = quantity;
        page->bloc()->add(TransferStockCreateModifyItems{lines});
        if (!spinUntil([&] {
                return page->bloc()->state().items.front().quantity.value == quantity.value && idle() &&
                       paints.count > before;
            })) {
            state.SkipWithError("the edit was not drawn");
            return;
        }
    }
}
BENCHMARK(BM_TransferEditorLineEditDrawn)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// An invoice the server prepared from an order, of `count` lines of goods of their own.
InvoiceInfoEntity invoiceOfLines(int count) {
    auto json = nlohmann::ordered_json::parse(R"({
      "form": {"id": null, "customerId": 30402, "customerData": {"id": 30402, "name": "Baraka Traders"},
               "goodPriceInTax": 2, "data": "From an order", "discount": "0"}})");
    json["info"] = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i)
        json["info"].push_back({{"goodsId", 500 + i},
                                {"goodsData",
                                 {{"id", 500 + i},
                                  {"name", "Goods " + std::to_string(i) + " of a longer trading name"},
                                  {"goodUnitId", 50}}},
                                {"goodSpecificsInfoId", 9000 + i},
                                {"multiUnitInfoId", 50},
                                {"nums", 1 + i % 9},
                                {"price", std::to_string(100 + i % 37) + ".25"},
                                {"goodTaxRate", "16"},
                                {"goodTaxTypeId", 3},
                                {"goodTaxTypeData", {{"id", 3}, {"taxName", "VAT"}, {"taxRate", "16"}}},
                                {"warehouseData", {{"id", 903}, {"name", "Central Warehouse"}}}});
    return InvoiceInfoEntity::fromJson(json);
}

void BM_InvoiceEditorLineEditDrawn(benchmark::State& state) {
    rig();
    const int count = int(state.range(0));
    auto* page = new InvoiceEditPage(InvoiceEditFromOrderParams{invoiceOfLines(count)});
    Shown shown(page);
    auto idle = [&] { return *page->bloc().runningHandlers() == 0; };
    if (!spinUntil([&] {
            return page->bloc().state().pageStatus == core_module::DataLoadingStatus::success && idle() &&
                   page->itemsSection()->cardColumn()->count() == std::size_t(count);
        })) {
        state.SkipWithError("the page did not load");
        return;
    }
    measureFirstQuantitySet<InvoiceEditModifySkuItem>(state, page, idle);
}
BENCHMARK(BM_InvoiceEditorLineEditDrawn)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The order the delivery is built from: the seed's converted order, its lines made `count`.
nlohmann::ordered_json orderJsonOf(int count) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "delivery_editor_7140.json");
    auto json = nlohmann::ordered_json::parse(in);
    json["form"]["id"] = nullptr;
    const auto first = json["info"][0];
    json["info"] = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i) {
        auto line = first;
        line["id"] = 100000 + i;
        line["goodsId"] = 3401;
        line["goodsData"]["name"] = "Goods " + std::to_string(i) + " of a longer trading name";
        line["goodSpecificsInfoId"] = 700000 + i;
        line["skuId"] = 700000 + i;
        json["info"].push_back(std::move(line));
    }
    return json;
}

SaleDetailInfoEntity orderOfLines(int count) {
    return SaleDetailInfoEntity::fromJson(orderJsonOf(count));
}

void BM_DeliveryBuiltFromAnOrderOf200LinesDrawn(benchmark::State& state) {
    rig();
    const SaleDetailInfoEntity order = orderOfLines(200);
    for (auto _ : state) {
        auto* page = new DeliveryCreationPage(DeliveryOrderPanelAssociation{order});
        PaintCount paints;
        Shown shown(page);
        if (!spinUntil([&] {
                if (*page->bloc()->runningHandlers() != 0 || !page->itemsSection() ||
                    page->itemsSection()->cardColumn()->count() != 200)
                    return false;
                if (paints.count == 0) paints.watch(page->itemsSection()->cards().front());
                return paints.count > 0;
            })) {
            state.SkipWithError("the page did not draw its lines");
            return;
        }
    }
}
BENCHMARK(BM_DeliveryBuiltFromAnOrderOf200LinesDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same page until every card past the first screen is built too and the window has drawn since.
void BM_DeliveryBuiltFromAnOrderOf200LinesAllCardsBuilt(benchmark::State& state) {
    rig();
    const SaleDetailInfoEntity order = orderOfLines(200);
    for (auto _ : state) {
        auto* page = new DeliveryCreationPage(DeliveryOrderPanelAssociation{order});
        Shown shown(page);
        SalesOrdersCreationItemsSection* items = nullptr;  // made once the order has loaded
        if (!spinUntil([&] {
                items = page->itemsSection();
                return *page->bloc()->runningHandlers() == 0 && items && items->cardColumn()->count() == 200;
            })) {
            state.SkipWithError("the page did not build its lines");
            return;
        }
        PaintCount paints;
        paints.watch(items->cards().front());
        items->cards().front()->update();
        if (!spinUntil([&] { return paints.count > 0; })) {
            state.SkipWithError("the page did not draw its lines");
            return;
        }
    }
}
BENCHMARK(BM_DeliveryBuiltFromAnOrderOf200LinesAllCardsBuilt)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchors: bare cards of plain labels of the same texts.
struct BareCard {
    QWidget* widget = nullptr;
    QLabel* quantity = nullptr;
    QLabel* amount = nullptr;
};

BareCard bareCard(const SkuItem& line) {
    BareCard card;
    card.widget = new QWidget;
    auto* column = new QVBoxLayout(card.widget);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    auto* name = new QLabel(QString::fromStdString(line.goodsName));
    name->setWordWrap(true);
    column->addWidget(name);
    column->addWidget(new QLabel(QStringLiteral("Warehouse: Main")));
    column->addWidget(new QLabel(QStringLiteral("VAT(16%)")));
    column->addWidget(new QLabel(QStringLiteral("KSh") + QString::fromStdString(line.price.price)), 0,
                      Qt::AlignRight);
    card.quantity = new QLabel(QStringLiteral("x") + line.quantity.toString() + QStringLiteral(" pcs"));
    column->addWidget(card.quantity, 0, Qt::AlignRight);
    card.amount = new QLabel(QStringLiteral("KSh") + QString::fromStdString(line.totalAmount()));
    column->addWidget(card.amount, 0, Qt::AlignRight);
    return card;
}

struct BareLayout {
    QScrollArea area;
    QLabel* total = nullptr;
    std::vector<BareCard> cards;
    explicit BareLayout(int count) {
        area.setWidgetResizable(true);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setSpacing(12);
        for (const SkuItem& line : benchLines(count)) {
            cards.push_back(bareCard(line));
            column->addWidget(cards.back().widget);
        }
        total = new QLabel(QStringLiteral("Total"));
        column->addWidget(total);
        area.setWidget(content);
        area.resize(kWindow);
        area.show();
    }
};

// The floor of a line edit at `count` lines: the lines held, the window's bare cards, one card's
// quantity and amount and the total set anew and drawn.
void BM_AnchorBareCardsLineEditDrawn(benchmark::State& state) {
    const auto lines = benchLines(int(state.range(0)));
    benchmark::DoNotOptimize(lines.data());
    BareLayout bare(kBareCardsInView);
    if (!settled(bare.cards.front().widget)) {
        state.SkipWithError("the cards were not drawn");
        return;
    }
    PaintCount paints;
    paints.watch(bare.cards.front().widget);
    int round = 0;
    for (auto _ : state) {
        ++round;
        const int before = paints.count;
        bare.cards.front().quantity->setText(QStringLiteral("x%1 pcs").arg(2 + round % 7));
        bare.cards.front().amount->setText(QStringLiteral("KSh%1.50").arg(200 + round % 7));
        bare.total->setText(QStringLiteral("Total %1").arg(round));
        if (!spinUntil([&] { return paints.count > before; })) {
            state.SkipWithError("the edit was not drawn");
            return;
        }
    }
}
BENCHMARK(BM_AnchorBareCardsLineEditDrawn)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_AnchorBareCardsOf200LinesDrawn(benchmark::State& state) {
    for (auto _ : state) {
        BareLayout bare(200);
        PaintCount paints;
        paints.watch(bare.cards.front().widget);
        if (!spinUntil([&] { return paints.count > 0; })) {
            state.SkipWithError("not drawn");
            return;
        }
    }
}
BENCHMARK(BM_AnchorBareCardsOf200LinesDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- What the user waits for in the delivery editor, beside the floor of the same work.

// Every widget of a type painted since it was made, recorded through the application: a
// card made after the recorder started is caught on its first paint.
template <class Card>
class PaintedCards : public QObject {
public:
    PaintedCards() { qApp->installEventFilter(this); }
    ~PaintedCards() override { qApp->removeEventFilter(this); }
    // Every one of the cards some part of which is in the window has painted.
    bool allPainted(const std::vector<Card*>& cards) const {
        int seen = 0;
        for (Card* card : cards) {
            if (card->visibleRegion().isEmpty()) continue;
            if (!painted.count(card)) return false;
            ++seen;
        }
        return seen > 0;
    }
    std::set<const QObject*> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<Card*>(watched)) painted.insert(watched);
        return false;
    }
};

// A key typed into a line edit as its user types it: the whole text chosen first.
void typeDigit(QLineEdit* box, int digit) {
    box->selectAll();
    const QString text = QString::number(digit);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + digit, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
}

// One key per iteration into the first line's quantity, until the bloc holds it, the page is idle
// and the card has painted since; `warmUp` keys go first, untimed.
void measureTypedKeys(benchmark::State& state, int count, int warmUp) {
    rig();
    DeliveryCreationPage* page = nullptr;
    auto shown = deliveryWithLines(page, count);
    if (!shown || !settled(page->itemsSection()->cards().front())) {
        state.SkipWithError("the page did not load");
        return;
    }
    auto* items = page->itemsSection();
    PaintCount paints;
    int round = 0;
    auto key = [&] {
        ++round;
        const int digit = 2 + round % 8;
        SalesOrdersGoodsItem* card = items->cards().front();
        paints.watch(card);
        const int before = paints.count;
        typeDigit(card->stepper()->textBox(), digit);
        return spinUntil([&] {
            return page->bloc()->state().skuList.front().quantity.value ==
                       core_module::QuantityElement::from(digit).value &&
                   *page->bloc()->runningHandlers() == 0 && paints.count > before;
        });
    };
    for (int i = 0; i < warmUp; ++i)
        if (!key()) {
            state.SkipWithError("a key was not drawn");
            return;
        }
    for (auto _ : state)
        if (!key()) {
            state.SkipWithError("a key was not drawn");
            return;
        }
}

void BM_DeliveryEditorKeyTyped(benchmark::State& state) {
    measureTypedKeys(state, int(state.range(0)), 0);
}
BENCHMARK(BM_DeliveryEditorKeyTyped)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same keys after 20 edits of the same page: nothing is kept per edit.
void BM_DeliveryEditorKeyTypedAfter20Edits(benchmark::State& state) {
    measureTypedKeys(state, int(state.range(0)), 20);
}
BENCHMARK(BM_DeliveryEditorKeyTypedAfter20Edits)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bare window of the cards in view: a key typed into the first card's field sets that card's
// quantity and amount and the total, until the card has painted.

void BM_AnchorBareKeyTyped(benchmark::State& state) {
    BareLayout bare(kBareCardsInView);
    auto* box = new QLineEdit(QStringLiteral("1"));
    bare.cards.front().widget->layout()->addWidget(box);
    QObject::connect(box, &QLineEdit::textEdited, box, [&](const QString& text) {
        bare.cards.front().quantity->setText(QStringLiteral("x") + text + QStringLiteral(" pcs"));
        bare.cards.front().amount->setText(QStringLiteral("KSh%1.50").arg(text.toInt() * 100));
        bare.total->setText(QStringLiteral("Total %1").arg(text));
    });
    if (!settled(bare.cards.front().widget)) {
        state.SkipWithError("the cards were not drawn");
        return;
    }
    PaintCount paints;
    paints.watch(bare.cards.front().widget);
    int round = 0;
    for (auto _ : state) {
        ++round;
        const int before = paints.count;
        typeDigit(box, 2 + round % 8);
        if (!spinUntil([&] { return paints.count > before; })) {
            state.SkipWithError("the key was not drawn");
            return;
        }
    }
}
BENCHMARK(BM_AnchorBareKeyTyped)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Create Delivery" of an order of `count` lines, from the page's opening until every card in the
// window has painted.
void BM_DeliveryBuiltFromAnOrderEveryCardDrawn(benchmark::State& state) {
    rig();
    const int count = int(state.range(0));
    const SaleDetailInfoEntity order = orderOfLines(count);
    for (auto _ : state) {
        PaintedCards<SalesOrdersGoodsItem> painted;
        auto* page = new DeliveryCreationPage(DeliveryOrderPanelAssociation{order});
        Shown shown(page);
        SalesOrdersCreationItemsSection* items = nullptr;  // made once the order has loaded
        if (!spinUntil([&] {
                items = page->itemsSection();
                return *page->bloc()->runningHandlers() == 0 && items &&
                       items->cardColumn()->count() == std::size_t(count) &&
                       painted.allPainted(items->cards());
            })) {
            state.SkipWithError("the page did not draw its lines");
            return;
        }
    }
}
BENCHMARK(BM_DeliveryBuiltFromAnOrderEveryCardDrawn)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor of the same work: the order's lines read from the same JSON and the window's bare
// cards built and drawn.
std::string orderJsonOfLines(int count) {
    return orderJsonOf(count).dump();
}

struct BareEditor {
    std::vector<SkuItem> lines;
    std::unique_ptr<BareLayout> layout;
};

std::unique_ptr<BareEditor> bareEditorOf(const std::string& orderJson) {
    auto bare = std::make_unique<BareEditor>();
    const auto json = nlohmann::ordered_json::parse(orderJson);
    const auto order = SaleDetailInfoEntity::fromJson(json);
    benchmark::DoNotOptimize(order);
    for (const auto& line : json["info"]) {
        SkuItem item;
        item.goodsName = line["goodsData"]["name"].get<std::string>();
        bare->lines.push_back(std::move(item));
    }
    bare->layout = std::make_unique<BareLayout>(kBareCardsInView);
    return bare;
}

void BM_AnchorBareEditorBuiltDrawn(benchmark::State& state) {
    const std::string json = orderJsonOfLines(int(state.range(0)));
    for (auto _ : state) {
        PaintedCards<QWidget> painted;
        auto bare = bareEditorOf(json);
        std::vector<QWidget*> cards;
        for (const auto& card : bare->layout->cards) cards.push_back(card.widget);
        if (!spinUntil([&] { return painted.allPainted(cards); })) {
            state.SkipWithError("not drawn");
            return;
        }
    }
}
BENCHMARK(BM_AnchorBareEditorBuiltDrawn)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What a 500-line delivery editor adds to the program's resident memory, drawn and at rest; beside
// it the floor: the same order read and the window's bare cards.
long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

void settleMemory() {
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    malloc_trim(0);
}

void BM_DeliveryEditorMemoryOf500Lines(benchmark::State& state) {
    rig();
    const SaleDetailInfoEntity order = orderOfLines(500);
    double added = 0;
    for (auto _ : state) {
        settleMemory();
        const long before = residentKb();
        PaintedCards<SalesOrdersGoodsItem> painted;
        auto* page = new DeliveryCreationPage(DeliveryOrderPanelAssociation{order});
        auto shown = std::make_unique<Shown>(page);
        SalesOrdersCreationItemsSection* items = nullptr;  // made once the order has loaded
        if (!spinUntil([&] {
                items = page->itemsSection();
                return *page->bloc()->runningHandlers() == 0 && items &&
                       items->cardColumn()->count() == 500 && painted.allPainted(items->cards());
            })) {
            state.SkipWithError("the page did not draw its lines");
            return;
        }
        settleMemory();
        added = double(residentKb() - before) / 1024.0;
    }
    state.counters["added_MiB"] = added;
}
BENCHMARK(BM_DeliveryEditorMemoryOf500Lines)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnchorBareEditorMemoryOf500Lines(benchmark::State& state) {
    const std::string json = orderJsonOfLines(500);
    double added = 0;
    for (auto _ : state) {
        settleMemory();
        const long before = residentKb();
        PaintedCards<QWidget> painted;
        auto bare = bareEditorOf(json);
        std::vector<QWidget*> cards;
        for (const auto& card : bare->layout->cards) cards.push_back(card.widget);
        if (!spinUntil([&] { return painted.allPainted(cards); })) {
            state.SkipWithError("not drawn");
            return;
        }
        settleMemory();
        added = double(residentKb() - before) / 1024.0;
    }
    state.counters["added_MiB"] = added;
}
BENCHMARK(BM_AnchorBareEditorMemoryOf500Lines)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return pavu_bench::runWidgetBenchmarks(argc, argv);
}
