/*
 * Builds the cards of the goods detail from the loaded goods. Each section reads the entity once
 * in its constructor, turns it into texts and rows and wraps them with goodsDetailRowBox and
 * goodsDetailCard; none of them follows later changes, so another unit means a new price section.
 * Tap callbacks keep the shared pointer to the goods alive. Pictures in the description arrive
 * asynchronously: laying out the text calls loadResource, which starts a fetch, and takeImage
 * stores the result and has the text laid out again.
 */
#include "erp_module/src/goods/screen/goods_detail_sections.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_cache.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "erp_module/src/goods/screen/goods_detail_row_view.h"
#include "erp_module/src/goods/screen/goods_detail_texts.h"
#include "erp_module/src/goods/screen/goods_image_carousel.h"
#include "erp_module/src/goods/screen/goods_inventory_detail_bottom_sheet.h"
#include "erp_module/src/goods/screen/goods_routes.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kGoodsDetailImageSide = 80;

QVBoxLayout* goodsDetailColumn(QWidget* owner, int spacing = 8) {
    auto* column = core_module::columnLayout(owner, {}, spacing);
    return column;
}

// A price of "12.50" and the unit "Box" give "12.50/Box".
QString goodsDetailPerUnit(const std::string& price, const QString& unit) {
    return QString::fromStdString(price) + QLatin1Char('/') + unit;
}

void goodsDetailOpenPriceInventory(const std::shared_ptr<const GoodsInfoV3Entity>& goods) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Without a registered navigator the tap does nothing.
    if (!navigator) return;
    GoodsPriceInventoryRouteArgs args;
    args.goodsInfo = goods;
    auto pushed = navigator->push(core_module::argsRoute(kGoodsPriceInventoryRouteName, std::move(args)));
    (void)pushed;
}

// Both parameters are taken by value, so the coroutine keeps its own copies across the suspension;
// a reference could dangle by the time the bytes arrive.
QCoro::Task<> goodsRichTextFetch(QPointer<GoodsRichTextBrowser> browser, QString url) {
    auto loading = core_module::ImageCache::instance().load(url);
    const auto bytes = co_await std::move(loading);
    // The browser may have been destroyed while the load was running. QPointer is null then, and
    // the result is dropped.
    if (!browser) co_return;
    // A failed load is passed on as empty bytes, so that takeImage records the failure as well.
    browser->takeImage(url, bytes.isRight() ? bytes.right() : QByteArray());
}

}  // namespace

// The content is reparented into the card's body, so the caller gives up ownership of it.
QWidget* goodsDetailCard(const QString& title, QWidget* content) {
    auto* body = new QWidget;
    auto* column = goodsDetailColumn(body, 10);
    column->addWidget(new core_module::TextView(title, core_module::R::style().titleSmall.bold()));
    column->addWidget(content);
    return new core_module::PavuCard(body, {.padding = QMargins(12, 12, 12, 12)});
}

GoodsDetailItem::GoodsDetailItem(std::shared_ptr<const GoodsInfoV3Entity> goods, Params params,
                                 QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    const auto& form = goods->form;
    QStringList images;
    for (const auto& image : form.img) images << QString::fromStdString(image);

    auto* row = core_module::rowLayout(this, {}, 12);
    imageArea_ = new zu_devora_zar::SingleGestureDetector;
    imageArea_->setAccessibleName(s.image_t());
    if (images.isEmpty()) {
        imageArea_->setChild(new core_module::AssetImage(QStringLiteral("images/img_no proudct.svg"),
                                                         {kGoodsDetailImageSide, kGoodsDetailImageSide}));
    } else {
        carousel_ = new GoodsImageCarousel(
            images, {.side = kGoodsDetailImageSide, .timers = std::move(params.timers)});
        imageArea_->setChild(carousel_);
        // The list is copied into the closure because the local one ends with the constructor.
        // Only this branch sets a tap, so the no-picture asset does not react.
        imageArea_->setOnTap([images] { core_module::PavuImagePreview(0, images).show(); });
    }
    row->addWidget(imageArea_, 0, Qt::AlignTop);

    // The name has to stay the first line: below, lines_.front() is drawn large and bold, and the
    // loop for the smaller lines starts at index 1.
    lines_ << QString::fromStdString(form.name);
    lines_ << s.item_no() + QLatin1Char(':') + QString::fromStdString(form.number);
    lines_ << s.category() + QLatin1Char(':') + QString::fromStdString(form.categoryName);
    lines_ << s.brand() + QLatin1Char(':') + QString::fromStdString(form.brandName);
    lines_ << s.unit_t() + QLatin1Char(':') + QString::fromStdString(form.goodUnitName) + QLatin1Char(' ') +
                  QString::fromStdString(goods->unitConversionText());
    // The barcode stands here only for a goods with no specifications and at most one unit. With
    // two or more units it depends on the chosen unit, and GoodsDetailPrice shows it instead. The
    // emptiness test must come before front(), which is undefined on an empty list.
    const bool oneUnit = goods->unitOptions().size() <= 1;
    if (!goods->hasSkuAttributes() && oneUnit && !goods->barcodeData.empty() &&
        !goods->barcodeData.front().barcode.empty())
        lines_ << s.barcode_t() + QLatin1Char(':') +
                      QString::fromStdString(goods->barcodeData.front().barcode);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* name = new core_module::TextView(lines_.front(), core_module::R::style().bodyLarge.bold());
    name->setMaxLines(4);
    column->addWidget(name);
    for (qsizetype i = 1; i < lines_.size(); ++i)
        column->addWidget(new core_module::TextView(
            lines_[i], core_module::R::style().bodySmall.withColor(core_module::R::color().text2)));
    // The stretch takes the spare height, so the lines stay together at the top when the picture
    // is taller.
    column->addStretch(1);
    row->addLayout(column, 1);
}

