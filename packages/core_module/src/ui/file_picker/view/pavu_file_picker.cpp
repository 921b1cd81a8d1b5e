/*
 * Draws an attachment field and passes its clicks to the controller. PavuFilePicker shows pictures
 * as tiles in a wrapping box and documents as rows in a PickerFileView below. State lives in the
 * controller: a click asks it to pick, retry or remove, its changed() signal triggers rebuild(),
 * and tiles and rows are made anew from the current state. Because a rebuild can start inside a
 * click on a widget it replaces, old widgets are released with deleteLater.
 */
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QUrlQuery>

namespace core_module {

namespace {

constexpr int kTile = 80;
// The tile's cell is 80 + 9 + 9: the delete mark sticks out 9 px above and to the right of the
// picture, and 9 px stay free as spacing to the next column and row.
constexpr int kTileArea = 98;
constexpr int kMarkOffset = 9;

// The environment is read once, on the first call. The reference returned is to the static itself,
// which is how setDocumentViewerUrl() replaces the value. A variable that is set but empty still
// wins over the default.
QString& viewerSetting() {
    static QString url = qEnvironmentVariableIsSet("PAVU_DOCUMENT_VIEWER_URL")
                             ? qEnvironmentVariable("PAVU_DOCUMENT_VIEWER_URL")
                             : QStringLiteral("https://docs.google.com/viewer");
    return url;
}

QWidget* tilePicture(const QString& path, QWidget* parent) {
    if (isRemotePath(path)) {
        NetworkImageOptions options;
        options.fit = ImageFit::cover;
        options.width = kTile;
        options.height = kTile;
        options.radius = 10;
        return ImageUtils::networkImage(path, options, parent);
    }
    auto* view = new PictureView(parent);
    QImageReader reader(path);
    // Applies the orientation stored in the picture, so that photos taken with a turned camera
    // appear upright.
    reader.setAutoTransform(true);
    view->setImage(reader.read());
    view->setFit(ImageFit::cover);
    view->setRadius(10);
    return view;
}

void openPreview(const std::vector<PavuFile>& images, int index) {
    QStringList paths;
    for (const auto& f : images) paths << f.path;
    PavuImagePreview(index, paths).show();
}

// Offline files are never uploading, so they show as done even though they have no address.
PickerImageItem::State stateOf(const PavuFilePickerController& c, int id) {
    if (c.isFailed(id)) return PickerImageItem::State::failed;
    if (c.isUploading(id)) return PickerImageItem::State::uploading;
    return PickerImageItem::State::done;
}

}  // namespace

namespace detail {

PickerIconButton::PickerIconButton(QString asset, QSize size, QString accessibleName,
                                   std::optional<QColor> color, QWidget* parent)
    : QAbstractButton(parent), asset_(std::move(asset)), size_(size), color_(color) {
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(accessibleName);
    // paintEvent() draws only the icon, so this text does not appear on screen.
    setText(accessibleName);
}

void PickerIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    AssetImage::paint(painter, asset_, rect(), color_);
}

// A tap counts on release and only inside the label, so dragging off before letting go cancels it.
void TapLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT tapped();
}

// Lays the children out left to right and returns the height used. With move false it only
// measures, which lets heightForWidth() share the same arithmetic. At width 392 four cells of 98
// fit exactly (294 + 98 = 392), and the fifth starts a new row at y = 98.
int WrapBox::place(int width, bool move) const {
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (auto* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Tiles waiting for deletion are still children of the box. rebuild() hides them so that
        // they take no space here.
        if (child->isHidden()) continue;
        // a picture tile has a fixed size and no size hint of its own
        const QSize hint = child->sizeHint();
        const QSize size = hint.isValid() ? hint : child->minimumSize();
        // The x > 0 test keeps a child wider than the box on the current row when it is the first
        // there, instead of leaving an empty row above it.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        if (move) child->setGeometry(QRect(QPoint(x, y), size));
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    return y + rowHeight;
}

void WrapBox::relayout() {
    place(width(), true);
    // A different number of tiles can change the height while the width stays the same, so the
    // parent layout has to be told to ask again.
    updateGeometry();
}

int WrapBox::heightForWidth(int width) const {
    return place(width, false);
}

QSize WrapBox::sizeHint() const {
    // Asks for room for at least four cells per row, 392 px, and uses the real width for the
    // height once the box is wider.
    return {kTileArea * 4, heightForWidth(std::max(width(), kTileArea * 4))};
}

void WrapBox::resizeEvent(QResizeEvent*) {
    place(width(), true);
}

}  // namespace detail

PickerFileItem::PickerFileItem(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(kTile, kTile);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(S::current().add());
    setText(S::current().add());
}

void PickerFileItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(0xFFD1D1D1u), 1));
    // The pen is centred on the path, so an inset of half its 1 px width keeps the whole border
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QRectF icon((kTile - 26) / 2.0, (kTile - 26) / 2.0, 26, 26);
    AssetImage::paint(painter, QStringLiteral("images/ic_photo_plus.svg"), icon);
}

