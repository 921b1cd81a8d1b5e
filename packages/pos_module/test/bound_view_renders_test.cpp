// Views bound to a bloc render every state it emits, each once, and the dialog that owns its bloc
// closes it when it goes away.
#include "pos_module/test/member_fixture.h"
#include "pos_module/test/refund_pay_fixture.h"

#include "pos_module/src/screen/member/editor/member_editor_bloc.h"
#include "pos_module/src/screen/refund/pay/refund_payment_mobile_layout.h"

#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/primary_button.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QAccessible>
#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QPointer>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

// Counts the widgets put into one parent: a view that rebuilds a part per state puts one there each
// time it renders.
class WidgetsAddedCounter : public QObject {
public:
    WidgetsAddedCounter(QWidget* parent, QString objectName = {})
        : QObject(parent), objectName_(std::move(objectName)) {
        parent->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && (objectName_.isEmpty() || child->objectName() == objectName_))
                ++count;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString objectName_;
};

// Whether the widget or one inside it reads the text to assistive technology.
bool showsText(QWidget* widget, const QString& text) {
    auto widgets = widget->findChildren<QWidget*>();
    widgets.prepend(widget);
    for (QWidget* w : widgets) {
        const QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
        if (node && node->text(QAccessible::Name) == text) return true;
    }
    return false;
}

class BoundRefundPaymentTest : public refund_pay_test::RefundPayFixture {
protected:
    static void SetUpTestSuite() { core_module::installAccessibleControls(); }
    void TearDown() override {
        window.reset();
        RefundPayFixture::TearDown();
    }
    std::unique_ptr<QWidget> window;
};

TEST_F(BoundRefundPaymentTest, TheNarrowLayoutRendersItsBodyAndBarOncePerStateFromOneBloc) {
    storeSeedPayments();
    RefundPayBloc& bloc = startRefund();
    ASSERT_FALSE(bloc.state().payMethods.empty());
    window = std::make_unique<QWidget>();
    window->resize(420, 800);
    auto* layout = new RefundPaymentMobileLayout(bloc, {}, window.get());
    layout->resize(window->size());
    window->show();
    ASSERT_TRUE(testing::spinPastQueued());

    auto* bar = layout->findChild<core_module::PavuAppBar*>();
    ASSERT_TRUE(bar);
    const auto title = pos_module::PosTexts::current().select_payment_method();
    EXPECT_TRUE(showsText(bar, title));
    ASSERT_TRUE(layout->body());
    EXPECT_FALSE(layout->checkoutButton());  // no payment line yet: no checkout bar

    WidgetsAddedCounter bodies(layout->body()->parentWidget());
    WidgetsAddedCounter bars(layout, QStringLiteral("refundMobileBar"));
    const auto statesBefore = refundStates.size();
    const auto method = bloc.state().payMethods[0];
    // several states in one turn: each one reaches the view, none is skipped or drawn twice
    bloc.add(RefundPayment{method, "30"});
    bloc.add(RefundPayment{method, "40"});
    bloc.add(RefundPayment{method, "100"});
    ASSERT_TRUE(testing::spinUntil(
        [&] { return !bloc.state().payments.empty() && bloc.state().payments[0].second == "100"; }));
    ASSERT_TRUE(testing::spinPastQueued());
    const int emitted = static_cast<int>(refundStates.size() - statesBefore);
    EXPECT_GE(emitted, 3);
    EXPECT_EQ(bodies.count, emitted);
    EXPECT_EQ(bars.count, emitted);  // every state had a payment line
    ASSERT_TRUE(layout->checkoutButton());
    EXPECT_TRUE(showsText(layout->checkoutButton(), pos_module::PosTexts::current().check_out()));

    // deleting the line: one more state, one more body, and the bar goes
    bloc.add(RefundDeletePayment{method});
    ASSERT_TRUE(testing::spinUntil([&] { return bloc.state().payments.empty(); }));
    ASSERT_TRUE(testing::spinPastQueued());
    EXPECT_EQ(bodies.count, emitted + 1);
    EXPECT_EQ(bars.count, emitted);
    EXPECT_FALSE(layout->checkoutButton());
}

class BoundMemberEditorTest : public member_test::MemberDialogsTest {};

TEST_F(BoundMemberEditorTest, TheEditorShowsEachStateOfItsBlocAndClosesItWhenTheDialogGoes) {
    auto* dialog = openEditor(false);
    ASSERT_TRUE(dialog);
    MemberEditorBloc* bloc = dialog->bloc();
    bool done = false;
    auto watch = bloc->stream().listen([](const MemberEditorState&) {}, {}, [&] { done = true; });

    for (const char* name : {"Amina", "Amina Otieno", "Baraka"}) {
        typeInto(dialog->nameField(), QString::fromLatin1(name));
        ASSERT_TRUE(eventually([&] { return dialog->shownState().member.name == name; }));
        EXPECT_EQ(dialog->shownState(), bloc->state());
    }

    QPointer<MemberEditorDialog> alive(dialog);
    member_test::tapMemberDialogButton(dialog->closeTextButton());
    EXPECT_FALSE(editorClosed());
    ASSERT_TRUE(eventually([&] { return alive.isNull() && done; }));
    watch.cancel();
}

}  // namespace
}  // namespace pos_module
