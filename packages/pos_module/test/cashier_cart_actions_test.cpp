// The cashier's cart actions over the real cart bloc and CartDataManager, with the dialogs scripted.
#include "pos_module/src/screen/cashier/actions/cashier_cart_actions.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/cart_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/serial_selector/serial_selector_query.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::DI;
using data_module::SkuItem;
using pavu_test::await;

// Keeps every event; a checkout is only recorded.
class CcaBloc : public CartListBloc {
public:
    using CartListBloc::CartListBloc;
    // The event is copied into `added` before it is moved on; the other way round the record would
    // hold a moved-from event. Everything except a checkout still reaches the real bloc, so a test
    // can check what was sent and also what it did to the cart.
    void add(CartListEvent event) override {
        added.push_back(event);
        if (!std::holds_alternative<CartListCheckout>(event)) CartListBloc::add(std::move(event));
    }
    std::vector<CartListEvent> added;
};

class CcaSession : public PosSession {
public:
    int64_t userId() const override { return 1; }
    std::string companyId() const override { return "12"; }
    std::optional<int64_t> enterpriseId() const override { return 12; }
    int64_t storeId() const override { return 3; }
    std::optional<std::string> financialStart() const override { return start; }
    // Empty unless a test sets it; the calendar test changes it from case to case.
    std::optional<std::string> start;
};

// The uuid tells apart lines that share an id. The SKU id is kept different from the line id, 1001
// for id 1, so a check can tell which of the two was passed on. A serial line gets one number made
// from its uuid, "SN-a" for "a", which agrees with its quantity of 1.
SkuItem ccaLine(int64_t id, int64_t goodsId, const char* uuid, bool serial = false) {
    SkuItem line;
    line.uuid = uuid;
    line.id = id;
    line.goodsId = goodsId;
    line.skuId = 1000 + id;
    line.name = std::string("Goods ") + uuid;
    line.originPrice = "10";
    line.quantity = core_module::QuantityElement::from(1);
    line.isSerial = serial;
    if (serial) line.serials = {std::string("SN-") + uuid};
    return line;
}

// Gives an empty text when no toast is up or it is not a label, so a check on the text fails
// instead of reading through null.
QString ccaToast() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// A dialog that answers without waiting. The value is taken by copy and lives in the coroutine, so
// a later change to the test's own variable does not reach a task already made. T has to be named
// when a bare nullopt is passed, since it cannot be deduced from that.
template <class T>
QCoro::Task<std::optional<T>> ccaAnswer(std::optional<T> value) {
    co_return value;
}

class CashierCartActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, so the English texts load once for the whole test run; the toast checks below
        // compare against them word for word.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        data_module::initDataJsonConvert();
        // The fixture keeps its own pointer to each object it registers, so a test can change the
        // session, fill the cart or read the bloc's record while the actions work on the same
        // objects.
        DI::registerSingleton<PosSession>(session);
        carts = std::make_shared<CartDataManager>(
            3, 1, data_module::localNow(), data_module::CartLocalRepository(), std::chrono::milliseconds(0));
        DI::registerSingleton<CartDataManager>(carts);
        bloc = std::make_shared<CcaBloc>(carts);
        DI::registerSingleton<CartListBloc>(bloc);
        // A toast left by an earlier test could otherwise satisfy a check in this one. Deleting
        // null does nothing, so no toast need be up.
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        // The bloc is closed while the cart manager and the session are still registered; the
        // registrations are then taken back in the reverse order of SetUp.
        bloc->close();
        DI::unregister<CartListBloc>();
        DI::unregister<CartDataManager>();
        DI::unregister<PosSession>();
        delete core_module::detail::currentToast();
    }
    // The lines in this order, the one of `selected` selected.
    void cartOf(std::vector<SkuItem> lines, std::optional<std::string> selected) {
        // Written straight into the cart, past the bloc: no event is recorded and no merge rule
        // runs, so lines with the same id stay separate and an index in a check is simply the
        // position in this list.
        carts->currentCart().items = std::move(lines);
        carts->currentCart().selectedItemUuid = std::move(selected);
    }
    // Copies the events of one type in the order they were sent. An index into the result counts
    // only that type, not the position in `added`, and events sent later need a new call.
    template <class E>
    std::vector<E> sent() const {
        std::vector<E> found;
        for (const auto& event : bloc->added)
            if (const auto* e = std::get_if<E>(&event)) found.push_back(*e);
        return found;
    }

    std::shared_ptr<CcaSession> session = std::make_shared<CcaSession>();
    std::shared_ptr<CartDataManager> carts;
    std::shared_ptr<CcaBloc> bloc;
    // Counts openings of dialogs that a test expects to stay closed.
    int opened = 0;
};