// Later siblings lie on top of earlier ones, so the creation order matters: picture, then cover or
// spinner, then the delete mark. A failed tile therefore takes a click as retry instead of
// preview, and the delete mark stays reachable where it overlaps the cover.
PickerImageItem::PickerImageItem(PavuFile file, State state, QWidget* parent)
    : QWidget(parent), file_(std::move(file)), state_(state) {
    setFixedSize(kTileArea, kTileArea);
    picture_ = tilePicture(file_.path, this);
    picture_->setGeometry(0, kMarkOffset, kTile, kTile);
    picture_->setAccessibleName(file_.displayName());
    // The picture's widget differs for remote and local files, so clicks are caught by a filter
    // that works for both.
    picture_->installEventFilter(this);
    picture_->setCursor(Qt::PointingHandCursor);
    const S s = S::current();
    if (state_ == State::failed) {
        auto* cover = new detail::PickerIconButton(QStringLiteral("images/ic_upload.svg"), {kTile, kTile},
                                                   s.retry(), Qt::white, this);
        cover->setGeometry(0, kMarkOffset, kTile, kTile);
        cover->setStyleSheet(QStringLiteral("background: rgba(0,0,0,66); border-radius: 10px;"));
        // The button paints only its icon itself. This attribute has the style sheet's background
        // drawn beneath it.
        cover->setAttribute(Qt::WA_StyledBackground);
        connect(cover, &QAbstractButton::clicked, this, &PickerImageItem::retryRequested);
    } else if (state_ == State::uploading) {
        auto* spinner = new LoadingIndicator(std::nullopt, std::nullopt, this);
        spinner->setGeometry(0, kMarkOffset, kTile, kTile);
        // Lets clicks pass through the spinner, so a picture can be previewed while it uploads.
        spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto* remove = new detail::PickerIconButton(QStringLiteral("images/ic_red_xthin.svg"), {22, 22},
                                                s.delete_(), std::nullopt, this);
    // x = 80 - 22 + 9 = 67, so the mark spans 67 to 89 and passes the picture's right edge by 9
    // px.
    remove->move(kTile - 22 + kMarkOffset, 0);
    connect(remove, &QAbstractButton::clicked, this, &PickerImageItem::deleteRequested);
}

bool PickerImageItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Q_EMIT tapped();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

PickerFileView::PickerFileView(PavuFilePickerController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    columnLayout(this, {8, 4 + 8, 8, 4}, 0);
    rebuild();
}

void PickerFileView::setDocumentViewerUrl(const QString& url) {
    // openDocument() reads the setting on each call, so a change applies to the next document
    // opened.
    viewerSetting() = url;
}

QString PickerFileView::documentViewerUrl() {
    return viewerSetting();
}

void PickerFileView::openDocument(PavuFilePickerController* controller, const PavuFile& file) {
    if (!controller || controller->isUploading(file.id)) return;
    const auto url = controller->urls().find(file.id);
    // A failed upload or an offline file has no address, and the tap then does nothing.
    if (url == controller->urls().end()) return;
    const QString type = mimeTypeOf(url->second);
    // An empty type means the address did not reveal one. Such a file is still sent to the viewer,
    // and only a known type other than PDF is refused.
    if (!type.isEmpty() && type != QLatin1String("application/pdf")) {
        showToast(S::current().tip_file_cant_preview());
        return;
    }
    QUrl viewer(documentViewerUrl());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("embedded"), QStringLiteral("true"));
    // The document's address may hold its own ? and & characters. Encoded, & becomes %26, so the
    // whole address stays inside the single url parameter.
    query.addQueryItem(QStringLiteral("url"), QString::fromLatin1(QUrl::toPercentEncoding(url->second)));
    viewer.setQuery(query);
    if (auto navigator = DI::tryGet<AppNavigator>())
        navigator->pushWebView(viewer.toString(QUrl::FullyEncoded), {});
}

void PickerFileView::rebuild() {
    auto* box = static_cast<QVBoxLayout*>(layout());
    // takeAt() hands the layout item to the caller, so the item is deleted here. The widget
    // belongs to its parent and is released separately.
    while (auto* item = box->takeAt(0)) {
        if (auto* w = item->widget()) w->deleteLater();
        delete item;
    }
    // Without a controller the list is empty, so the view hides and the loop that dereferences
    // controller_ never runs.
    const auto documents = controller_ ? controller_->documentFiles() : std::vector<PavuFile>{};
    setVisible(!documents.empty());
    const S s = S::current();
    for (const auto& file : documents) {
        auto* row = new QWidget(this);
        auto* line = rowLayout(row, {0, 4, 0, 4}, 10);
        line->addWidget(new AssetImage(QStringLiteral("images/ic_paperclip.svg"), QSizeF(16, 16),
                                       std::nullopt, false, row));
        auto* name = new detail::TapLabel(file.displayName(), row);
        name->setWordWrap(true);
        R::style().bodyMedium.applyTo(*name);
        // Limits the wrapped name to the height of two lines.
        name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2);
        name->setAccessibleName(file.displayName());
        // The handlers capture a QPointer and a copy of the file, so a click after the controller
        // is gone finds null and does nothing.
        QPointer<PavuFilePickerController> controller = controller_;
        connect(name, &detail::TapLabel::tapped, row, [controller, file] { openDocument(controller, file); });
        line->addWidget(name, 1);
        if (controller_->isFailed(file.id)) {
            auto* retry = new detail::PickerIconButton(QStringLiteral("images/ic_upload.svg"), {18, 18},
                                                       s.retry(), std::nullopt, row);
            connect(retry, &QAbstractButton::clicked, row, [controller, file] {
                if (controller) controller->retry(file);
            });
            line->addWidget(retry);
        } else if (controller_->isUploading(file.id)) {
            auto* spinner = new LoadingIndicator(std::nullopt, std::nullopt, row);
            spinner->setFixedSize(18, 18);
            line->addWidget(spinner);
        }
        auto* remove = new detail::PickerIconButton(QStringLiteral("images/trash.svg"), {18, 18}, s.delete_(),
                                                    QColor::fromRgba(0xFFD12531u), row);
        connect(remove, &QAbstractButton::clicked, row, [controller, file] {
            if (controller) controller->removeFile(file);
        });
        line->addWidget(remove);
        box->addWidget(row);
    }
}

