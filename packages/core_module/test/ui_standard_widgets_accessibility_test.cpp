// Qt's own labels, check boxes, radio buttons and combo boxes read through the accessibility
// interface inside a list that scrolls.
#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "tests/support/event_wait.h"
#include "tests/support/layout_wait.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

using namespace core_module;

namespace {

// A long list with one widget of each kind at its top and again below the fold.
class StandardWidgetsInAList : public ::testing::Test {
protected:
    // Runs once before the first fixture object is built, so no widget of this suite has an
    // interface created and cached by Qt ahead of the installation.
    static void SetUpTestSuite() { installAccessibleControls(); }

    // Stacks four widgets, 40 fillers and four more widgets into a 160 pixel high area, which
    // leaves the second set far below the fold. The area takes ownership of the content, and the
    // layout makes the widgets its children.
    void SetUp() override {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        addKinds(column, top);
        for (int i = 0; i < 40; ++i) column->addWidget(new QLabel(QStringLiteral("Filler %1").arg(i)));
        addKinds(column, bottom);
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(240, 160);
        area.show();
        ASSERT_TRUE(pavu_test::settleLayout(area));
        // Precondition for the scrolling tests: with a maximum of 0 the bottom widgets would
        // already be in view and setValue could not move anything.
        ASSERT_GT(bar()->maximum(), 0);
    }

    // An open combo list is a window of its own, and an assertion that ends a test early could
    // leave it on screen. The pointer is null if SetUp never reached the bottom set; otherwise it
    // is still valid, because TearDown runs before the area is destroyed.
    void TearDown() override {
        if (bottom.combo) bottom.combo->hidePopup();
    }

    // Borrowed pointers only; the widgets die with the area.
    struct Kinds {
        QLabel* label = nullptr;
        QCheckBox* check = nullptr;
        QRadioButton* radio = nullptr;
        QComboBox* combo = nullptr;
        QList<QWidget*> all() const { return {label, check, radio, combo}; }
    };

    static void addKinds(QVBoxLayout* column, Kinds& kinds) {
        // Rich text, so the name a reader gets has to lose the tags and decode the entity: "Paid &
        // kept".
        kinds.label = new QLabel(QStringLiteral("<b>Paid</b> &amp; kept"));
        kinds.check = new QCheckBox(QStringLiteral("&Print receipt"));
        kinds.radio = new QRadioButton(QStringLiteral("Cash"));
        kinds.combo = new QComboBox;
        kinds.combo->addItems({QStringLiteral("Page 1"), QStringLiteral("Page 2")});
        // The roles test still expects "Page 1" as the name, so this explicit name does not
        // replace the text of the current item there.
        kinds.combo->setAccessibleName(QStringLiteral("Page"));
        for (QWidget* widget : kinds.all()) column->addWidget(widget);
    }