TEST_F(CashierCartActionsTest, LineActionsWithoutASelectedLineOnlyToast) {
    // The cart does have a line, so it is the missing selection that stops both actions.
    cartOf({ccaLine(1, 50, "a")}, std::nullopt);
    CashierCartActions actions({.changePrice =
                                    [this](SkuItem) {
                                        ++opened;
                                        return ccaAnswer<SkuItem>(std::nullopt);
                                    },
                                .changeQuantity =
                                    [this](SkuItem) {
                                        ++opened;
                                        return ccaAnswer<SkuItem>(std::nullopt);
                                    }});
    for (const bool price : {true, false}) {
        SCOPED_TRACE(price ? "price" : "quantity");
        // Both actions show the same text, so the toast of the first round would pass for the
        // second one's if it stayed.
        delete core_module::detail::currentToast();
        await(price ? actions.onChangePrice() : actions.onChangeQuantity());
        EXPECT_EQ(ccaToast(), "Please select a product!");
    }
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(bloc->added.empty());
}

TEST_F(CashierCartActionsTest, APriceDropLineIsRefusedAPriceChange) {
    auto line = ccaLine(1, 50, "a");
    // The promotion keeps its default values, so the refusal cannot depend on a particular id or
    // price in it.
    line.promotion = std::make_shared<data_module::PromotionPriceDrop>();
    cartOf({line}, "a");
    CashierCartActions actions({.changePrice = [this](SkuItem) {
        ++opened;
        return ccaAnswer<SkuItem>(std::nullopt);
    }});
    await(actions.onChangePrice());
    EXPECT_EQ(ccaToast(), "Price drop products temporarily do not support price changes");
    EXPECT_EQ(opened, 0);
}

TEST_F(CashierCartActionsTest, PriceAndQuantityResultsEditTheSelectedLineAndNoResultSendsNothing) {
    cartOf({ccaLine(1, 50, "a"), ccaLine(2, 50, "b")}, "b");
    // Captured by reference, so one actions object first sees its dialogs closed without a result
    // and later sees them confirmed.
    std::optional<SkuItem> answer;
    std::vector<std::string> given;
    CashierCartActions actions({.changePrice =
                                    [&](SkuItem line) {
                                        given.push_back(line.uuid);
                                        return ccaAnswer(answer);
                                    },
                                .changeQuantity =
                                    [&](SkuItem line) {
                                        given.push_back(line.uuid);
                                        return ccaAnswer(answer);
                                    }});
    await(actions.onChangePrice());
    await(actions.onChangeQuantity());
    // Both dialogs were opened for the line but returned nothing, and that must not turn into an
    // edit with the old values.
    EXPECT_TRUE(sent<CartListEditSkuItem>().empty());

    answer = ccaLine(2, 50, "b");
    answer->changedPrice = "8";
    await(actions.onChangePrice());
    answer->quantity = core_module::QuantityElement::from(4);
    await(actions.onChangeQuantity());
    const auto edits = sent<CartListEditSkuItem>();
    ASSERT_EQ(edits.size(), 2u);
    // Line "b" is second in the cart, hence index 1. It shares its goods with "a", so a lookup by
    // goods alone would give 0.
    EXPECT_EQ(edits[0].index, 1);
    EXPECT_EQ(edits[0].sku.changedPrice, std::optional<std::string>("8"));
    EXPECT_EQ(edits[1].index, 1);
    // Four openings, two without a result and two with one, and each was given the selected line.
    EXPECT_EQ(given, (std::vector<std::string>{"b", "b", "b", "b"}));
}