void PickerFileView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The background starts 8 px below the top edge. This gap to the tiles belongs to the view, so
    // it disappears when the view is hidden.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 8, 0, 0), R::radius().radius8, R::radius().radius8);
    painter.fillPath(path, QColor::fromRgba(0xFFF6F6F6u));
}

// The controller must not be null, since connectController() and rebuild() dereference it.
// rebuild() comes last because it fills tiles_ and fileView_.
PavuFilePicker::PavuFilePicker(bool showTitle, bool isRequired,
                               std::shared_ptr<PavuFilePickerController> controller,
                               std::optional<QString> title, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)) {
    auto* layout = columnLayout(this, {}, 0);
    if (showTitle) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        titleLabel_ = new QLabel(title.value_or(S::current().photo()), this);
        R::style().bodyMedium.withColor(Qt::black).applyTo(*titleLabel_);
        row->addWidget(titleLabel_);
        if (isRequired) {
            auto* star = new QLabel(QStringLiteral("*"), this);
            R::style().bodyMedium.withColor(QColor::fromRgba(0xFFD12531u)).applyTo(*star);
            row->addWidget(star);
        }
        row->addStretch(1);
        layout->addLayout(row);
        layout->addSpacing(8);
    }
    tiles_ = new detail::WrapBox(this);
    layout->addWidget(tiles_);
    fileView_ = new PickerFileView(controller_.get(), this);
    layout->addWidget(fileView_);
    connectController();
    rebuild();
}

// The controller is shared and can outlive the widget, so the connection is cut before the members
// are destroyed.
PavuFilePicker::~PavuFilePicker() {
    disconnect(changed_);
}

void PavuFilePicker::setController(std::shared_ptr<PavuFilePickerController> controller) {
    if (controller == controller_) return;
    // changed_ holds a single connection, so the old one must be cut before connectController()
    // overwrites it.
    disconnect(changed_);
    controller_ = std::move(controller);
    auto* old = fileView_;
    // A file view keeps the controller it was built with, so a new view takes the old one's place
    // in the layout.
    fileView_ = new PickerFileView(controller_.get(), this);
    layout()->replaceWidget(old, fileView_);
    old->deleteLater();
    connectController();
    rebuild();
}

void PavuFilePicker::connectController() {
    changed_ = connect(controller_.get(), &PavuFilePickerController::changed, this, &PavuFilePicker::rebuild);
}

void PavuFilePicker::rebuild() {
    for (auto* child : tiles_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
    // The handlers hold the controller weakly, so tiles do not prolong its life, and each locks it
    // for the length of its call.
    std::weak_ptr<PavuFilePickerController> weak = controller_;
    const auto images = controller_->imageFiles();
    for (int i = 0; i < static_cast<int>(images.size()); ++i) {
        const auto& file = images[static_cast<std::size_t>(i)];
        auto* tile = new PickerImageItem(file, stateOf(*controller_, file.id), tiles_);
        connect(tile, &PickerImageItem::deleteRequested, this, [weak, file] {
            if (auto c = weak.lock()) c->removeFile(file);
        });
        connect(tile, &PickerImageItem::retryRequested, this, [weak, file] {
            if (auto c = weak.lock()) c->retry(file);
        });
        // The preview gets the list as it was at this rebuild, so index i always matches it.
        connect(tile, &PickerImageItem::tapped, this, [images, i] { openPreview(images, i); });
        tile->show();
    }
    // Documents count towards the limit too: with a maximum of 6, four pictures and two documents
    // leave no add tile.
    if (static_cast<int>(controller_->files().size()) < controller_->maxCount()) {
        auto* add = new PickerFileItem(tiles_);
        connect(add, &QAbstractButton::clicked, this, [weak] {
            if (auto c = weak.lock()) c->pickFile();
        });
        add->show();
    }
    // Must follow the show() calls, because a new child starts hidden and place() would skip it.
    tiles_->relayout();
    fileView_->rebuild();
}

}  // namespace core_module
