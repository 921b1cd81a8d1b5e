// The sales documents' recovery from a document the server no longer has, over real pages on the
// application router: the toast, the kind's list refresh and the pages that remain.
#include "erp_module/src/sales_document/bloc/invoice_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/ui/component/toast.h"
#include "tests/support/event_wait.h"
#include "zq_http_kit/src/api_error.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// Fired after the recovery: once it arrives, every event fired before it has arrived too.
struct RecoveryTestMark {
    bool operator==(const RecoveryTestMark&) const = default;
};

const char* const kRecoveryPageNames[] = {
    "DashboardRoute",           "SalesOrdersRoute",        "DeliveryListRoute",
    "InvoiceListRoute",         "ReceivePaymentListRoute", "SalesOrdersDetailRoute",
    "DeliveryOrderDetailRoute", "InvoiceDetailRoute",      "ReceivePaymentDetailRoute",
    "SalesOrdersCreationRoute", "DeliveryCreationRoute",   "InvoiceEditRoute",
    "ReceivePaymentEditRoute"};

// Every route of the table as a page showing its name.
class RecoveryTestBinding : public core_module::RouterBindingBase {
public:
    // The pages declared here go in front of whatever the earlier bindings gave, and those are
    // kept behind them.
    std::vector<core_module::RouteDeclaration> routes(
        std::vector<core_module::RouteDeclaration> previous) const override {
        std::vector<core_module::RouteDeclaration> own;
        for (const char* name : kRecoveryPageNames) {
            core_module::RouteDeclaration page;
            page.name = QString::fromLatin1(name);
            // The lambda copies the pointer, not the loop variable. It points to a string literal,
            // so it is still valid whenever the router builds the page later.
            page.builder = [name](const core_module::PageRouteInfo&) -> QWidget* {
                return new QLabel(QString::fromLatin1(name));
            };
            own.push_back(std::move(page));
        }
        own.insert(own.end(), previous.begin(), previous.end());
        return own;
    }
};

// Gives each test its own window, router and navigator and records the refresh events as short
// words in `heard`, so a test can compare both the pages and the events as plain string lists.
class ErpDocumentRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(390, 760);
        new QVBoxLayout(&window);
        window.show();
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<RecoveryTestBinding>()});
        router->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(router);
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        subscriptions.push_back(
            core_module::EventHub::on<SalesRefreshEvent>().listen([this](const SalesRefreshEvent& e) {
                // A sales refresh is compared with a default one, because the recovery must ask
                // for the plain list. An event with anything else set is recorded as "sales with
                // criteria" and fails the comparison with "sales".
                heard << (e == SalesRefreshEvent{} ? "sales" : "sales with criteria");
            }));
        subscriptions.push_back(core_module::EventHub::on<DeliveryListRefreshEvent>().listen(
            [this](const DeliveryListRefreshEvent&) { heard << "delivery"; }));
        subscriptions.push_back(core_module::EventHub::on<InvoiceListRefreshEvent>().listen(
            [this](const InvoiceListRefreshEvent&) { heard << "invoice"; }));
        subscriptions.push_back(core_module::EventHub::on<ReceivePaymentListRefreshEvent>().listen(
            [this](const ReceivePaymentListRefreshEvent&) { heard << "receivePayment"; }));
        subscriptions.push_back(core_module::EventHub::on<RecoveryTestMark>().listen(
            [this](const RecoveryTestMark&) { marked = true; }));
    }
    void TearDown() override {
        // The listeners capture this fixture, so they are cancelled before it goes; an event
        // arriving later would otherwise reach a destroyed object.
        for (auto& subscription : subscriptions) subscription.cancel();
        // Deleting is fine when no toast is shown, since deleting a null pointer does nothing. A
        // toast left here could be read by the next test as its own.
        delete core_module::detail::currentToast();
        while (router->stack().size() > 0) router->removeRoute(router->top());
        core_module::DI::unregister<core_module::AppNavigator>();
    }

    // Expects an empty stack, because it waits until the whole stack equals `names`, not just its
    // upper part. A test that opens several stacks has to empty the router between them.
    void open(const QStringList& names) {
        for (const auto& name : names) (void)navigator->push(core_module::PageRouteInfo(name));
        ASSERT_TRUE(spinUntil([&] { return stackNames() == names; }));
    }
    QStringList stackNames() const {
        QStringList names;
        for (const auto& route : router->stack()) names << core_module::routeNameText(route.get());
        return names;
    }
    // The events heard up to the mark fired after the recovery.
    QStringList heardEvents() {
        // Reset before firing, or the mark of an earlier call would end the wait at once. The list
        // returned is everything heard since `heard` was last cleared, not only what this call
        // waited for.
        marked = false;
        core_module::EventHub::fire(RecoveryTestMark{});
        EXPECT_TRUE(spinUntil([&] { return marked; }));
        return heard;
    }
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        // No toast gives an empty string, which is how a test checks that nothing was shown.
        // Otherwise the text comes from the toast itself when it is a label, or from the first
        // label inside it.
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }

    // Declared first so that it is destroyed last: members go in reverse order, and the router has
    // this window as its host.
    QWidget window;
    std::shared_ptr<core_module::AppRouter> router;
    std::shared_ptr<core_module::AppNavigator> navigator;
    std::vector<core_module::StreamSubscription> subscriptions;
    QStringList heard;
    bool marked = false;
};

