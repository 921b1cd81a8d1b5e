/*
 * Replaces the accessibles of four standard Qt widgets with ones that know about scrolling and
 * table cells. The factory at the end picks the type by class name; all of them build on the
 * shared cell child widget, which supplies the parent and the clipped state, and add their own
 * names, roles and actions. Actions that change a control first scroll it into view and then go
 * through the widget's own methods, so its usual signals are sent.
 */
#include "core_module/src/ui/accessibility/accessible_standard_widgets.h"

#include "core_module/src/ui/accessibility/accessible_shown.h"
#include "core_module/src/ui/accessibility/accessible_table.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPicture>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocumentFragment>

namespace core_module {

namespace {

// A button's mnemonic is not read, as Qt reads it: "&Save" reads "Save", "&&" reads "&".
QString withoutMnemonic(const QString& text) {
    QString out = text;
    // "A&&B &C" becomes "A&B &C" in the first round, and the search goes on behind the kept
    // ampersand; the second round gives "A&B C" and stops. An ampersand at the very end has
    // nothing to mark and stays.
    for (qsizetype at = out.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < out.size();
         at = out.indexOf(QLatin1Char('&'), at)) {
        const bool doubled = out.at(at + 1) == QLatin1Char('&');
        out.remove(at, 1);
        if (!doubled) break;
        ++at;
    }
    return out;
}

// What every one of them shares: it reads as not shown while scrolled away, and its parent is the
// table cell that shows it.
using StandardWidgetAccessible = AccessibleCellChildWidget;

// A label can hold text, a picture or a movie, and its content may change at run time, so the role
// is worked out anew on each question.
class LabelAccessible : public StandardWidgetAccessible, public QAccessibleImageInterface {
public:
    explicit LabelAccessible(QLabel* label) : StandardWidgetAccessible(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        // With two base classes the image part lies at its own address; the cast gives the caller
        // a pointer to that part, which a plain `this` would not.
        if (t == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
        return StandardWidgetAccessible::interface_cast(t);
    }

    QAccessible::Role role() const override {
        if (!label()->pixmap().isNull() || !label()->picture().isNull()) return QAccessible::Graphic;
        if (label()->movie()) return QAccessible::Animation;
        return QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        // A name given to the widget wins over the shown text. Kinds other than the name stay
        // empty here and are answered by the base class at the end.
        QString str = t == QAccessible::Name ? widget()->accessibleName() : QString();
        if (t == QAccessible::Name && str.isEmpty()) {
            str = label()->text();
            const Qt::TextFormat format = label()->textFormat();
            // Markup is stripped before reading: "<b>Total</b>" reads "Total". Text with another
            // format set is read as it stands.
            if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(str)))
                str = QTextDocumentFragment::fromHtml(str).toPlainText();
        }
        return str.isEmpty() ? QAccessibleWidget::text(t) : str;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        // Links the label to the control it names, so a reader can get from one to the other; a
        // label without a buddy adds nothing.
        if (match & QAccessible::Labelled)
            if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(label()->buddy()))
                found.append({buddy, QAccessible::Labelled});
        return found;
    }