TEST_F(CashierCartActionsTest, ASerialLinesQuantityReplacesThatGoodsLinesOfTheSameIdByTheChosenOnes) {
    auto bundled = ccaLine(9, 70, "p");
    // Lines "a" and "c" are the same SKU line of goods 50, "b" is another one of those goods, and
    // "d" and "p" belong to other goods. Only the first two may be replaced when "a" is edited.
    cartOf({ccaLine(1, 50, "a", true), ccaLine(2, 50, "b"), ccaLine(1, 50, "c", true), ccaLine(3, 60, "d"),
            bundled},
           "a");
    // Shared ownership keeps the query readable after the action that made it has finished.
    std::shared_ptr<const SerialSelectorQuery> asked;
    std::optional<std::vector<SkuItem>> answer;
    CashierCartActions actions({.changeQuantity =
                                    [this](SkuItem) {
                                        ++opened;
                                        return ccaAnswer<SkuItem>(std::nullopt);
                                    },
                                .serials =
                                    [&](std::shared_ptr<const SerialSelectorQuery> query) {
                                        asked = query;
                                        return ccaAnswer(answer);
                                    }});
    await(actions.onChangeQuantity());  // closed: nothing
    EXPECT_TRUE(sent<CartListBatchSkuItemsEvent>().empty());
    ASSERT_TRUE(asked);
    // This is the line's skuId, 1000 + 1, and not its id of 1.
    EXPECT_EQ(asked->querySkuId(), std::optional<int64_t>(1001));
    EXPECT_EQ(asked->goodsId, 50);
    // No numbers are listed in the query itself; the flag checked next asks for those in the cart.
    EXPECT_TRUE(asked->preselectedSerials.empty());
    EXPECT_TRUE(asked->preselectCartSerials);
    EXPECT_TRUE(asked->requireOnSale);
    EXPECT_EQ(asked->requiredCount, 0);

    answer = std::vector<SkuItem>{ccaLine(1, 50, "x", true), ccaLine(1, 50, "y", true)};
    await(actions.onChangeQuantity());
    const auto batches = sent<CartListBatchSkuItemsEvent>();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].goodsId, 50);
    EXPECT_TRUE(batches[0].replace);
    std::vector<std::string> uuids;
    for (const auto& line : batches[0].items) uuids.push_back(line.uuid);
    // The batch replaces by goods, and cart::addSkuBatch then drops the old lines of those goods.
    // So "b" has to travel in the batch or it would be lost: of a, b and c only b is kept, then
    // the chosen x and y follow. "d" and "p" are not of goods 50 and stay out.
    EXPECT_EQ(uuids, (std::vector<std::string>{"b", "x", "y"}));
    // A serial line's quantity follows from its chosen numbers, so the plain quantity dialog is
    // never opened for it.
    EXPECT_EQ(opened, 0);
}

TEST_F(CashierCartActionsTest, TheNoteIsShownAndSentAsReturned) {
    carts->currentCart().note = "old";
    std::optional<QString> answer;
    QString shown;
    CashierCartActions actions({.note = [&](QString note) {
        shown = note;
        return ccaAnswer(answer);
    }});
    // The dialog closes without an answer here. That differs from an answered note, and the old
    // note must not be sent again.
    await(actions.onRemark());
    EXPECT_EQ(shown, "old");
    EXPECT_TRUE(sent<CartListAddNoteEvent>().empty());
    answer = QStringLiteral("no onions");
    await(actions.onRemark());
    ASSERT_EQ(sent<CartListAddNoteEvent>().size(), 1u);
    EXPECT_EQ(sent<CartListAddNoteEvent>()[0].note, "no onions");
    // The action only sends the event; the event loop has to run before the cart can be read for
    // the result.
    ASSERT_TRUE(testing::spinPastQueued());  // the bloc takes a note at once
    EXPECT_EQ(carts->currentCart().note, "no onions");
}

