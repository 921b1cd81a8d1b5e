#pragma once

#include "core_base/src/base/either.h"

#include <QByteArray>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QSvgRenderer;

namespace core_module {

// The pre-scaled sizes of the image host, smallest first; origin is the picture as uploaded.
enum class ImageSize { xSmall, small, medium, large, xLarge, origin };

// How a picture fills its box.
enum class ImageFit { contain, cover, fill, fitWidth, fitHeight, none, scaleDown };

// Paints one picture (raster or SVG) into its box with a fit, rounded corners and an optional
// colour laid over every painted pixel. Without a picture it paints nothing.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);
    ~PictureView() override;

    void setImage(QImage image);
    // False when the bytes are no SVG.
    bool setSvg(const QByteArray& svg);
    void setFit(ImageFit fit) {
        fit_ = fit;
        update();
    }
    void setRadius(double radius) {
        radius_ = radius;
        update();
    }
    void setColor(std::optional<QColor> color) {
        color_ = color;
        update();
    }

    bool hasPicture() const { return !image_.isNull() || svg_ != nullptr; }
    bool isSvg() const { return svg_ != nullptr; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF naturalSize() const;

    QImage image_;
    QSvgRenderer* svg_ = nullptr;
    ImageFit fit_ = ImageFit::contain;
    double radius_ = 0;
    std::optional<QColor> color_;
};

// Named options of ImageUtils::networkImage and ImageUtils::assetImage.
struct NetworkImageOptions {
    double radius = 0;
    ImageFit fit = ImageFit::contain;
    std::optional<int> height;
    ImageSize size = ImageSize::origin;
    QString key;          // the view's object name
    QString placeholder;  // an asset path
    std::optional<int> width;
    // Without a placeholder asset: what the place shows until (or unless) the picture comes, so a
    // picture that fails still says what it is.
    QString placeholderText;
};
struct AssetImageOptions {
    double radius = 0;
    std::optional<QColor> color;
    ImageFit fit = ImageFit::cover;
    std::optional<int> height;
    bool isCurrentColor = false;
    std::optional<int> width;
};

// One way for every screen to show a picture of the server or of the packaged assets.
class ImageUtils {
public:
    using NetworkOptions = NetworkImageOptions;
    using AssetOptions = AssetImageOptions;

    // The address of the picture in the given size; an address that already names a size is kept.
    static std::optional<QString> sizedUrl(const std::optional<QString>& url, ImageSize size);

    // The placeholder while the picture loads and when it fails.
    static QWidget* networkImage(const QString& url, const NetworkOptions& options = {},
                                 QWidget* parent = nullptr);
    static QWidget* assetImage(const QString& path, const AssetOptions& options = {},
                               QWidget* parent = nullptr);
    // The picture in the xLarge size as PNG bytes.
    static QCoro::Task<Either<QString, QByteArray>> networkImageBytes(QString url);

    // Where the assets of core_module lie; by default <engine data folder>/assets/packages/core_module.
    static void setAssetFolder(const QString& folder);
    static QString assetFolder();
};

}  // namespace core_module
