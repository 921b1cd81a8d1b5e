#pragma once

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace core_module {

// A modal layer over a window: a barrier over the whole window and the content centred (a
// dialog), along the bottom edge (a sheet) or at the right edge at full height (a side sheet, which
// slides in from the right). It ends at its first pop, with or without a result, and removes
// itself. Tapping the barrier or Escape pops without result when dismissible.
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

Q_SIGNALS:
    void finished(bool hasResult, QVariant result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeContent();
    void giveFocusBack();

    QPointer<QWidget> content_;
    Placement placement_;
    QColor barrierColor_;
    bool barrierDismissible_;
    bool popped_ = false;
    QVariantAnimation* slideIn_ = nullptr;
    QPointer<QWidget> focusBefore_;
};

}  // namespace core_module