TEST_F(CashierCartActionsTest, TheCalendarOpensWithItsLimitsAndAChosenDateIsSent) {
    using namespace std::chrono;
    // The time of day is set on purpose: the calendar must receive only the day, 14 May 2026. This
    // event is recorded too, so the sent list is not empty later.
    bloc->add(CartListTimeEvent{local_days{year{2026} / 5 / 14} + hours{11}});  // taken at once
    struct Case {
        const char* name;
        std::optional<std::string> start;
        std::optional<QDate> first;
    };
    const Case cases[] = {
        {"no financial start", std::nullopt, std::nullopt},
        {"a date", "2025-04-01", QDate(2025, 4, 1)},
        {"a date and time", "2025-04-01 00:00:00", QDate(2025, 4, 1)},
        {"not a date", "soon", std::nullopt},
        {"empty", "", std::nullopt},
    };
    // A start that cannot be read as a date leaves the calendar without a first day; one with a
    // time attached gives the same day as the plain date.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session->start = c.start;
        QDate focused;
        core_module::ShowCalendarViewOptions options;
        CashierCartActions actions({.calendar = [&](QDate day, core_module::ShowCalendarViewOptions o) {
            focused = day;
            options = o;
            return ccaAnswer<core_module::PavuCalendarResult>(std::nullopt);
        }});
        await(actions.onDateTime());
        EXPECT_EQ(focused, QDate(2026, 5, 14));
        EXPECT_EQ(options.firstDay, c.first);
        // The limit moves with the clock: 1 January of the year after the current one, so a run in
        // 2026 expects 2027-01-01.
        EXPECT_EQ(options.lastDay, QDate(QDate::currentDate().year() + 1, 1, 1));
        EXPECT_EQ(options.rangeEndDay, QDate(2026, 5, 14));
        EXPECT_EQ(options.mode, core_module::PavuCalendarMode::single);
    }
    // Counted first because the event that set the cart's time is already in the record.
    const auto before = sent<CartListTimeEvent>().size();
    core_module::PavuCalendarResult picked;
    picked.rangeStartDay = QDateTime(QDate(2026, 6, 2), QTime(0, 0));
    picked.rangeEndDay = picked.rangeStartDay;
    CashierCartActions actions({.calendar = [&](QDate, core_module::ShowCalendarViewOptions) {
        return ccaAnswer<core_module::PavuCalendarResult>(picked);
    }});
    await(actions.onDateTime());
    const auto times = sent<CartListTimeEvent>();
    ASSERT_EQ(times.size(), before + 1);
    // The chosen day arrives as local midnight; the cart's earlier 11:00 is not carried over to
    // it.
    EXPECT_EQ(times.back().time, data_module::LocalDateTime(local_days{year{2026} / 6 / 2}));
}

TEST_F(CashierCartActionsTest, AListedCustomerNeverChecksOutAndANewOneForUseAtOnceDoes) {
    data_module::MemberEntity member;
    member.id = 4;
    member.name = "Achieng";
    // Read by reference when the dialog answers, so the same actions object serves both the listed
    // and the new customer.
    bool created = false;
    CashierCartActions actions(
        {.selectMember = [&](std::function<void(const data_module::MemberEntity&, bool)> onSelected) {
            onSelected(member, created);
            // The customer is handed over before this task is made, so it has nothing left to do.
            // Its lambda captures nothing, which matters because the closure is gone by the time
            // the task is awaited.
            return QCoro::Task<>([]() -> QCoro::Task<> { co_return; }());
        }});
    await(actions.onMember());
    ASSERT_EQ(bloc->added.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<CartListMemberEvent>(bloc->added[0]));
    created = true;
    await(actions.onMember());
    // One event from the listed customer plus two from the new one. The member has to come before
    // the checkout, or the checkout would start without the customer.
    ASSERT_EQ(bloc->added.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<CartListMemberEvent>(bloc->added[1]));
    EXPECT_TRUE(std::holds_alternative<CartListCheckout>(bloc->added[2]));
    actions.onDeleteMember();
    EXPECT_TRUE(std::holds_alternative<CartListRemoveMember>(bloc->added.back()));
}

TEST_F(CashierCartActionsTest, TheChosenSalespersonIsSetAndRemoved) {
    std::optional<data_module::EmployeeEntity> answer;
    CashierCartActions actions({.salesPerson = [&] { return ccaAnswer(answer); }});
    await(actions.onSalesPerson());
    EXPECT_TRUE(sent<CartListSalesPersonEvent>().empty());
    data_module::EmployeeEntity employee;
    employee.id = 9;
    answer = employee;
    await(actions.onSalesPerson());
    // Removal has no event type of its own: it sends the same event with an empty salesperson,
    // which is why two are expected below, the first with id 9.
    actions.onDeleteSalesPerson();
    const auto events = sent<CartListSalesPersonEvent>();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].salesPerson->id, 9);
    EXPECT_FALSE(events[1].salesPerson);
}

}  // namespace
}  // namespace pos_module
