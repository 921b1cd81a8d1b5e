#include "pos_module/src/screen/cashier/view/cart_keyboard_shortcuts_view.h"

#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "pos_module/test/pos_test_support.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QWidget>

#include <gtest/gtest.h>

#include <iterator>

using pos_module::CartKeyboardShortcutsView;

namespace {

struct ReadText {
    QString name;
    QRect rect;  // in the view's coordinates
    bool shown;
};

// What a reader is told, in order: the view's children through the accessibility interface.
std::vector<ReadText> readTexts(CartKeyboardShortcutsView& view) {
    std::vector<ReadText> texts;
    QAccessibleInterface* own = QAccessible::queryAccessibleInterface(&view);
    if (!own) return texts;
    for (int i = 0; i < own->childCount(); ++i) {
        QAccessibleInterface* text = own->child(i);
        EXPECT_EQ(text->role(), QAccessible::StaticText) << i;
        EXPECT_EQ(text->parent(), own) << i;
        EXPECT_EQ(own->indexOfChild(text), i);
        const QRect rect = text->rect();
        texts.push_back({text->text(QAccessible::Name),
                         QRect(view.mapFromGlobal(rect.topLeft()), rect.size()), !text->state().invisible});
    }
    return texts;
}

QStringList namesOf(const std::vector<ReadText>& texts) {
    QStringList names;
    for (const auto& text : texts) names << text.name;
    return names;
}

void showAt(QWidget& view, QSize size) {
    view.resize(size);
    view.show();
    QCoreApplication::processEvents();
}

}  // namespace

// The shared controls' accessibles installed before a view is made, as the program installs them
// at start: a view shown before them keeps the plain interface made for it then.
class CartKeyboardShortcutsViewTest : public ::testing::Test {
protected:
    void SetUp() override { core_module::installAccessibleControls(); }
};

// A reader meets the texts as the labels they replace: the empty cart, the title, then each
// shortcut's label and its keys with "+" between two, in pressing order.
TEST_F(CartKeyboardShortcutsViewTest, ReadsTheEightShortcutsInOrderWithTheirKeys) {
    CartKeyboardShortcutsView view;
    struct Expected {
        const char* label;
        QStringList keys;
    };
    const Expected expected[] = {
        {"Increase QTY", {"CTRL", "\"+\""}},
        {"Decrease QTY", {"CTRL", "\"-\""}},
        {"Delete Products", {"CTRL", "D"}},
        {"Check Out", {"CTRL", "ENTER"}},
        {"Go Back", {"ESC"}},
        {"Print Receipt", {"CTRL", "P"}},
        {"Add Customer", {"CTRL", "M"}},
        {"Sales Person", {"CTRL", "E"}},
    };
    ASSERT_EQ(view.shortcuts().size(), std::size(expected));
    QStringList told{"Empty Shopping Cart", "Keyboard Shortcuts"};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(view.shortcuts()[i].label, expected[i].label);
        EXPECT_EQ(view.shortcuts()[i].keys, expected[i].keys);
        told << QString(expected[i].label) + ":";
        for (int k = 0; k < expected[i].keys.size(); ++k) {
            if (k > 0) told << "+";
            told << expected[i].keys[k];
        }
    }
    EXPECT_EQ(namesOf(readTexts(view)), told);
}

// A panel of the desk layout's height shows everything at once, each text inside the view, a
// shortcut's label in the half before its keys; right to left, all of it mirrored.
TEST_F(CartKeyboardShortcutsViewTest, FitsThePanelWithoutScrollingAndMirrorsRightToLeft) {
    for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        CartKeyboardShortcutsView view;
        view.setLayoutDirection(direction);
        showAt(view, {420, 640});
        EXPECT_LE(view.sizeHint().height(), 640);
        const auto texts = readTexts(view);
        ASSERT_EQ(texts.size(), 2u + 8u + 7u * 3u + 1u);
        for (const auto& text : texts) {
            SCOPED_TRACE(text.name.toStdString());
            EXPECT_TRUE(text.shown);
            EXPECT_TRUE(view.rect().contains(text.rect));
        }
        const auto& label = texts[2];  // "Increase QTY:"
        const auto& firstKey = texts[3];
        EXPECT_EQ(label.rect.top(), firstKey.rect.top());
        if (direction == Qt::LeftToRight)
            EXPECT_LT(label.rect.right(), firstKey.rect.left());
        else
            EXPECT_GT(label.rect.left(), firstKey.rect.right());
        // the halves share the row from the box's inner edge
        EXPECT_GE(label.rect.width(), (view.width() - 66 - 12) / 2 - 1);
    }
}

// Hidden by the cart's first line its texts read as not shown, and shown again once the cart empties.
TEST_F(CartKeyboardShortcutsViewTest, ItsTextsReadAsShownOnlyWhileItShows) {
    QWidget window;
    auto* view = new CartKeyboardShortcutsView(&window);
    view->resize(420, 640);
    showAt(window, {420, 640});
    for (const bool shown : {true, false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        view->setVisible(shown);
        for (const auto& text : readTexts(*view)) EXPECT_EQ(text.shown, shown) << text.name.toStdString();
    }
}

// In another language the view is made in that language's texts; the keys stay as printed on them.
TEST_F(CartKeyboardShortcutsViewTest, ReadsTheTextsOfTheLanguageItWasMadeIn) {
    struct Restore {
        ~Restore() { pos_module::testing::loadTexts("en"); }
    } restore;
    const auto texts = pos_module::testing::loadTexts("fr");
    CartKeyboardShortcutsView view;
    showAt(view, {420, 640});
    const QStringList read = namesOf(readTexts(view));
    ASSERT_GE(read.size(), 4);
    EXPECT_EQ(read[0], texts.empty_shopping_cart());
    EXPECT_EQ(read[1], texts.keyboard_shortcuts());
    EXPECT_EQ(read[2], texts.increase_qty() + ":");
    EXPECT_EQ(read[3], "CTRL");
    EXPECT_NE(read[0], "Empty Shopping Cart");
}