    QScrollBar* bar() { return area.verticalScrollBar(); }
    static QAccessibleInterface* of(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
    // Looks at the interface's flag instead of QWidget::isVisible(), which stays true for a widget
    // that is merely scrolled out of the viewport.
    static bool shown(QWidget* widget) { return !of(widget)->state().invisible; }

    QScrollArea area;
    Kinds top;
    Kinds bottom;
};

TEST_F(StandardWidgetsInAList, ReadWithTheirRolesNamesAndStates) {
    struct Case {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {top.label, QAccessible::StaticText, "Paid & kept"},
        {top.check, QAccessible::CheckBox, "Print receipt"},  // its mnemonic is not read
        {top.radio, QAccessible::RadioButton, "Cash"},
        {top.combo, QAccessible::ComboBox, "Page 1"},  // named by what it shows, as Qt reads it here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(of(c.widget)->role(), c.role);
        EXPECT_EQ(of(c.widget)->text(QAccessible::Name), QString::fromUtf8(c.name));
        // The parent has to be the content widget that the layout put the control into, so that
        // walking up from a control mirrors the widget tree.
        EXPECT_EQ(of(c.widget)->parent()->object(), c.widget->parentWidget());
    }
    top.check->setChecked(true);
    EXPECT_TRUE(of(top.check)->state().checked);
    EXPECT_TRUE(of(top.check)->state().checkable);
    top.check->setTristate(true);
    top.check->setCheckState(Qt::PartiallyChecked);
    EXPECT_TRUE(of(top.check)->state().checkStateMixed);
    EXPECT_FALSE(of(top.radio)->state().checked);
    EXPECT_EQ(of(top.combo)->text(QAccessible::Value), QStringLiteral("Page 1"));
    // a combo box's list is its child; an editable one's text box follows it
    ASSERT_EQ(of(top.combo)->childCount(), 1);
    // The list counts as a child although the popup has not been opened yet.
    EXPECT_EQ(of(top.combo)->child(0)->object(), top.combo->view());
    top.combo->setEditable(true);
    ASSERT_EQ(of(top.combo)->childCount(), 2);
    EXPECT_EQ(of(top.combo)->child(1)->object(), top.combo->lineEdit());
    // The reverse lookup must agree with child(1), or a reader stepping between siblings would
    // lose its place.
    EXPECT_EQ(of(top.combo)->indexOfChild(of(top.combo->lineEdit())), 1);
    // a label with a picture reads as one
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    top.label->setPixmap(picture);
    // The same label read as StaticText above, so its role has to follow the present content and
    // not what it held when first queried.
    EXPECT_EQ(of(top.label)->role(), QAccessible::Graphic);
}

TEST_F(StandardWidgetsInAList, ThoseScrolledOutOfTheListReadAsNotShownUntilScrolledIn) {
    for (QWidget* widget : top.all()) {
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_TRUE(shown(widget));
    }
    for (QWidget* widget : bottom.all()) {
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_TRUE(of(widget)->state().invisible);
        EXPECT_TRUE(of(widget)->state().offscreen);
    }
    // Jumps to the very end, which swaps the two sets: the top one leaves the viewport and the
    // bottom one enters it. The layout has to settle before the flags are read again.
    bar()->setValue(bar()->maximum());
    ASSERT_TRUE(pavu_test::settleLayout(area));
    for (QWidget* widget : top.all()) {
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_FALSE(shown(widget));
    }
    for (QWidget* widget : bottom.all()) {
        SCOPED_TRACE(widget->metaObject()->className());
        EXPECT_TRUE(shown(widget));
    }
}

TEST_F(StandardWidgetsInAList, AReadersPressBelowTheFoldScrollsInAndActsAsAClick) {
    // Counts only the check box and the radio button, since the combo box is not connected: one
    // toggle each gives 2.
    int clicks = 0;
    QObject::connect(bottom.check, &QCheckBox::clicked, [&clicks] { ++clicks; });
    QObject::connect(bottom.radio, &QRadioButton::clicked, [&clicks] { ++clicks; });
    struct Case {
        QWidget* widget;
        QString action;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {bottom.check, QAccessibleActionInterface::toggleAction(), [&] { return bottom.check->isChecked(); }},
        {bottom.radio, QAccessibleActionInterface::toggleAction(), [&] { return bottom.radio->isChecked(); }},
        {bottom.combo, QAccessibleActionInterface::pressAction(),
         [&] { return bottom.combo->view()->isVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget->metaObject()->className());
        // The previous case's press scrolled the list down, so each case goes back to the top to
        // start with its widget out of view.
        bar()->setValue(0);
        ASSERT_FALSE(shown(c.widget));
        ASSERT_TRUE(of(c.widget)->actionInterface()->actionNames().contains(c.action));
        of(c.widget)->actionInterface()->doAction(c.action);
        // Read straight after the action with no event processing between, so the scroll has to
        // happen within doAction; only the widget's own effect is waited for.
        EXPECT_TRUE(shown(c.widget));
        EXPECT_TRUE(pavu_test::spinUntil(c.done));
    }
    EXPECT_EQ(clicks, 2);  // the sign-up's agreement hears a reader's toggle as a tap
    EXPECT_TRUE(of(bottom.combo)->state().expanded);
    // The combo box was the last case, so its list is still open here, and the same action now has
    // to close it.
    of(bottom.combo)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(pavu_test::spinUntil([&] { return !bottom.combo->view()->isVisible(); }));
    // a disabled one does nothing
    bottom.check->setEnabled(false);
    of(bottom.check)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // Checked since the first case; a toggle that got through would clear it and raise the count
    // to 3.
    EXPECT_TRUE(bottom.check->isChecked());
    EXPECT_EQ(clicks, 2);
}

}  // namespace

namespace {

// A label a table shows in a cell is that cell's child, both ways.
TEST(StandardWidgetsInATable, ALabelShownInACellHasTheCellAsItsParent) {
    // This test has no fixture, so it installs for itself, which in a full run means a repeated
    // call in the same process.
    installAccessibleControls();
    QStandardItemModel model(1, 2);
    QTableView view;
    view.setModel(&model);
    auto* label = new QLabel(QStringLiteral("Rice 2 kg"));
    // The view takes ownership of the label. The model is declared before the view and therefore
    // outlives it.
    view.setIndexWidget(model.index(0, 1), label);
    view.resize(300, 120);
    view.show();
    ASSERT_TRUE(pavu_test::settleLayout(view));
    // By widget parentage the label belongs to the view's viewport; the interface has to answer
    // with the cell instead.
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(label)->parent();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    ASSERT_EQ(cell->childCount(), 1);
    EXPECT_EQ(cell->child(0)->object(), label);
}

}  // namespace
