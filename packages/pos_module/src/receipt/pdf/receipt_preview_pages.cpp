/*
 * Shows receipt page images in a white rounded panel with a scrolling column. The helper's builder
 * passes its images to the panel, which keeps them and adds one image widget for each. Such a
 * widget derives its height from the width the layout gives it, while the panel paints the
 * background behind the transparent scroll area.
 */
#include "pos_module/src/receipt/pdf/receipt_preview_pages.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

constexpr double kPreviewCornerRadius = 8;

// One page image filling the width at its aspect ratio.
class ReceiptPreviewPageImage final : public QWidget {
public:
    ReceiptPreviewPageImage(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    // An image of 576 by 1000 pixels gets a height of 500 at a width of 288; an image without
    // width gets 0 instead of a division by zero.
    int heightForWidth(int width) const override {
        return image_.width() > 0 ? int(double(width) * image_.height() / image_.width()) : 0;
    }
    QSize sizeHint() const override { return {image_.width(), image_.height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), image_);
    }

private:
    QImage image_;
};

}  // namespace

ReceiptPreviewPages::ReceiptPreviewPages(std::vector<QImage> pages, QWidget* parent)
    : QWidget(parent), pages_(std::move(pages)) {
    setAccessibleName(QStringLiteral("Receipt preview"));
    core_module::dropShadow(*this, QColor(0, 0, 0, 0x06), QPointF(0, 1), 6);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // a surface that scrolls, not a stop for the keyboard: the controls in it take the focus
    scroll->setFocusPolicy(Qt::NoFocus);
    // The list takes the width of the viewport, so pages are scaled to it and scrolling is
    // vertical only.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the white panel drawn in paintEvent show through.
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* list = new QWidget(scroll);
    auto* column = core_module::columnLayout(list, {}, 0);
    for (const auto& page : pages_) column->addWidget(new ReceiptPreviewPageImage(page, list));
    // Takes the spare height, so a short receipt stays at the top unstretched.
    column->addStretch(1);
    scroll->setWidget(list);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

void ReceiptPreviewPages::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), kPreviewCornerRadius, kPreviewCornerRadius);
    painter.fillPath(background, Qt::white);
}

QWidget* PosReceiptPdfHelper::buildStaticPreviewPages(QWidget* parent, const std::vector<QImage>& pages) {
    // The vector is copied, but QImage copies share their pixels until one is written to.
    return new ReceiptPreviewPages(pages, parent);
}

}  // namespace pos_module
