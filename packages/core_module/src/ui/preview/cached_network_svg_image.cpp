/*
 * Loads SVG files through one shared cache and shows each in a widget that switches between
 * placeholder, error content and picture. A load looks in memory first and then asks the network
 * manager, whose disk cache may answer; bytes that arrive without error are kept in memory. The
 * widget starts loading in its constructor, and a short timer holds the placeholder back.
 * loadImage records the outcome in the state flags, and render turns them into the visible page.
 */
#include "core_module/src/ui/preview/cached_network_svg_image.h"

#include "core_base/src/base/app_log.h"
#include "core_module/src/helper/image_utils.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QTimer>
#include <QVariantAnimation>

namespace core_module {

SvgFileCache& SvgFileCache::instance() {
    static SvgFileCache cache;
    return cache;
}

SvgFileCache::SvgFileCache() : network_(new QNetworkAccessManager(QCoreApplication::instance())) {
    auto* disk = new QNetworkDiskCache(network_);
    disk->setCacheDirectory(QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                .filePath(QStringLiteral("svg_cache")));
    network_->setCache(disk);
}

SvgFileCache::~SvgFileCache() {
    // The application object owns the manager and may go first; network_ is then null and this
    // does nothing.
    delete network_.data();
}

std::optional<QByteArray> SvgFileCache::inMemory(const QString& url) const {
    const auto it = memory_.constFind(url);
    if (it == memory_.constEnd()) return std::nullopt;
    return *it;
}

QCoro::Task<Either<QString, QByteArray>> SvgFileCache::load(QString url) {
    if (auto bytes = inMemory(url)) co_return Right(*bytes);
    QNetworkRequest request{QUrl(url)};
    // PreferCache takes a copy from the disk cache, even a stale one, before it goes to the
    // network.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    if (!network_) co_return Left(QStringLiteral("no application object"));
    // The manager owns its replies: at exit it aborts and deletes a pending one, whose finished()
    // resumes this coroutine from inside that delete, so the reply is only ever deleted later.
    const QPointer<QNetworkReply> reply = network_->get(request);
    const auto release = qScopeGuard([reply] {
        if (reply) reply->deleteLater();
    });
    co_await qCoro(reply.data()).waitForFinished();
    // The wait can end because the reply is being destroyed, so the pointer is checked again
    // before it is read.
    if (!reply) co_return Left(QStringLiteral("no application object"));
    if (reply->error() != QNetworkReply::NoError) co_return Left(reply->errorString());
    const QByteArray bytes = reply->readAll();
    // Failed loads leave no entry, so the next load of the address tries again.
    memory_.insert(url, bytes);
    co_return Right(bytes);
}

CachedNetworkSVGImage::CachedNetworkSVGImage(QString url, QWidget* placeholder, QWidget* errorPlaceholder,
                                             std::optional<int> width, std::optional<int> height,
                                             QWidget* parent)
    : QWidget(parent),
      url_(std::move(url)),
      placeholder_(placeholder ? placeholder : new QWidget),
      errorPlaceholder_(errorPlaceholder ? errorPlaceholder : new QWidget),
      picture_(new PictureView),
      loadingTimer_(new QTimer(this)),
      fade_(new QVariantAnimation(this)) {
    if (width) setFixedWidth(*width);
    if (height) setFixedHeight(*height);
    auto* stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(placeholder_);
    stack->addWidget(errorPlaceholder_);
    stack->addWidget(picture_);
    // The picture page is current from the start but fully transparent, which keeps the widget
    // blank until the placeholder or the fade takes over.
    auto* opacity = new QGraphicsOpacityEffect(picture_);
    opacity->setOpacity(0);
    picture_->setGraphicsEffect(opacity);
    fade_->setDuration(300);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, opacity,
            [opacity](const QVariant& v) { opacity->setOpacity(v.toDouble()); });
    loadingTimer_->setSingleShot(true);
    connect(loadingTimer_, &QTimer::timeout, this, [this] {
        // fast cache hits never flash the placeholder
        if (!isLoading_ && !loaded_ && !isError_) {
            isLoading_ = true;
            render();
        }
    });
    render();
    // Started before loadImage, which stops it. When the bytes are in memory, nothing suspends and
    // loadImage finishes inside the constructor, finished() included; hasPicture() and isError()
    // then already tell the outcome.
    loadingTimer_->start(15);
    loadImage(QPointer<CachedNetworkSVGImage>(this), url_);
}

CachedNetworkSVGImage::~CachedNetworkSVGImage() = default;

bool CachedNetworkSVGImage::hasPicture() const {
    return picture_->hasPicture();
}

// Static and with a QPointer, because the widget may be deleted while the load runs; self is
// checked after the wait before any member is touched.
QCoro::Task<> CachedNetworkSVGImage::loadImage(QPointer<CachedNetworkSVGImage> self, QString url) {
    auto result = co_await SvgFileCache::instance().load(url);
    if (!self) co_return;
    self->isLoading_ = false;
    self->loadingTimer_->stop();
    // Bytes that arrive but cannot be shown as SVG take the same error path as a failed download.
    if (result.isRight() && self->picture_->setSvg(result.right())) {
        self->loaded_ = true;
        self->render();
        self->fade_->start();
    } else {
        const QString error = result.isLeft() ? result.left() : QStringLiteral("the bytes are no SVG");
        app_log::debug(QStringLiteral("CachedNetworkSVGImage: ") + error);
        self->isError_ = true;
        self->render();
    }
    // Emitted last: a slot may delete the widget, and nothing after this uses self.
    Q_EMIT self->finished();
}

void CachedNetworkSVGImage::render() {
    auto* stack = static_cast<QStackedLayout*>(layout());
    placeholder_->setVisible(isLoading_);
    // Loading comes before error, and the picture page is the fallback, also while the timer has
    // not fired yet.
    if (isLoading_) {
        stack->setCurrentWidget(placeholder_);
    } else if (isError_) {
        stack->setCurrentWidget(errorPlaceholder_);
    } else {
        stack->setCurrentWidget(picture_);
    }
}

}  // namespace core_module