    // QAccessibleImageInterface
    QString imageDescription() const override { return widget()->toolTip(); }
    // In layout units, not pixels of the image: a pixmap 200 pixels wide with a ratio of 2 counts
    // as 100.
    QSize imageSize() const override { return label()->pixmap().deviceIndependentSize().toSize(); }
    QPoint imagePosition() const override {
        const QSize size = imageSize();
        if (size.isEmpty()) return {};
        // Works out where the label's alignment puts the image inside its contents, mirrored for
        // right-to-left layouts, as the label does not report the place itself.
        const QRect placed = QStyle::alignedRect(label()->layoutDirection(), label()->alignment(), size,
                                                 label()->contentsRect());
        return label()->mapToGlobal(placed.topLeft());
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

// A check box or radio button, pressed or toggled as it is clicked.
class CheckButtonAccessible : public StandardWidgetAccessible {
public:
    CheckButtonAccessible(QAbstractButton* button, QAccessible::Role role)
        : StandardWidgetAccessible(button, role) {}

    QString text(QAccessible::Text t) const override {
        QString str = QAccessibleWidget::text(t);
        // The button's own text serves only when the base class has no name to give.
        if (t == QAccessible::Name && str.isEmpty()) str = withoutMnemonic(button()->text());
        return str;
    }

    QAccessible::State state() const override {
        QAccessible::State s = StandardWidgetAccessible::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        // Only a check box has a third state; for a radio button the cast gives null and the flag
        // stays unset.
        if (auto* box = qobject_cast<QCheckBox*>(button()); box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled()) names.prepend(QAccessibleActionInterface::toggleAction());
        return names;
    }

    void doAction(const QString& name) override {
        // Toggle and press do the same here; other actions, such as taking the focus, go to the
        // base class.
        if (name != QAccessibleActionInterface::toggleAction() &&
            name != QAccessibleActionInterface::pressAction())
            return QAccessibleWidget::doAction(name);
        if (!button()->isEnabled()) return;
        scrollIntoView(*button());
        // The click comes last because its handlers may delete the button; nothing touches it
        // afterwards.
        button()->click();
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A combo box: its list, then its text box when editable, as its children; named by what it shows.
class ComboBoxAccessible : public StandardWidgetAccessible {
public:
    explicit ComboBoxAccessible(QComboBox* box) : StandardWidgetAccessible(box, QAccessible::ComboBox) {}

    int childCount() const override { return box()->lineEdit() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->lineEdit()) return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        // Compared by widget, not by interface pointer, with the same positions as child(): 0 for
        // the list, 1 for the text box.
        if (child->object() == box()->view()) return 0;
        if (box()->lineEdit() && child->object() == box()->lineEdit()) return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        QLineEdit* edit = box()->lineEdit();
        // The point is brought into the text box's own coordinates. The list is not hit here,
        // since it opens in a popup of its own.
        if (edit && edit->rect().contains(edit->mapFromGlobal(QPoint(x, y))))
            return QAccessible::queryAccessibleInterface(edit);
        return nullptr;
    }

    // as Qt reads it on this platform: the name is the shown text, the given name when there is none
    QString text(QAccessible::Text t) const override {
        QString str;
        // An editable box reads what has been typed, which need not be one of its items.
        if (t == QAccessible::Name || t == QAccessible::Value)
            str = box()->lineEdit() ? box()->lineEdit()->text() : box()->currentText();
        return str.isEmpty() ? QAccessibleWidget::text(t) : str;
    }

    QAccessible::State state() const override {
        QAccessible::State s = StandardWidgetAccessible::state();
        s.expandable = true;
        s.expanded = box()->isVisible() && box()->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{QAccessibleActionInterface::showMenuAction(),
                           QAccessibleActionInterface::pressAction()};
    }

    void doAction(const QString& name) override {
        if (name != QAccessibleActionInterface::showMenuAction() &&
            name != QAccessibleActionInterface::pressAction())
            return QAccessibleWidget::doAction(name);
        // The same action closes a list that is already open, so pressing twice leaves it closed,
        // and closing scrolls nothing.
        if (box()->view()->isVisible()) return box()->hidePopup();
        scrollIntoView(*box());
        box()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

}  // namespace

// The casts below are unchecked: the caller has to pass the class name of the object or of one of
// its base classes.
QAccessibleInterface* accessibleStandardWidgetOf(const QString& className, QObject* object) {
    if (className == QLatin1String("QLabel")) return new LabelAccessible(static_cast<QLabel*>(object));
    if (className == QLatin1String("QCheckBox"))
        return new CheckButtonAccessible(static_cast<QCheckBox*>(object), QAccessible::CheckBox);
    if (className == QLatin1String("QRadioButton"))
        return new CheckButtonAccessible(static_cast<QRadioButton*>(object), QAccessible::RadioButton);
    if (className == QLatin1String("QComboBox"))
        return new ComboBoxAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

}  // namespace core_module