GoodsDetailPrice::GoodsDetailPrice(Params params, QWidget* parent) : QWidget(parent) {
    const erp_module::ErpTexts s;
    const auto& goods = params.goods;
    const auto selected = params.selectedUnitID;
    const auto units = goods->unitOptions();
    // This separates three cases. A goods with specifications gets the variant row and no unit
    // buttons; a plain one with two or more units gets the buttons and the barcode row; a plain
    // one with a single unit gets neither, as its barcode is in GoodsDetailItem.
    const bool plainSeveralUnits = !goods->hasSkuAttributes() && units.size() >= 2;
    // The unit text and the prices below are looked up with the same selection, so the name after
    // the slash belongs to the price before it.
    const QString unit = goodsDetailUnitText(*goods, selected);

    auto* body = new QWidget;
    auto* column = goodsDetailColumn(body, 10);
    if (plainSeveralUnits) {
        auto* unitRow = new QHBoxLayout;
        unitRow->setSpacing(12);
        unitRow->addWidget(new core_module::TextView(s.unit_t(), core_module::R::style().bodyMedium.withColor(
                                                                     core_module::R::color().text2)),
                           0, Qt::AlignTop);
        // The callback is moved out of params and must not be used after this line; params.goods
        // is untouched, so the goods reference stays valid.
        unitButtons_ = new GoodsUnitButtons(units, selected, std::move(params.onUnitChanged));
        unitRow->addWidget(unitButtons_, 1);
        column->addLayout(unitRow);
    }

    std::vector<QWidget*> rows;
    if (goods->hasSkuAttributes()) {
        const auto summary = goods->specificationSummary();
        // Group names "Color" with a value count of 6 read "Color, Total 6" in English. The
        // closure copies the shared pointer, so the goods outlives this constructor until the tap.
        rows.push_back(new GoodsDetailRowView(s.variant(),
                                              QString::fromStdString(summary.groupNames) +
                                                  QStringLiteral(", ") + s.inventory_total() +
                                                  QLatin1Char(' ') + QString::number(summary.valueCount),
                                              [goods] { goodsDetailOpenPriceInventory(goods); }));
    }
    rows.push_back(
        new GoodsDetailRowView(s.purchase_price(), goodsDetailPerUnit(goods->buyPriceText(selected), unit)));
    rows.push_back(new GoodsDetailRowView(s.wholesale_price(),
                                          goodsDetailPerUnit(goods->sellPriceText(selected), unit)));
    rows.push_back(
        new GoodsDetailRowView(s.retail_price(), goodsDetailPerUnit(goods->retailPriceText(selected), unit)));
    // Without a price entry for the selection there are no level rows, while the three prices
    // above are shown in any case.
    if (const auto current = goodsDetailCurrentPriceData(*goods, selected)) {
        for (const auto& level : current->levePriceData)
            rows.push_back(new GoodsDetailRowView(
                QString::fromStdString(level.name),
                goodsDetailPerUnit(goods->levelPriceRangeText(level.id, selected), unit)));
    }
    if (plainSeveralUnits) {
        // The lookup may find nothing and return null, or find an entry with an empty code;
        // neither gets a row.
        const auto* barcode = goods->barcodeMatch(std::nullopt, selected);
        if (barcode && !barcode->barcode.empty())
            rows.push_back(new GoodsDetailRowView(s.barcode_t(), QString::fromStdString(barcode->barcode)));
    }
    column->addWidget(goodsDetailRowBox(rows));
    goodsDetailColumn(this)->addWidget(goodsDetailCard(s.price(), body));
}

