/*
 * Sorts files by the type that the URL's extension suggests, then shows images as a grid of
 * thumbnails and the others as rows with a paperclip. A thumbnail opens the preview over the whole
 * set of images; a row goes through openDocument, which turns some types away and opens the rest
 * in the web view at the address from documentViewerUrl. The type comes from the URL for both
 * kinds, while a row's text comes from the file's name.
 */
#include "erp_module/src/sales_document/widget/sale_file_view.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/flow_layout.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/file_entity.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDir>
#include <QHBoxLayout>
#include <QMimeDatabase>
#include <QUrl>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kSaleFileThumbSize = 72;
constexpr int kSaleFileGap = 8;

// The address of the online document viewer; empty: documents open as they are.
QString saleFileViewerAddress() {
    // Read from the environment at each call; an unset variable gives an empty string.
    return qEnvironmentVariable("PAVU_DOCUMENT_VIEWER_URL");
}

QMimeType saleFileMimeOf(const QString& url) {
    // QUrl::fileName() leaves out directories and the query, so "a/photo.jpg?x=1" gives
    // "photo.jpg".
    const QString name = QUrl(url).fileName();
    // Goes by the extension alone and opens no file, which suits a remote URL. An unknown
    // extension gives the default type, application/octet-stream.
    return QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
}

QString saleFileShownName(const QString& name) {
    // With "/" as the separator, "docs/a.pdf" is cut at 4 and gives "a.pdf"; a name without one is
    // returned whole.
    const int cut = name.lastIndexOf(QDir::separator());
    return cut < 0 ? name : name.mid(cut + 1);
}

}  // namespace

bool SaleFileView::isImage(const QString& url) {
    // The default type does not start with "image/", so a file of unknown type is listed as a
    // document.
    return saleFileMimeOf(url).name().startsWith(QStringLiteral("image/"));
}

QString SaleFileView::documentViewerUrl(const QString& fileUrl) {
    const QString viewer = saleFileViewerAddress();
    if (viewer.isEmpty()) return fileUrl;
    // A viewer address that already has a query is continued with "&", otherwise "?" starts one.
    const QChar joint = viewer.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    // The encoding keeps the file's own query from being read as parameters of the viewer:
    // "f?a=1&b=2" becomes "f%3Fa%3D1%26b%3D2".
    return viewer + joint + QStringLiteral("embedded=true&url=") +
           QString::fromLatin1(QUrl::toPercentEncoding(fileUrl));
}

void SaleFileView::openDocument(const QString& fileUrl) {
    const QMimeType type = saleFileMimeOf(fileUrl);
    // Turns away types that are known and not PDF. An unknown type is let through: "report.zip"
    // gets the toast, while "report.pdf" and a plain "report" go on to the web view.
    if (!type.isDefault() && !type.name().startsWith(QStringLiteral("application/pdf"))) {
        core_module::showToast(erp_module::ErpTexts().tip_file_cant_preview());
        return;
    }
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushed = navigator->pushWebView(documentViewerUrl(fileUrl));
    (void)pushed;
}

SaleFileView::SaleFileView(const std::vector<FileEntity>& files, Params params, QWidget* parent)
    : QWidget(parent) {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    QStringList images;
    // Points into the caller's vector, which is fine within the constructor; these pointers must
    // not get into a closure or a field.
    std::vector<const FileEntity*> documents;
    // The sorting is finished before a widget is built, because the thumbnails' closures copy the
    // list of images and need it complete.
    for (const FileEntity& file : files) {
        const QString url = QString::fromStdString(file.url);
        if (isImage(url))
            images << url;
        else
            documents.push_back(&file);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, params.leadingGap ? 12 : 0, 0, 0);
    column->setSpacing(kSaleFileGap);
    // The caption does not depend on the files: an empty list still shows it.
    column->addWidget(new core_module::TextView(erp_module::ErpTexts().atach_files(),
                                                style.bodyMedium.withColor(colors.text2)));
    if (!images.isEmpty()) {
        auto* grid = new QWidget;
        auto* flow = new core_module::FlowLayout(kSaleFileGap, kSaleFileGap, grid);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString& url : images) {
            auto* thumb = new zu_devora_zar::SingleGestureDetector;
            thumb->setObjectName(QStringLiteral("saleFileThumbnail"));
            thumb->setChild(core_module::ImageUtils::networkImage(url, {.radius = 4,
                                                                        .fit = core_module::ImageFit::cover,
                                                                        .height = kSaleFileThumbSize,
                                                                        .width = kSaleFileThumbSize}));
            thumb->setAccessibleName(saleFileShownName(QUrl(url).fileName()));
            // The position is looked up by URL at the tap; if the same URL occurs twice, both
            // thumbnails open at the first of them, which is the same picture. The list is
            // implicitly shared, so a copy per closure costs little.
            thumb->setOnTap([images, url] {
                core_module::PavuImagePreview(static_cast<int>(images.indexOf(url)), images).show();
            });
            flow->addWidget(thumb);
            thumbnails_.push_back(thumb);
        }
        column->addWidget(grid);
    }
    for (const FileEntity* file : documents) {
        const QString name = QString::fromStdString(file->name);
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("saleFileDocument"));
        // Needed for a plain QWidget to paint the background; the selector by object name keeps
        // the style off the icon and the text inside.
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("#saleFileDocument { background: %1; border-radius: 4px; }")
                               .arg(colors.grey10.name()));
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(8, 8, 8, 8);
        line->addWidget(
            new core_module::AssetImage(QStringLiteral("images/ic_paperclip.svg"), QSizeF(16, 16)));
        auto* text = new core_module::TextView(
            saleFileShownName(name),
            style.bodySmall.withColor(core_module::R::colorThemeExtension().colors->theme));
        text->setMaxLines(2);
        line->addWidget(text, 1);
        auto* row = new zu_devora_zar::SingleGestureDetector;
        row->setChild(box);
        // Keeps the full name within reach, as the row shows just the part after the last
        // separator, in two lines at the most.
        row->setToolTip(name);
        row->setAccessibleName(saleFileShownName(name));
        // Copies the URL, since the file belongs to the caller and may be gone when the tap comes.
        row->setOnTap([url = QString::fromStdString(file->url)] { openDocument(url); });
        column->addWidget(row);
        documentRows_.push_back(row);
    }
}

}  // namespace erp_module
