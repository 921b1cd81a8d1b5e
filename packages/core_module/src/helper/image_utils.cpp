/*
 * Builds widgets that show pictures from the network or the asset folder, and paints them with a
 * fit, a corner radius and an optional tint. A network picture starts as a placeholder; loadInto
 * waits for ImageCache and switches to the PictureView once the bytes have decoded. Asset pictures
 * are read at once on creation, unless AssetImage can draw them itself. PictureView does the
 * painting for network and file pictures alike.
 */
#include "core_module/src/helper/image_utils.h"

#include "core_module/src/helper/image_cache.h"
#include "core_module/src/ui/common/asset_image.h"
#include "engine/app_binding.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QSvgRenderer>

#include <array>

namespace core_module {

namespace {

// sizedUrl indexes this by the numeric value of ImageSize, so the order must follow that enum.
constexpr std::array<const char*, 6> kSuffixes = {"_50x50.jpg",   "_100x100.jpg", "_200x200.jpg",
                                                  "_400x400.jpg", "_800x800.jpg", ""};

QString& assetFolderSetting() {
    static QString folder;
    return folder;
}

// A side without a value is left for the layout to decide.
void applySize(QWidget* w, std::optional<int> width, std::optional<int> height) {
    if (width) w->setFixedWidth(*width);
    if (height) w->setFixedHeight(*height);
}

// Bytes that cannot be decoded give a null image, which the callers that must report or react to
// it test with isNull().
QImage readImage(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.read();  // the first frame
}

QWidget* placeholderView(const ImageUtils::NetworkOptions& o, QWidget* parent) {
    // A placeholder picture wins over a placeholder text; with neither, an empty box still holds
    // the place so that the layout does not jump.
    if (o.placeholder.isEmpty() && !o.placeholderText.isEmpty()) {
        auto* text = new QLabel(o.placeholderText, parent);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        text->setObjectName(QStringLiteral("imagePlaceholderText"));
        text->setStyleSheet(QStringLiteral("#imagePlaceholderText { background: #F2F3F5; color: #4E5969;"
                                           " border-radius: %1px; padding: 12px; }")
                                .arg(o.radius));
        applySize(text, o.width, o.height);
        return text;
    }
    if (o.placeholder.isEmpty()) {
        auto* box = new QWidget(parent);
        applySize(box, o.width, o.height);
        return box;
    }
    return ImageUtils::assetImage(
        o.placeholder, {.radius = o.radius, .fit = o.fit, .height = o.height, .width = o.width}, parent);
}

// A packaged picture that is drawn (AssetImage's drawings and icon set) rather than read from the
// asset folder, stretched over whatever box the layout gives it.
class DrawnAssetView : public QWidget {
public:
    DrawnAssetView(QString path, const ImageUtils::AssetOptions& options, QWidget* parent)
        : QWidget(parent),
          path_(std::move(path)),
          color_(options.color),
          isCurrentColor_(options.isCurrentColor),
          radius_(options.radius) {
        setObjectName(QStringLiteral("drawnAsset"));
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (radius_ > 0) {
            QPainterPath clip;
            clip.addRoundedRect(QRectF(rect()), radius_, radius_);
            painter.setClipPath(clip);
        }
        AssetImage::paint(painter, path_, QRectF(rect()), color_, isCurrentColor_);
    }

private:
    QString path_;
    std::optional<QColor> color_;
    bool isCurrentColor_;
    double radius_;
};

// Shows the placeholder until the picture has loaded; a failure leaves the placeholder.
class NetworkImageView : public QWidget {
public:
    NetworkImageView(const ImageUtils::NetworkOptions& options, QWidget* parent)
        : QWidget(parent), layout_(new QStackedLayout(this)) {
        layout_->setContentsMargins(0, 0, 0, 0);
        applySize(this, options.width, options.height);
        // The first widget added to a QStackedLayout becomes the current one, so the placeholder
        // must go in before the picture.
        layout_->addWidget(placeholderView(options, this));
        picture_ = new PictureView(this);
        picture_->setObjectName(QStringLiteral("networkPicture"));
        picture_->setFit(options.fit);
        picture_->setRadius(options.radius);
        layout_->addWidget(picture_);
    }

