#pragma once

#include <QString>
#include <QWidget>

#include <vector>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

struct FileEntity;

// The attachments of a document: images as square thumbnails that open the preview, other files
// as rows that open the document viewer.
class SaleFileView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        bool leadingGap = false;
    };
    SaleFileView(const std::vector<FileEntity>& files, Params params, QWidget* parent = nullptr);

    // By the extension of the URL's path alone.
    static bool isImage(const QString& url);
    // Where the web view opens a document: the viewer of the setting with the file as its
    // "url", or the file itself when no viewer is set.
    static QString documentViewerUrl(const QString& fileUrl);
    // A PDF, or a file of no known type, opens in the web view; any other type shows a toast.
    static void openDocument(const QString& fileUrl);

    const std::vector<zu_devora_zar::SingleGestureDetector*>& thumbnails() const { return thumbnails_; }
    const std::vector<zu_devora_zar::SingleGestureDetector*>& documentRows() const { return documentRows_; }

private:
    std::vector<zu_devora_zar::SingleGestureDetector*> thumbnails_;
    std::vector<zu_devora_zar::SingleGestureDetector*> documentRows_;
};

}  // namespace erp_module
