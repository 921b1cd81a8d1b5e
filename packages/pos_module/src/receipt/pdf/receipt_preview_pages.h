#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace pos_module {

// The scrolling list of a receipt preview's page images on the preview background: each page at
// the list's width and its own aspect ratio.
class ReceiptPreviewPages : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptPreviewPages(std::vector<QImage> pages, QWidget* parent = nullptr);
    int pageCount() const { return int(pages_.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QImage> pages_;
};

}  // namespace pos_module
