#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace core_module {

// The ordinary spinner: an arc that runs without end, centred in its space, at most 36 across.
class LoadingIndicator : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kDefaultStrokeWidth = 4;

    explicit LoadingIndicator(std::optional<QColor> color = std::nullopt,
                              std::optional<qreal> strokeWidth = std::nullopt, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    qreal strokeWidth() const { return strokeWidth_; }
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    qreal strokeWidth_;
    QVariantAnimation* spin_;
};

// A plain box with `spinner` (a new one when null) at its centre, a page's "loading" state.
QWidget* loadingBox(LoadingIndicator* spinner = nullptr);

// A dimmed cover with a spinner in its centre, laid over a whole page while it loads.
class PageLoadingIndicator : public QWidget {
    Q_OBJECT
public:
    explicit PageLoadingIndicator(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace core_module