// The message is fixed because the recovery test expects the toast to show exactly this text; only
// the code varies between tests.
zq_http_kit::APIError recoveryError(const char* code) {
    zq_http_kit::APIError error;
    error.code = code;
    error.message = "This document has been deleted";
    return error;
}

TEST(ErpDocumentRouteNames, OpenedFromADetailNeedsADocumentPageOverADetailPage) {
    struct Case {
        const char* name;
        QStringList stack;
        bool fromDetail;
    };
    // The two topmost names decide: the last must be a detail or an editor, and the one below it a
    // detail of any kind. For example, a receipt editor over a delivery detail answers true, while
    // an editor over another editor answers false, as does a list over a detail.
    const Case cases[] = {
        {"empty", {}, false},
        {"one detail alone", {"InvoiceDetailRoute"}, false},
        {"one editor alone", {"InvoiceEditRoute"}, false},
        {"an editor over its detail", {"DashboardRoute", "InvoiceDetailRoute", "InvoiceEditRoute"}, true},
        {"a detail over another kind's detail", {"SalesOrdersDetailRoute", "InvoiceDetailRoute"}, true},
        {"a receipt editor over a delivery detail",
         {"DeliveryOrderDetailRoute", "ReceivePaymentEditRoute"},
         true},
        {"a detail over its list", {"InvoiceListRoute", "InvoiceDetailRoute"}, false},
        {"a detail over the dashboard", {"DashboardRoute", "InvoiceDetailRoute"}, false},
        {"an editor over an editor", {"InvoiceEditRoute", "ReceivePaymentEditRoute"}, false},
        {"a list over a detail", {"InvoiceDetailRoute", "InvoiceListRoute"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isDocumentOpenedFromDetail(c.stack), c.fromDetail);
    }
    // Four kinds with a detail and an editor each make 8 names. The comparison of the detail names
    // below also fixes their order.
    EXPECT_EQ(documentRouteNames().size(), 8);
    EXPECT_EQ(documentDetailRouteNames(), (QStringList{"SalesOrdersDetailRoute", "DeliveryOrderDetailRoute",
                                                       "InvoiceDetailRoute", "ReceivePaymentDetailRoute"}));
}

TEST_F(ErpDocumentRecoveryTest, EachKindRefreshesItsListAndLeavesExactlyTheRightPages) {
    struct Kind {
        DocumentModule module;
        QString list;
        QString detail;
        QString edit;
        const char* event;
    };
    const Kind kinds[] = {
        {DocumentModule::salesOrder, "SalesOrdersRoute", "SalesOrdersDetailRoute", "SalesOrdersCreationRoute",
         "sales"},
        {DocumentModule::deliveryOrder, "DeliveryListRoute", "DeliveryOrderDetailRoute",
         "DeliveryCreationRoute", "delivery"},
        {DocumentModule::invoice, "InvoiceListRoute", "InvoiceDetailRoute", "InvoiceEditRoute", "invoice"},
        {DocumentModule::receivePayment, "ReceivePaymentListRoute", "ReceivePaymentDetailRoute",
         "ReceivePaymentEditRoute", "receivePayment"},
    };
    // Both stacks are functions of the kind, so five layouts serve all four kinds and make 20
    // rounds.
    struct Stack {
        const char* name;
        std::function<QStringList(const Kind&)> opened;
        std::function<QStringList(const Kind&)> left;
    };
    const QString dashboard = QStringLiteral("DashboardRoute");
    // another kind's detail below this kind's detail
    const auto otherDetail = [](const Kind& k) {
        // The detail below must have a different name from the one on top. An invoice gets a sales
        // order detail under it and the other kinds get an invoice detail; with two equal names,
        // the list could not show which page was closed.
        return k.detail == QLatin1String("InvoiceDetailRoute") ? QStringLiteral("SalesOrdersDetailRoute")
                                                               : QStringLiteral("InvoiceDetailRoute");
    };
    // In each layout exactly the top page goes. An editor over its detail, for example, turns
    // dashboard, list, detail, edit into dashboard, list, detail: the detail stays open.
    const Stack stacks[] = {
        {"a detail over its list",
         [&](const Kind& k) {
             return QStringList{dashboard, k.list, k.detail};
         },
         [&](const Kind& k) {
             return QStringList{dashboard, k.list};
         }},
        {"an editor over its detail",
         [&](const Kind& k) {
             return QStringList{dashboard, k.list, k.detail, k.edit};
         },
         [&](const Kind& k) {
             return QStringList{dashboard, k.list, k.detail};
         }},
        {"a detail over another document's detail",
         [&](const Kind& k) {
             return QStringList{dashboard, otherDetail(k), k.detail};
         },
         [&](const Kind& k) {
             return QStringList{dashboard, otherDetail(k)};
         }},
        {"a detail straight from the dashboard",
         [&](const Kind& k) {
             return QStringList{dashboard, k.detail};
         },
         [&](const Kind&) { return QStringList{dashboard}; }},
        {"an editor straight from the dashboard",
         [&](const Kind& k) {
             return QStringList{dashboard, k.edit};
         },
         [&](const Kind&) { return QStringList{dashboard}; }},
    };
    for (const auto& kind : kinds) {
        for (const auto& stack : stacks) {
            SCOPED_TRACE(kind.list.toStdString() + ": " + stack.name);
            open(stack.opened(kind));
            // Cleared once the pages are up and just before the recovery, so the events compared
            // below belong to this round alone.
            heard.clear();
            // Each round shows the same text, so a toast left from the round before would satisfy
            // the check even if this recovery showed none.
            delete core_module::detail::currentToast();
            EXPECT_TRUE(recoverFromDocumentNotFound(recoveryError(kDocumentNotFoundCode), kind.module));
            EXPECT_EQ(toastText(), QStringLiteral("This document has been deleted"));
            // The whole list is compared, so a second refresh of the same list or a refresh of
            // another kind's list fails too.
            EXPECT_EQ(heardEvents(), QStringList{kind.event});
            // The pages are waited for, as they may close after the call has returned. A mismatch
            // ends the test here, because the next round needs the stack emptied below.
            ASSERT_TRUE(spinUntil([&] { return stackNames() == stack.left(kind); }))
                << stackNames().join(',').toStdString();
            while (router->stack().size() > 0) router->removeRoute(router->top());
        }
    }
}

TEST_F(ErpDocumentRecoveryTest, AnyOtherCodeAnswersFalseAndChangesNothing) {
    const QStringList opened = {"DashboardRoute", "InvoiceListRoute", "InvoiceDetailRoute"};
    // Opened once for all the codes: since none of them may change the stack, each code starts
    // from the pages the one before it left.
    open(opened);
    for (const char* code : {"40001", "-1002", "", "4000003610"}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(recoverFromDocumentNotFound(recoveryError(code), DocumentModule::invoice));
        // This comes before the stack and toast checks because waiting for the mark gives anything
        // fired by the call time to arrive. `heard` is not cleared between codes, so a stray event
        // also fails the codes after it.
        EXPECT_TRUE(heardEvents().isEmpty());
        EXPECT_EQ(stackNames(), opened);
        EXPECT_EQ(toastText(), QString());
    }
}

}  // namespace
}  // namespace erp_module::test
