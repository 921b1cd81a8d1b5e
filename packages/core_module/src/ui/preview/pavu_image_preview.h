#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace core_module {

// The pages of a preview: one picture per entry (an http(s) address or a local file), paged with
// a horizontal swipe; a tap closes the preview through AppNavigator.
class ImagePreviewView : public QWidget {
    Q_OBJECT
public:
    enum class Style { fullScreen, boxed };
    ImagePreviewView(QStringList images, int initialIndex, Style style, QWidget* parent = nullptr);

    // 1-based number of the picture shown.
    int currentIndex() const { return currentIndex_; }
    QString counterText() const;
    void goToPage(int page);
    int pageCount() const { return static_cast<int>(images_.size()); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* pageFor(const QString& image);

    QStringList images_;
    Style style_;
    int currentIndex_ = 1;
    QStackedWidget* pages_;
    QLabel* counter_;
    QPoint pressAt_;
};

// Full-screen preview over the current screen, opened on initialIndex.
struct PavuImagePreview {
    int initialIndex = 0;
    QStringList images;

    PavuImagePreview(int initialIndex, QStringList images)
        : initialIndex(initialIndex), images(std::move(images)) {}
    // A dialog through AppNavigator, barrier 0x8A000000, closed by a tap outside.
    void show() const;
};

// The boxed preview (a square card of at most 460) of the inventory screens; opens on the first image.
struct PavuImagePreview2 {
    QStringList images;

    explicit PavuImagePreview2(QStringList images) : images(std::move(images)) {}
    void show() const;
};

}  // namespace core_module
