/*
 * Shows a list of images one at a time with a counter, in a dialog opened through the app
 * navigator, either full screen or in a white card. The view handles the mouse itself: pages and
 * counter let events through, and the release decides between changing the page and closing. Page
 * changes go through goToPage, which keeps the visible page, currentIndex_ and the counter text in
 * step.
 */
#include "core_module/src/ui/preview/pavu_image_preview.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/asset_image.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace core_module {

namespace {

constexpr int kSwipeDistance = 40;

// The prefix test is case-sensitive; whatever does not match is read as a local file by pageFor.
bool isNetworkImage(const QString& image) {
    return image.startsWith(QLatin1String("http://")) || image.startsWith(QLatin1String("https://"));
}

void closePreview() {
    // Without a registered navigator a tap does nothing.
    if (auto navigator = DI::tryGet<AppNavigator>()) navigator->pop();
}

QCoro::Task<> openDialog(AppNavigator::Builder builder) {
    auto navigator = DI::get<AppNavigator>();
    co_await navigator->showDialog(std::move(builder), QColor::fromRgba(0x8A000000u), true);
}

}  // namespace

ImagePreviewView::ImagePreviewView(QStringList images, int initialIndex, Style style, QWidget* parent)
    : QWidget(parent), images_(std::move(images)), style_(style) {
    setAccessibleName(QStringLiteral("Image preview"));
    pages_ = new QStackedWidget(this);
    for (const auto& image : images_) pages_->addWidget(pageFor(image));
    // This also covers the page widgets inside, so presses on an image reach the view and its
    // swipe handling.
    pages_->setAttribute(Qt::WA_TransparentForMouseEvents);
    counter_ = new QLabel(this);
    R::style().bodySmall.withColor(Qt::white).applyTo(*counter_);
    counter_->setStyleSheet(
        QStringLiteral("background: rgba(0,0,0,97); border-radius: 16px; padding: 2px 8px;"));
    counter_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* outer = new QVBoxLayout(this);
    if (style_ == Style::fullScreen) {
        outer->setContentsMargins(0, 0, 0, 24);
        outer->addWidget(pages_, 1);
    } else {
        outer->setContentsMargins(23, 0, 23, 24);
        outer->addStretch(1);
        // A plain widget without a handler: it ignores mouse events, so a tap on it passes up to
        // the view, which closes the preview.
        auto* close = new QWidget(this);
        close->setFixedSize(40, 40);
        close->setStyleSheet(QStringLiteral("background: white; border-radius: 4px;"));
        auto* mark =
            new AssetImage(QStringLiteral("images/xthin.svg"), QSizeF(24, 20), std::nullopt, false, close);
        mark->move(8, 8);
        outer->addWidget(close, 0, Qt::AlignRight);
        outer->addSpacing(14);
        auto* card = new QWidget(this);
        card->setMaximumSize(460, 460);
        card->setMinimumSize(200, 200);
        card->setStyleSheet(QStringLiteral("background: white; border-radius: 4px;"));
        auto* inCard = new QVBoxLayout(card);
        inCard->setContentsMargins(16, 16, 16, 16);
        pages_->setParent(card);
        inCard->addWidget(pages_);
        outer->addWidget(card, 0, Qt::AlignHCenter);
        outer->addSpacing(36);
        outer->addStretch(1);
    }
    outer->addWidget(counter_, 0, Qt::AlignHCenter);
    // Comes last because it needs both pages_ and counter_. The boxed style starts at the first
    // image whatever initialIndex says.
    goToPage(style_ == Style::fullScreen ? initialIndex : 0);
}

QWidget* ImagePreviewView::pageFor(const QString& image) {
    if (isNetworkImage(image)) {
        NetworkImageOptions options;
        options.placeholder = QStringLiteral("images/ic_pavu_k.svg");
        options.fit = ImageFit::contain;
        return ImageUtils::networkImage(image, options);
    }
    auto* view = new PictureView;
    QImageReader reader(image);
    // Applies the orientation stored in the file, so rotated photos appear upright.
    reader.setAutoTransform(true);
    view->setImage(reader.read());
    view->setFit(ImageFit::contain);
    return view;
}

QString ImagePreviewView::counterText() const {
    // currentIndex_ counts from one, so the third of five images reads "3/5".
    return QString::number(currentIndex_) + QLatin1Char('/') + QString::number(images_.size());
}

void ImagePreviewView::goToPage(int page) {
    // With no images the upper bound below would be -1, which std::clamp does not allow.
    if (images_.isEmpty()) return;
    // Swiping past either end stays on the last or first page: with five images, page 5 becomes 4
    // and the counter still reads "5/5".
    page = std::clamp(page, 0, static_cast<int>(images_.size()) - 1);
    pages_->setCurrentIndex(page);
    currentIndex_ = page + 1;
    counter_->setText(counterText());
}

void ImagePreviewView::mousePressEvent(QMouseEvent* event) {
    pressAt_ = event->position().toPoint();
}

void ImagePreviewView::mouseReleaseEvent(QMouseEvent* event) {
    // Only the horizontal distance counts. From x 200 to 150 gives -50 and the next page, while
    // 200 to 230 gives 30 and closes, as does a purely vertical drag.
    const int dx = event->position().toPoint().x() - pressAt_.x();
    if (dx <= -kSwipeDistance) {
        // The one-based number of this page is the zero-based index of the next, so the previous
        // one is currentIndex_ - 2. On the first page that gives -1, which goToPage raises to 0.
        goToPage(currentIndex_);  // next page
    } else if (dx >= kSwipeDistance) {
        goToPage(currentIndex_ - 2);
    } else {
        closePreview();
    }
}

void PavuImagePreview::show() const {
    // The list is copied into the builder, because show() does not wait for the dialog and this
    // object may be gone before it closes.
    openDialog([images = images, index = initialIndex] {
        return new ImagePreviewView(images, index, ImagePreviewView::Style::fullScreen);
    });
}

void PavuImagePreview2::show() const {
    openDialog([images = images] { return new ImagePreviewView(images, 0, ImagePreviewView::Style::boxed); });
}

}  // namespace core_module
