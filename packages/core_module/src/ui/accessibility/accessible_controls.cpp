#include "core_module/src/ui/accessibility/accessible_controls.h"

#include "core_module/src/ui/accessibility/keyboard_focus.h"

#include "core_module/src/ui/accessibility/accessible_painted_texts.h"
#include "core_module/src/ui/accessibility/accessible_scroll_area.h"
#include "core_module/src/ui/accessibility/accessible_shown.h"
#include "core_module/src/ui/accessibility/accessible_standard_widgets.h"
#include "core_module/src/ui/accessibility/accessible_table.h"

#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocumentFragment>

#include <algorithm>
#include <functional>

namespace core_module {

namespace {

constexpr char kAccessibleRoleKey[] = "accessibleRole";

QString labelTextOf(const QLabel& label) {
    if (Qt::mightBeRichText(label.text())) return QTextDocumentFragment::fromHtml(label.text()).toPlainText();
    return label.text();
}

void collectVisibleText(const QWidget& widget, QStringList& out) {
    for (const QObject* child : widget.children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w || w->isHidden()) continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            text = labelTextOf(*label);
        else if (const auto* view = qobject_cast<const TextView*>(w))
            text = view->text();
        else if (!w->accessibleName().isEmpty())
            text = w->accessibleName();
        if (!text.trimmed().isEmpty())
            out << text.trimmed();
        else
            collectVisibleText(*w, out);
    }
}

// The role a painted control asks for: its dynamic property first, then its class info.

// A control a person presses. `pressable` says whether a press does anything now; `press` is the tap.
class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(QWidget* widget, QAccessible::Role role, std::function<bool()> pressable,
                        std::function<void()> press)
        : QAccessibleWidget(widget, role), pressable_(std::move(pressable)), press_(std::move(press)) {}

    // A tap area is a button only while it has something to do; a bare one is a plain surface.
    void setPlainWhenIdle() { plainWhenIdle_ = true; }

    QAccessibleInterface* parent() const override {
        if (QAccessibleInterface* cell = accessibleCellHolding(widget())) return cell;
        return QAccessibleWidget::parent();
    }

    QAccessible::Role role() const override {
        if (plainWhenIdle_ && !pressable_()) return QAccessible::Client;
        // read each time: the interface may be made before the role is declared
        if (declaredRoleOf(*widget()) == QLatin1String("pageTab")) return QAccessible::PageTab;
        return QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) {
            const QVariant own = widget()->property("text");
            text = own.userType() == QMetaType::QString ? own.toString() : visibleTextOf(*widget());
        }
        return text;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        markClippedAway(s, *widget());
        if (!pressable_() && !plainWhenIdle_) s.disabled = true;
        if (role() == QAccessible::CheckBox) {
            s.checkable = true;
            s.checked = widget()->property("checked").toBool();
        }
        if (role() == QAccessible::PageTab) {
            s.selectable = true;
            s.selected = widget()->property("selected").toBool();
        }
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable_()) {
            names.prepend(QAccessibleActionInterface::pressAction());
            if (role() == QAccessible::CheckBox) names.append(QAccessibleActionInterface::toggleAction());
        }
        return names;
    }

    void doAction(const QString& name) override {
        const bool isPress =
            name == QAccessibleActionInterface::pressAction() ||
            (role() == QAccessible::CheckBox && name == QAccessibleActionInterface::toggleAction());
        if (!isPress) return QAccessibleWidget::doAction(name);
        if (!widget()->isEnabled() || !pressable_()) return;
        scrollIntoView(*widget());
        press_();
    }

private:
    std::function<bool()> pressable_;
    std::function<void()> press_;
    bool plainWhenIdle_ = false;
};

// Painted text and passing messages: read as their text.
class TextAccessible : public QAccessibleWidget {
public:
    TextAccessible(QWidget* widget, QAccessible::Role role, std::function<QString()> text)
        : QAccessibleWidget(widget, role), text_(std::move(text)) {}

    QAccessibleInterface* parent() const override {
        if (QAccessibleInterface* cell = accessibleCellHolding(widget())) return cell;
        return QAccessibleWidget::parent();
    }

    QString text(QAccessible::Text t) const override {
        QString own = QAccessibleWidget::text(t);
        if (own.isEmpty() && (t == QAccessible::Name || t == QAccessible::Value)) own = text_();
        return own;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        markClippedAway(s, *widget());
        return s;
    }

private:
    std::function<QString()> text_;
};

// The barrier of a dialog or sheet: it takes the focus (Escape closes it), so a reader meets it as
// the dialog it holds, named by the content's own name or else by its first text (its title). One
// a tap beside it closes offers that as its "dismiss" action.
class DialogRouteAccessible : public QAccessibleWidget {
public:
    explicit DialogRouteAccessible(DialogRoute* route) : QAccessibleWidget(route, QAccessible::Dialog) {}

    static QString dismissAction() { return QStringLiteral("dismiss"); }

