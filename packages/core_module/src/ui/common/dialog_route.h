#pragma once

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>
#include <vector>

class QVariantAnimation;

namespace core_module {

// A modal layer over a window: a barrier over the whole window and the content centred (a
// dialog), along the bottom edge (a sheet) or at the right edge at full height (a side sheet, which
// slides in from the right). It ends at its first pop, with or without a result, and removes
// itself. Tapping the barrier or Escape pops without result when dismissible. Given the focus, it
// hands it to its content's first control (a text box first), and again while it is on top each time
// its content draws itself anew with the focus dropped or fallen to the page below (a loading state
// replaced by the form), then to the first control that is no text box; popped, it gives the focus back to
// the control that had it before, or, where that one is gone or rebuilt by what the route
// answered, to the first control of what is left of the page around it.
class DialogRoute : public QWidget {
    Q_OBJECT
public:
    enum class Placement { center, bottom, right };
    static constexpr int kSideSheetSlideMs = 250;

    DialogRoute(QWidget* window, QWidget* content, Placement placement, QColor barrierColor,
                bool barrierDismissible = true);
    ~DialogRoute() override;

    QWidget* content() const { return content_; }
    bool isPopped() const { return popped_; }
    bool isBarrierDismissible() const { return barrierDismissible_; }
    // The side sheet's entry (ease-out cubic, from one full width to rest); null otherwise.
    QVariantAnimation* slideIn() const { return slideIn_; }
    void pop(std::optional<QVariant> result = std::nullopt);

    // Opens `content` over `window` (nullptr: the active window) and completes with the result
    // of the first pop.
    static QCoro::Task<std::optional<QVariant>> open(QWidget* content, Placement placement,
                                                     QColor barrierColor, QWidget* window = nullptr,
                                                     bool barrierDismissible = true);

    // The active window, else the first visible top-level one.
    static QWidget* hostWindow();

    // The first control the keyboard meets under `within` (a window: its topmost open dialog, else
    // the window), a text box first when `typedTextFirst`, else the first that is no text box (a
    // search field would take the next scan's keys); null when there is none. The keyboard's
    // reading order sets it (installKeyboardFocus); until then a route leaves the focus alone.
    // Set, routes also take as their opener the control whose focus was just cleared to nowhere
    // (a page that ends an edit before it opens a sheet), unless it is a text box.
    using FirstControlFinder = QWidget* (*)(QWidget& within, bool typedTextFirst);
    static void setFirstControlFinder(FirstControlFinder finder);

Q_SIGNALS:
    void finished(bool hasResult, QVariant result);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeContent();
    void giveFocusBack();
    QWidget* focusTarget() const;

    QPointer<QWidget> content_;
    Placement placement_;
    QColor barrierColor_;
    bool barrierDismissible_;
    bool popped_ = false;
    QVariantAnimation* slideIn_ = nullptr;
    QPointer<QWidget> focusBefore_;
    std::vector<QPointer<QWidget>> openerAncestors_;  // nearest first
};

}  // namespace core_module
