#pragma once

// The frame of a stock document's "Products" sheet for one goods: the header with its close
// control, the body on its loading view, a refresh after a failed load, or the goods' data (its
// picture and name, one specification's quantity and unit or a grid of specifications, the page's
// own rows, the note), and the bar with its Confirm. The specification bloc is the frame's; each
// document gives its rows, its note's event and what Confirm returns.

#include "core_base/src/base/stream.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_parameter.h"
#include "erp_module/src/goods_picking/frame/goods_spec_panels.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QStackedLayout;

namespace erp_module {

class GoodsSpecificationBloc;
class TransferStockGoodsBottomBar;

// What one document puts into the sheet.
struct GoodsLineSheetParts {
    std::function<QWidget*()> ownRows;  // between the specifications and the note; may give null
    QString unitBoxName;                // the grey box round the multi-specification units
    int greyBoxBottom = 8;              // the grey boxes' outer margin below
    GoodsSpecAttachSection::Params attach;
    std::string note;  // the note as it opens
    std::function<void(const std::string& note)> onNote;
};

class GoodsLineSheet : public QWidget, public GoodsSpecPanelsHolder {
    Q_OBJECT
public:
    ~GoodsLineSheet() override;

    GoodsSpecificationBloc& specBloc() const { return *specBloc_; }
    QWidget* closeButton() const { return close_; }
    TransferStockGoodsBottomBar* bottomBar() const { return bottomBar_; }
    bool showsData() const;

    QSize sizeHint() const override;

protected:
    // `name` is the sheet's object name.
    GoodsLineSheet(const QString& name, const GoodsSpecificationParameter& parameter, QWidget* parent);

    // Builds the sheet with the document's parts and starts loading the goods.
    void build(GoodsLineSheetParts parts);
    // `content` on a grey rounded box inset at the sides.
    QWidget* greyBox(QWidget* content, const QString& name) const;
    // The lines go back to the opener; their picture flies to `target` when their quantity rose
    // above `previousTotal`.
    void finish(const std::vector<SkuItem>& lines, QWidget* target,
                const core_module::QuantityElement& previousTotal);

    // After the frame's own rendering of a new specification state.
    virtual void onSpecState() {}
    // After the frame drew the goods' data.
    virtual void renderOwn(const GoodsSpecificationDataSource&) {}
    virtual void confirm() = 0;

private:
    void buildBody();
    QWidget* buildData(GoodsLineSheetParts& parts);
    void render();
    void renderData(const GoodsSpecificationDataSource& data);
    void fly(const std::vector<SkuItem>& lines, QWidget* target,
             const core_module::QuantityElement& previousTotal);

    std::unique_ptr<GoodsSpecificationBloc> specBloc_;
    core_module::StreamSubscription specStates_;
    int greyBoxBottom_ = 8;
    QWidget* close_ = nullptr;
    QStackedLayout* body_ = nullptr;
    TransferStockGoodsBottomBar* bottomBar_ = nullptr;
};

}  // namespace erp_module
