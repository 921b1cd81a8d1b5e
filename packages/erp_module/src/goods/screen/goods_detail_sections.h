#pragma once

// The five sections of the goods detail, each over the loaded goods.

#include "zq_extensions_kit/src/function_ext.h"

#include <QTextBrowser>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

struct GoodsInfoV3Entity;
class GoodsImageCarousel;
class GoodsUnitButtons;

// A white card with a bold title over its content.
QWidget* goodsDetailCard(const QString& title, QWidget* content);

// The head: the pictures (or the no-picture asset) and the master data beside them.
class GoodsDetailItem : public QWidget {
    Q_OBJECT
public:
    struct Params {
        zq_extensions_kit::DebounceTimerFactory timers;  // the carousel's clock
    };
    GoodsDetailItem(std::shared_ptr<const GoodsInfoV3Entity> goods, Params params, QWidget* parent = nullptr);

    // Null without pictures.
    GoodsImageCarousel* carousel() const { return carousel_; }
    zu_devora_zar::SingleGestureDetector* imageArea() const { return imageArea_; }
    // The texts beside the picture, in order, the name first.
    QStringList lines() const { return lines_; }

private:
    GoodsImageCarousel* carousel_ = nullptr;
    zu_devora_zar::SingleGestureDetector* imageArea_ = nullptr;
    QStringList lines_;
};

// "Price": unit buttons for a goods with several units and no specifications, then the ranges
// of the chosen unit, the level prices and the barcode.
class GoodsDetailPrice : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::shared_ptr<const GoodsInfoV3Entity> goods;
        std::optional<int64_t> selectedUnitID;
        std::function<void(int64_t)> onUnitChanged;
    };
    explicit GoodsDetailPrice(Params params, QWidget* parent = nullptr);

    // Null when the section shows no unit buttons.
    GoodsUnitButtons* unitButtons() const { return unitButtons_; }

private:
    GoodsUnitButtons* unitButtons_ = nullptr;
};

// "Inventory": the stock over the warehouses (the sheet of all rows for a goods without
// specifications) and the shelf-life and stock-warning settings that are set.
class GoodsDetailInventory : public QWidget {
    Q_OBJECT
public:
    explicit GoodsDetailInventory(std::shared_ptr<const GoodsInfoV3Entity> goods, QWidget* parent = nullptr);
};

// "Tax": the sales and the purchase tax.
class GoodsDetailTax : public QWidget {
    Q_OBJECT
public:
    explicit GoodsDetailTax(std::shared_ptr<const GoodsInfoV3Entity> goods, QWidget* parent = nullptr);
};

// The description as read-only rich text: links are not followed, nothing runs, and pictures
// come through the application's image loader (http and https only; nothing is read from disk).
class GoodsRichTextBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit GoodsRichTextBrowser(const QString& html, QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
    // The addresses asked for so far, and those whose picture has arrived.
    std::set<QString> requested() const { return requested_; }
    std::set<QString> arrived() const;

    void takeImage(const QString& url, const QByteArray& bytes);

private:
    void fitHeight();

    std::set<QString> requested_;
    std::map<QString, QImage> images_;  // a null image: the picture failed
};

// The description card; only for a description worth showing (goodsDetailShowsDescription).
class GoodsDetailRichText : public QWidget {
    Q_OBJECT
public:
    explicit GoodsDetailRichText(const std::string& detail, QWidget* parent = nullptr);
    GoodsRichTextBrowser* browser() const { return browser_; }

private:
    GoodsRichTextBrowser* browser_ = nullptr;
};

}  // namespace erp_module