    PictureView* picture() const { return picture_; }
    void showPicture() { layout_->setCurrentWidget(picture_); }

private:
    QStackedLayout* layout_;
    PictureView* picture_;
};

// The parameters are taken by value because the coroutine outlives the call that starts it. The
// view may be deleted during the download, hence the QPointer and its test right after the wait.
QCoro::Task<void> loadInto(QPointer<NetworkImageView> view, QString url, bool svg) {
    auto task = ImageCache::instance().load(url);
    const auto bytes = co_await std::move(task);
    if (!view || bytes.isLeft()) co_return;
    if (svg) {
        if (!view->picture()->setSvg(bytes.right())) co_return;
    } else {
        QImage image = readImage(bytes.right());
        if (image.isNull()) co_return;
        // The pixels count as made for a threefold display: an image 600 pixels wide gets a
        // natural width of 200.
        image.setDevicePixelRatio(3.0);
        view->picture()->setImage(std::move(image));
    }
    // Reached after a successful decode alone; the early returns above leave the placeholder in
    // front.
    view->showPicture();
}

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

PictureView::~PictureView() = default;

// A view holds either an image or an SVG. The renderer has to go here, since naturalSize and
// paintEvent look at svg_ first and would go on showing the old picture.
void PictureView::setImage(QImage image) {
    image_ = std::move(image);
    delete svg_;
    svg_ = nullptr;
    updateGeometry();
    update();
}

bool PictureView::setSvg(const QByteArray& svg) {
    // The new renderer is checked before the old one is deleted, so bad bytes leave the present
    // picture in place. As a child of the view it is destroyed with it.
    auto* renderer = new QSvgRenderer(svg, this);
    if (!renderer->isValid()) {
        delete renderer;
        return false;
    }
    delete svg_;
    svg_ = renderer;
    image_ = QImage();
    updateGeometry();
    update();
    return true;
}

// With no picture the size is invalid, so paintEvent draws nothing and sizeHint states no
// preference.
QSizeF PictureView::naturalSize() const {
    if (svg_) return svg_->defaultSize();
    if (!image_.isNull()) return image_.deviceIndependentSize();
    return {};
}

QSize PictureView::sizeHint() const {
    return naturalSize().toSize();
}

void PictureView::paintEvent(QPaintEvent*) {
    const QSizeF natural = naturalSize();
    // Also protects the divisions by the natural width and height below.
    if (natural.isEmpty()) return;
    const QSizeF box = size();
    QSizeF drawn = natural;
    // For a natural size of 200x100 in a box of 100x100, contain and fitWidth give 100x50, cover
    // and fitHeight give 200x100, fill gives 100x100, none stays at 200x100, and scaleDown gives
    // 100x50 because the picture is too wide.
    switch (fit_) {
        case ImageFit::contain:
            drawn = natural.scaled(box, Qt::KeepAspectRatio);
            break;
        case ImageFit::cover:
            drawn = natural.scaled(box, Qt::KeepAspectRatioByExpanding);
            break;
        case ImageFit::fill:
            drawn = box;
            break;
        case ImageFit::fitWidth:
            drawn = natural * (box.width() / natural.width());
            break;
        case ImageFit::fitHeight:
            drawn = natural * (box.height() / natural.height());
            break;
        case ImageFit::none:
            break;
        case ImageFit::scaleDown:
            if (natural.width() > box.width() || natural.height() > box.height())
                drawn = natural.scaled(box, Qt::KeepAspectRatio);
            break;
    }
    // Centred in the box. A picture larger than the box gets a negative offset, such as x = -50
    // for 200 in 100, and the layer's edge cuts off what sticks out.
    const QRectF target(QPointF((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2),
                        drawn);

    // Drawn into a layer first, so that the colour replaces only what the picture painted.
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels to stay sharp: a 100x50 box at ratio 2 gets 200x100 pixels. Setting
    // the ratio lets the painting below go on in the widget's own units.
    QImage layer((box * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        // The inner block ends this painter before the layer is drawn onto the widget.
        QPainter p(&layer);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        if (svg_)
            svg_->render(&p, target);
        else
            p.drawImage(target, image_);
        if (color_) {
            // SourceIn takes the new colour but keeps the alpha already in the layer, so soft
            // edges stay soft and empty parts stay empty.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(QRectF(QPointF(0, 0), box), *color_);
        }
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The corners cut are those of the box, so a contained picture that does not reach them keeps
    // its own square corners.
    if (radius_ > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), box), radius_, radius_);
        painter.setClipPath(clip);
    }
    painter.drawImage(QPointF(0, 0), layer);
}

std::optional<QString> ImageUtils::sizedUrl(const std::optional<QString>& url, ImageSize size) {
    if (!url || url->isEmpty()) return std::nullopt;
    // The dot before "jpg" matches any character, as the image host's names were always matched.
    static const QRegularExpression sized(QStringLiteral("_\\d{2,4}x\\d{2,4}.jpg$"));
    // An address that already names a size is kept, whatever `size` asks for. Otherwise the suffix
    // goes after the full name: "a.jpg" with index 1 becomes "a.jpg_100x100.jpg".
    if (sized.match(*url).hasMatch()) return url;
    return *url + QString::fromLatin1(kSuffixes[static_cast<size_t>(size)]);
}

QWidget* ImageUtils::networkImage(const QString& url, const NetworkOptions& options, QWidget* parent) {
    if (url.isEmpty()) {
        QWidget* placeholder = placeholderView(options, parent);
        placeholder->setObjectName(options.key);
        return placeholder;
    }
    auto* view = new NetworkImageView(options, parent);
    view->setObjectName(options.key);
    // sizedUrl gives no value for an empty address, which has been dealt with above, so it may be
    // dereferenced here.
    const QString address = *sizedUrl(url, options.size);
    // The SVG test looks at the original url, since the size suffix can hide its ending. The
    // returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    loadInto(QPointer<NetworkImageView>(view), address, url.endsWith(QLatin1String(".svg")));
    return view;
}

QWidget* ImageUtils::assetImage(const QString& path, const AssetOptions& options, QWidget* parent) {
    // the build ships no asset folder for the drawn ones: every placeholder of a picture is one
    if (AssetImage::isKnown(path)) {
        auto* drawn = new DrawnAssetView(path, options, parent);
        applySize(drawn, options.width, options.height);
        return drawn;
    }
    auto* view = new PictureView(parent);
    applySize(view, options.width, options.height);
    view->setFit(options.fit);
    view->setRadius(options.radius);
    QFile file(QDir(assetFolder()).filePath(path));
    // A file that cannot be opened gives empty bytes, and the result is a view of the requested
    // size that paints nothing.
    QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (path.endsWith(QLatin1String(".svg"))) {
        // With isCurrentColor the colour is written into the SVG source, so just the parts marked
        // currentColor change, and it must happen before setSvg parses the bytes. HexRgb carries
        // no alpha. In the other case the whole picture is tinted while painting.
        if (options.color && options.isCurrentColor)
            bytes.replace("currentColor", options.color->name(QColor::HexRgb).toLatin1());
        else
            view->setColor(options.color);
        view->setSvg(bytes);
    } else {
        view->setImage(readImage(bytes));
        view->setColor(options.color);
    }
    return view;
}

// Whatever format the bytes came in, they are decoded and encoded again, so the caller gets a PNG
// of the first frame. Failures of any step come back as Left with the same prefix.
QCoro::Task<Either<QString, QByteArray>> ImageUtils::networkImageBytes(QString url) {
    const QString prefix = QStringLiteral("Failed to convert image to Uint8List: ");
    const auto address = sizedUrl(url, ImageSize::xLarge);
    if (!address) co_return Left(prefix + QStringLiteral("empty address"));
    auto task = ImageCache::instance().load(*address);
    const auto bytes = co_await std::move(task);
    if (bytes.isLeft()) co_return Left(prefix + bytes.left());
    const QImage image = readImage(bytes.right());
    if (image.isNull()) co_return Left(prefix + QStringLiteral("the bytes are no picture"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) co_return Left(prefix + QStringLiteral("PNG encoding failed"));
    co_return Right(png);
}

// Views read their file on creation, so a new folder affects later assetImage calls and not the
// widgets already made. Setting an empty folder brings back the default below.
void ImageUtils::setAssetFolder(const QString& folder) {
    assetFolderSetting() = folder;
}

QString ImageUtils::assetFolder() {
    if (!assetFolderSetting().isEmpty()) return assetFolderSetting();
    return QDir(QString::fromStdString(engine::AppBinding::dataFolder()))
        .filePath(QStringLiteral("assets/packages/core_module"));
}

}  // namespace core_module