GoodsDetailInventory::GoodsDetailInventory(std::shared_ptr<const GoodsInfoV3Entity> goods, QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    const auto& form = goods->form;
    const QString unit = QString::fromStdString(form.goodUnitName);
    // For a goods with specifications this stays empty, and GoodsDetailRowView then draws the row
    // without an arrow and without a tap.
    std::function<void()> openStock;
    if (!goods->hasSkuAttributes())
        openStock = [goods, unit] { GoodsInventoryDetailBottomSheet::show(goods->stockData, unit); };
    std::vector<QWidget*> rows{new GoodsDetailRowView(
        s.inventory(), goodsDetailInventoryText(goods->warehouseCount(), goods->totalStockQuantity(), unit),
        std::move(openStock))};
    // Zero stands for "not set" in this and the next two settings, so their rows are left out. The
    // stock row above is always there, which means the box is never empty.
    if (form.expirationDate != 0)
        rows.push_back(new GoodsDetailRowView(
            s.shelf_life(), QString::number(form.expirationDate) + QLatin1Char(' ') + s.day()));
    if (form.warningDays != 0)
        rows.push_back(new GoodsDetailRowView(
            s.early_warning(), QString::number(form.warningDays) + QLatin1Char(' ') + s.day()));
    if (form.inventoryWarning != 0)
        rows.push_back(new GoodsDetailRowView(s.minimum_inventory_quantity(),
                                              QString::number(form.inventoryWarning) + QLatin1Char(' ')));
    goodsDetailColumn(this)->addWidget(goodsDetailCard(s.inventory(), goodsDetailRowBox(rows)));
}

GoodsDetailTax::GoodsDetailTax(std::shared_ptr<const GoodsInfoV3Entity> goods, QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    // Both rows are always shown; a tax that is not set reads "--".
    std::vector<QWidget*> rows{
        new GoodsDetailRowView(s.sales_tax(), goodsDetailSalesTaxText(goods->form)),
        new GoodsDetailRowView(s.purchase_tax_rate(), goodsDetailPurchaseTaxText(goods->form))};
    goodsDetailColumn(this)->addWidget(goodsDetailCard(s.tax(), goodsDetailRowBox(rows)));
}

GoodsRichTextBrowser::GoodsRichTextBrowser(const QString& html, QWidget* parent) : QTextBrowser(parent) {
    setReadOnly(true);
    // With these two off, a clicked link is neither loaded into this widget nor handed to the
    // desktop's browser.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    // The widget is made as tall as its text by fitHeight(), so it needs no scroll bars of its own
    // and moves with the page around it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    // Connected before setHtml() so that size changes of the first layout are already followed.
    // The connection belongs to the current document's layout object; setting another document
    // would leave the height unattended.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitHeight(); });
    setHtml(html);
    // Sets the height once directly, without relying on the signal having been sent.
    fitHeight();
}

QVariant GoodsRichTextBrowser::loadResource(int type, const QUrl& name) {
    // Returning an empty value instead of calling the base class keeps QTextBrowser from looking
    // the resource up in files. Style sheets and other types end here, as do relative and file
    // addresses at the scheme test.
    if (type != QTextDocument::ImageResource) return {};
    const QString scheme = name.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
    const QString url = name.toString();
    // An address has three states: absent while nothing has arrived, a null image after a failure,
    // and a picture. A failed one returns here and is not fetched again.
    if (const auto found = images_.find(url); found != images_.end())
        return found->second.isNull() ? QVariant() : QVariant(found->second);
    // insert().second is true only the first time, so a picture used twice in the text, or asked
    // for again by a new layout, is fetched once.
    if (requested_.insert(url).second) {
        // A QCoro task starts at once and keeps running when its handle is dropped, so nothing has
        // to hold it.
        auto fetching = goodsRichTextFetch(QPointer<GoodsRichTextBrowser>(this), url);
        (void)fetching;
    }
    return {};
}

std::set<QString> GoodsRichTextBrowser::arrived() const {
    std::set<QString> urls;
    // Failed pictures are stored as null images and do not count as arrived.
    for (const auto& [url, image] : images_)
        if (!image.isNull()) urls.insert(url);
    return urls;
}

void GoodsRichTextBrowser::takeImage(const QString& url, const QByteArray& bytes) {
    const QImage image = QImage::fromData(bytes);
    // Stored before the null test, so that empty or undecodable bytes leave a mark and
    // loadResource does not treat the address as pending.
    images_[url] = image;
    if (image.isNull()) return;
    // The document looks resources up by address, so the key must be the one loadResource was
    // asked for.
    document()->addResource(QTextDocument::ImageResource, QUrl(url), image);
    // the layout measured the picture as absent: lay the text out again around it
    document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
}

void GoodsRichTextBrowser::fitHeight() {
    const int height = static_cast<int>(document()->size().height()) + 2 * frameWidth();
    // A new height can cause another layout, whose size signal calls this method again. Skipping
    // an unchanged height ends that circle.
    if (height != this->height()) setFixedHeight(height);
}

GoodsDetailRichText::GoodsDetailRichText(const std::string& detail, QWidget* parent) : QWidget(parent) {
    const QString title = erp_module::ErpTexts().image_and_text_detials();
    browser_ = new GoodsRichTextBrowser(QString::fromStdString(detail));
    // the text takes the focus: a reader names it by its card
    browser_->setAccessibleName(title);
    goodsDetailColumn(this)->addWidget(goodsDetailCard(title, browser_));
}

}  // namespace erp_module