    QStringList actionNames() const override {
        const auto* route = static_cast<DialogRoute*>(widget());
        if (!route->isBarrierDismissible() || route->isPopped()) return QAccessibleWidget::actionNames();
        return QAccessibleWidget::actionNames() << dismissAction();
    }
    void doAction(const QString& name) override {
        auto* route = static_cast<DialogRoute*>(widget());
        if (name == dismissAction() && route->isBarrierDismissible()) {
            route->pop();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !text.isEmpty()) return text;
        const QWidget* content = static_cast<DialogRoute*>(widget())->content();
        if (!content) return text;
        if (!content->accessibleName().isEmpty()) return content->accessibleName();
        QStringList parts;
        collectVisibleText(*content, parts);
        return parts.isEmpty() ? text : parts.constFirst();
    }
};

// A scroll bar, read and moved as Qt's own; one without a name of its own is named by what it
// scrolls.
class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ScrollBarAccessible(QScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Value) return QString::number(bar()->value());
        if (t != QAccessible::Name || !text.isEmpty()) return text;
        // the name of the area it scrolls, else that area's first text (a list's first row, a
        // page's title), else the nearest named container above it
        for (QWidget* at = bar()->parentWidget(); at; at = at->parentWidget()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(at)) {
                if (!area->accessibleName().isEmpty()) return area->accessibleName();
                QStringList parts;
                collectVisibleText(*area->viewport(), parts);
                if (!parts.isEmpty()) return parts.constFirst();
                break;
            }
        }
        QAccessibleInterface* above = parent();
        for (int depth = 0; above && depth < 12; ++depth, above = above->parent()) {
            const QString name = above->text(QAccessible::Name);
            if (!name.isEmpty()) return name;
        }
        return text;
    }

    // QAccessibleValueInterface
    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant& value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

private:
    QScrollBar* bar() const { return static_cast<QScrollBar*>(widget()); }
};

