/*
 * Presents the texts a widget paints itself as accessible children of that widget. The factory at
 * the end recognises such a widget and makes its parent interface, which registers one child
 * interface per position when first asked and hands out the same one afterwards. Neither side
 * keeps a text: both ask the widget again through one helper, so changed texts show up at the next
 * question. A child holds only a guarded widget pointer and its position, and the parent deletes
 * its children from Qt's accessible registry when it goes.
 */
#include "core_module/src/ui/accessibility/accessible_painted_texts.h"

#include "core_module/src/ui/accessibility/accessible_shown.h"
#include "core_module/src/ui/accessibility/painted_texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <utility>
#include <vector>

namespace core_module {

namespace {

// Asked each time rather than kept: a widget being destroyed is no longer one that paints texts.
std::vector<PaintedTexts::Text> paintedTextsOf(const QWidget* widget) {
    // A null pointer casts to null and gives an empty list, so a child can pass on its cleared
    // widget pointer without a check.
    const auto* texts = dynamic_cast<const PaintedTexts*>(widget);
    return texts ? texts->paintedTexts() : std::vector<PaintedTexts::Text>{};
}

// One painted text, read from its widget each time it is asked: no longer valid once the widget
// is gone or paints fewer texts.
class PaintedTextAccessible : public QAccessibleInterface {
public:
    PaintedTextAccessible(QWidget* widget, int index) : widget_(widget), index_(index) {}

    bool isValid() const override { return shown().has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return widget_ && widget_->window() ? widget_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return widget_ ? QAccessible::queryAccessibleInterface(widget_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const auto text = shown();
        // Name and value give the same text; any other kind, such as a description, is empty.
        return text && (t == QAccessible::Name || t == QAccessible::Value) ? text->text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const auto text = shown();
        if (!text) return {};
        // The painted rectangle is in the widget's coordinates. Only its corner is mapped to the
        // screen; the size is taken over as it is.
        return {widget_->mapToGlobal(text->rect.topLeft()), text->rect.size()};
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }

    // shown as its widget is, as a label in it would be
    QAccessible::State state() const override {
        QAccessible::State s;
        // This test has to come first: a text that is still there proves that the widget is too,
        // and the lines below dereference it.
        if (!shown()) {
            s.invalid = true;
            return s;
        }
        if (!widget_->isVisible()) s.invisible = true;
        if (widget_->visibleRegion().isEmpty()) s.offscreen = true;
        markClippedAway(s, *widget_);
        return s;
    }

private:
    std::optional<PaintedTexts::Text> shown() const {
        auto texts = paintedTextsOf(widget_.data());
        // Positions are not tied to a text: with two texts left, the child at index 2 finds
        // nothing, and it reads again if a third one returns.
        if (index_ >= int(texts.size())) return std::nullopt;
        return std::move(texts[std::size_t(index_)]);
    }

    QPointer<QWidget> widget_;
    int index_;
};

// The widget, holding its texts; their interfaces are kept by position and dropped with it.
class PaintedTextsAccessible : public QAccessibleWidget {
public:
    explicit PaintedTextsAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}
    ~PaintedTextsAccessible() override {
        // An interface may have left the registry already, so each id is looked up before it is
        // deleted.
        for (const auto id : children_)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(paintedTextsOf(widget()).size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Fills the list up to the asked position, so that a place in the list is the index of its
        // text: asking for 2 first registers 0, 1 and 2.
        while (int(children_.size()) <= index)
            children_.push_back(QAccessible::registerAccessibleInterface(
                new PaintedTextAccessible(widget(), int(children_.size()))));
        return QAccessible::accessibleInterface(children_[std::size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Compares registered interfaces and makes none, so a text not yet asked for through
        // child() has no index.
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (QAccessible::accessibleInterface(children_[i]) == child) return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* text = child(i); text && text->rect().contains(x, y)) return text;
        return nullptr;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        markClippedAway(s, *widget());
        return s;
    }

private:
    mutable std::vector<QAccessible::Id> children_;
};

}  // namespace

QAccessibleInterface* accessiblePaintedTextsOf(QWidget* widget) {
    return dynamic_cast<const PaintedTexts*>(widget) ? new PaintedTextsAccessible(widget) : nullptr;
}

}  // namespace core_module
