// The specification sheet's tax row with the program's chooser: the sales tax sheet opens with the
// line's selection marked, a tapped row becomes the sheet's selection, and closing it changes none.

#include "erp_module/test/erp_goods_picking_fixture.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "core_module/src/ui/common/route_host.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/goods_picking/screen/goods_sale_tax_chooser.h"
#include "erp_module/src/goods_picking/screen/goods_specification_page.h"
#include "erp_module/src/goods_picking/widget/goods_order_bottom_view.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/goods_picking/widget/goods_spec_sections.h"
#include "erp_module/src/ui/selector/pavu_selector_sheet_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// Installs the tax chooser and a business configuration around the picking fixture. Both are
// registered for the whole process, so TearDown has to take them back or the next test would run
// with them.
class GoodsSaleTaxChooserTest : public GoodsPickingTest {
protected:
    void SetUp() override {
        GoodsPickingTest::SetUp();
        config = std::make_shared<RemoteConfigManager>(api_shared());
        core_module::DI::registerSingleton<RemoteConfigManager>(config);
        GoodsSpecificationPage::setTaxChooser(goodsSaleTaxChooser());
        // The answer has to be in place before refreshBusinessConfig() sends its request. The test
        // then expects the tax row to be visible under appShowTax 1.
        answering("/base/businessConfig/getBusinessConfigAll",
                  R"({"code":"1","message":"success","info":{"appShowTax":1}})", 1);
        pavu_test::await(config->refreshBusinessConfig());
    }
    void TearDown() override {
        GoodsSpecificationPage::setTaxChooser(nullptr);
        while (openLayers() > 0) root->pop();
        // Widgets closed with deleteLater are destroyed here, while the configuration and the base
        // fixture still exist; the steps below take those away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::DI::unregister<RemoteConfigManager>();
        GoodsPickingTest::TearDown();
    }
    // Null while there is no page or its bloc is in another state, so it can be polled. The
    // pointer leads into the current state: ask again after a change instead of keeping it.
    const GoodsSpecificationDataSource* data() const {
        return page ? std::get_if<GoodsSpecificationDataSource>(&page->bloc()->state()) : nullptr;
    }
    // Waits for the rows too, since a sheet can exist before they are filled. Without a sheet it
    // returns null after the wait, so callers assert on it.
    PavuSelectorSheetView* taxSheet() {
        PavuSelectorSheetView* found = nullptr;
        spinUntil([&] {
            found = window.findChild<PavuSelectorSheetView*>();
            return found && !found->rows().empty();
        });
        return found;
    }

    std::shared_ptr<RemoteConfigManager> config;
    // Becomes null by itself when the page is destroyed, which data() relies on.
    QPointer<GoodsSpecificationPage> page;
};

TEST_F(GoodsSaleTaxChooserTest, TheTaxRowOpensTheSalesTaxSheetAndTakesTheTappedRow) {
    GoodsSpecificationPage::show({.warehouseId = 101, .warehouseName = "Nairobi Main", .goodsId = 5601});
    ASSERT_TRUE(spinUntil([&] {
        page = window.findChild<GoodsSpecificationPage*>();
        return page && page->showsData() && page->totalView();
    }));
    ASSERT_TRUE(page->attachSection()->taxRow()->isVisibleTo(page));
    ASSERT_TRUE(data()->saleTaxSelection);

    erpClick(page->attachSection()->taxRow());
    PavuSelectorSheetView* sheet = taxSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), QStringLiteral("Sales Tax"));
    QWidget* tax1 = nullptr;
    for (QWidget* row : sheet->rows())
        if (row->accessibleName() == QStringLiteral("Tax 1 (1%)")) tax1 = row;
    ASSERT_TRUE(tax1);
    erpClick(tax1);
    ASSERT_TRUE(spinUntil([&] { return data() && data()->saleTaxSelection->selectionName() == "Tax 1"; }));
    ASSERT_TRUE(spinUntil([&] { return page->attachSection()->taxLabel()->text() == "Tax 1 (1%)"; }));

    // closed without a row: the selection stays
    erpClick(page->attachSection()->taxRow());
    sheet = taxSheet();
    ASSERT_TRUE(sheet);
    QPointer<PavuSelectorSheetView> closing(sheet);
    sheet->cancel();
    ASSERT_TRUE(spinUntil([&] {
        // A deferred delete is otherwise handled only once control returns to the event loop, so
        // it is sent by hand for the pointer to become null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !closing;
    }));
    // a later change of the sheet proves the closed chooser set nothing
    page->bloc()->add(GoodsSpecPatchUpdateQuantity{core_module::QuantityElement::from(2)});
    // The quantity event was added after the sheet closed, so the selection is compared only once
    // that event has been handled.
    ASSERT_TRUE(spinUntil([&] { return data() && data()->skuQuantity > 0; }));
    EXPECT_EQ(data()->saleTaxSelection->selectionName(), "Tax 1");
}

}  // namespace
}  // namespace erp_module::test
