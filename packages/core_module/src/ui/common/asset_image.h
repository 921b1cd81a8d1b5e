#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QPainter;

namespace core_module {

// A packaged picture by its asset path ("images/back.svg" ...), drawn as vectors so it stays
// sharp at any scale: a few drawn here, the rest icons of the icon set by the table in
// core_module/icons/icon_table.txt. With `color` the picture is recoloured in it; with
// `isCurrentColor` only a drawn picture's accent parts take the colour. An unknown path draws nothing.
// The back and forward arrows point the reading direction: right to left, they are mirrored.
class AssetImage : public QWidget {
    Q_OBJECT
public:
    AssetImage(QString path, QSizeF size, std::optional<QColor> color = std::nullopt,
               bool isCurrentColor = false, QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    std::optional<QColor> color() const { return color_; }
    void setColor(std::optional<QColor> color);

    QSize sizeHint() const override { return size_.toSize(); }

    static bool isKnown(const QString& path);
    // An arrow along the reading direction (back, forward), mirrored where the text reads right to left.
    static bool followsReadingDirection(const QString& path);
    static void paint(QPainter& painter, const QString& path, const QRectF& box,
                      std::optional<QColor> color = std::nullopt, bool isCurrentColor = false);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString path_;
    QSizeF size_;
    std::optional<QColor> color_;
    bool isCurrentColor_;
};

}  // namespace core_module