// A text box whose text, set through the interface, goes in as typed: selected and replaced, so
// QLineEdit reports `textEdited` and applies its length limit and validator. Texts read back are
// what the box shows (a password as stars).
class TextFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit TextFieldAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        QString str = t == QAccessible::Value ? shown() : QString();
        if (str.isEmpty()) str = QAccessibleWidget::text(t);
        if (str.isEmpty() && t == QAccessible::Description) str = edit()->placeholderText();
        return str;
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
        type(0, int(edit()->text().size()), text);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        markClippedAway(s, *widget());
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { select(startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) select(startOffset, endOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) return {};
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int) override { edit()->setCursorPosition(startIndex); }
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override { type(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { type(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        type(startOffset, endOffset, text);
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    QString shown() const {
        switch (edit()->echoMode()) {
            case QLineEdit::Normal:
                return edit()->text();
            case QLineEdit::NoEcho:
                return {};
            default:
                return QString(edit()->text().size(), QLatin1Char('*'));
        }
    }

    void select(int startOffset, int endOffset) {
        const int size = int(edit()->text().size());
        const int start = std::clamp(startOffset, 0, size);
        const int end = std::clamp(endOffset, start, size);
        if (end == start)
            edit()->setCursorPosition(start);
        else
            edit()->setSelection(start, end - start);
    }

    // As a person would: select the range, then type over it (or delete it).
    void type(int startOffset, int endOffset, const QString& text) {
        if (edit()->isReadOnly() || !edit()->isEnabled()) return;
        scrollIntoView(*edit());
        select(startOffset, endOffset);
        if (text.isEmpty() && edit()->hasSelectedText())
            edit()->del();
        else if (!text.isEmpty())
            edit()->insert(text);
    }
};

// A push button, checkable or not, pressed as it is clicked: a chip that reports `clicked` hears a
// toggle through the interface too (Qt's own toggle flips the state without a click).
class PushButtonAccessible : public QAccessibleWidget {
public:
    explicit PushButtonAccessible(QPushButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::Role role() const override {
        return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = QString(button()->text()).remove(QLatin1Char('&'));
        return text;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        markClippedAway(s, *widget());
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        names.prepend(QAccessibleActionInterface::pressAction());
        if (button()->isCheckable()) names.append(QAccessibleActionInterface::toggleAction());
        return names;
    }

    void doAction(const QString& name) override {
        if (name != QAccessibleActionInterface::pressAction() &&
            name != QAccessibleActionInterface::toggleAction())
            return QAccessibleWidget::doAction(name);
        if (!button()->isEnabled()) return;
        scrollIntoView(*button());
        button()->click();
    }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

QAccessibleInterface* buttonBoxInterface(detail::ButtonBox* box) {
    return new PressableAccessible(
        box, QAccessible::Button, [box] { return box->isActionable(); },
        [box] { box->gestureDetector()->tap(); });
}

// The surface of a control a reader names on its own: the keyboard may stop on it, but it is no
// control of its own to a reader.
class SurfaceAccessible : public QAccessibleWidget {
public:
    explicit SurfaceAccessible(QWidget* area) : QAccessibleWidget(area) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = false;
        s.focused = false;
        return s;
    }
    QStringList actionNames() const override { return {}; }
};

QAccessibleInterface* tapAreaInterface(zu_devora_zar::SingleGestureDetector* area) {
    // inside a shared button or a declared control, that control is what a person presses; a named
    // tap area there (a cart line's delete) is a control of its own
    const QWidget* owner = area->parentWidget();
    const bool ownersSurface =
        owner && (qobject_cast<const detail::ButtonBox*>(owner) ||
                  (!declaredRoleOf(*owner).isEmpty() && area->accessibleName().isEmpty()));
    if (ownersSurface) return new SurfaceAccessible(area);
    auto* accessible = new PressableAccessible(
        area, QAccessible::Button, [area] { return area->hasOnTap(); }, [area] { area->tap(); });
    accessible->setPlainWhenIdle();
    return accessible;
}

QAccessibleInterface* declaredInterface(QWidget* widget, const QString& role) {
    // the control's own tap: `press()`, else `tap()`
    const char* method = widget->metaObject()->indexOfMethod("press()") >= 0 ? "press" : "tap";
    const bool canPress = widget->metaObject()->indexOfMethod(QByteArray(method) + "()") >= 0;
    auto press = [widget, method] { QMetaObject::invokeMethod(widget, method, Qt::DirectConnection); };
    auto textProperty = [widget] { return widget->property("text").toString(); };
    if (role == QLatin1String("button"))
        return new PressableAccessible(
            widget, QAccessible::Button, [canPress] { return canPress; }, press);
    if (role == QLatin1String("checkBox"))
        return new PressableAccessible(
            widget, QAccessible::CheckBox, [canPress] { return canPress; }, press);
    if (role == QLatin1String("text"))
        return new TextAccessible(widget, QAccessible::StaticText, textProperty);
    if (role == QLatin1String("alert")) {
        auto* label = qobject_cast<QLabel*>(widget);
        return new TextAccessible(widget, QAccessible::AlertMessage, [label, textProperty] {
            return label ? labelTextOf(*label) : textProperty();
        });
    }
    return nullptr;
}

QAccessibleInterface* sharedControlFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    // declared roles are read once, for the object's own class, before anything it derives from
    if (className == QLatin1String(object->metaObject()->className())) {
        if (const QString role = declaredRoleOf(*object); !role.isEmpty())
            if (auto* declared = declaredInterface(widget, role)) return declared;
        if (auto* painted = accessiblePaintedTextsOf(widget)) return painted;
    }
    if (className == QLatin1String("QScrollBar"))
        return new ScrollBarAccessible(static_cast<QScrollBar*>(widget));
    if (className == QLatin1String(DialogRoute::staticMetaObject.className()))
        return new DialogRouteAccessible(static_cast<DialogRoute*>(widget));
    if (className == QLatin1String(detail::ButtonBox::staticMetaObject.className()))
        return buttonBoxInterface(static_cast<detail::ButtonBox*>(widget));
    if (className == QLatin1String(zu_devora_zar::SingleGestureDetector::staticMetaObject.className()))
        return tapAreaInterface(static_cast<zu_devora_zar::SingleGestureDetector*>(widget));
    if (className == QLatin1String(TextView::staticMetaObject.className())) {
        auto* view = static_cast<TextView*>(widget);
        return new TextAccessible(view, QAccessible::StaticText, [view] { return view->text(); });
    }
    if (className == QLatin1String("QPushButton"))
        return new PushButtonAccessible(static_cast<QPushButton*>(widget));
    if (className == QLatin1String("QLineEdit"))
        return new TextFieldAccessible(static_cast<QLineEdit*>(widget));
    if (auto* standard = accessibleStandardWidgetOf(className, widget)) return standard;
    if (auto* table = accessibleTableOf(className, widget)) return table;
    if (auto* area = accessibleScrollAreaOf(className, widget)) return area;
    return accessiblePlainWidgetOf(className, widget);
}

// A plain scroll area is a surface that scrolls, not a stop for the keyboard: Tab goes to the
// controls in it, and a reader meets no nameless container taking the focus. One that was given a
// name keeps its focus. A control that takes the focus from the keyboard or a reader comes into
// view; one a mouse or a returning window focuses stays where the person left it.
class ScrollSurfaces : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            auto* area = qobject_cast<QScrollArea*>(watched);
            if (area && area->accessibleName().isEmpty() && area->focusPolicy() != Qt::NoFocus)
                area->setFocusPolicy(Qt::NoFocus);
        } else if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason)
                scrollIntoView(*static_cast<QWidget*>(watched));
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QString declaredRoleOf(const QObject& object) {
    const QVariant dynamic = object.property(kAccessibleRoleKey);
    if (dynamic.isValid()) return dynamic.toString();
    const QMetaObject* meta = object.metaObject();
    const int index = meta->indexOfClassInfo(kAccessibleRoleKey);
    return index < 0 ? QString() : QString::fromLatin1(meta->classInfo(index).value());
}

QString visibleTextOf(const QWidget& widget) {
    QStringList parts;
    collectVisibleText(widget, parts);
    return parts.join(QLatin1Char(' '));
}

void installAccessibleControls() {
    static const bool installed = [] {
        QAccessible::installFactory(sharedControlFactory);
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(new ScrollSurfaces(app));
        installKeyboardFocus();
        return true;
    }();
    (void)installed;
}

}  // namespace core_module
