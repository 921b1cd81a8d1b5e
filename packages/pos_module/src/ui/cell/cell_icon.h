#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QPainter;

namespace pos_module {

// A packaged icon of the POS cells ("images/trash.svg", "images/pen.svg" ...) drawn as vectors,
// optionally in one colour; the shared icons of the core module are drawn by it too.
class CellIcon : public QWidget {
    Q_OBJECT
public:
    CellIcon(QString path, QSizeF size, std::optional<QColor> color = std::nullopt,
             QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    void setPath(const QString& path);
    std::optional<QColor> color() const { return color_; }
    void setColor(std::optional<QColor> color);
    QSize sizeHint() const override { return size_.toSize(); }

    static void paint(QPainter& painter, const QString& path, const QRectF& box,
                      std::optional<QColor> color = std::nullopt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString path_;
    QSizeF size_;
    std::optional<QColor> color_;
};

}  // namespace pos_module
