/*
 * Builds the goods card, the attachment list and the delivery card from small entities and reads
 * back their texts, struck labels, rows and tap callbacks. The goods card tests first fix the
 * process-wide number format, because the expected amounts depend on its separators and decimals.
 * The attachment tests run inside a sheet host with a loopback server, so thumbnails load real
 * pictures and taps change a real route stack. Amounts, tax texts, file types and viewer addresses
 * are also checked through static functions that need no widget.
 */
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/order_goods_info_entity.h"
#include "erp_module/src/entity/sale_goods_info_entity.h"
#include "erp_module/src/entity/sale_shipping_address_entity.h"
#include "erp_module/src/sales_document/widget/delivery_view.h"
#include "erp_module/src/sales_document/widget/sale_file_view.h"
#include "erp_module/src/sales_document/widget/sale_goods_item_view.h"
#include "erp_module/test/erp_json_support.h"
#include "erp_module/test/erp_selector_sheet_fixture.h"

#include "config_module/src/config.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "tools/devserver/dev_server.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>

namespace erp_module::test {
namespace {

// A sale line of JSON fields laid over a goods with one unit.
SaleGoodsInfoEntity saleGoodsLine(const std::string& fields) {
    // Called before any entity is parsed, and repeated on every call so that no test depends on
    // another having run first.
    initErpJsonConvert();
    // The extra fields are spliced in as further top-level members, with a comma added only when
    // there are some. The line's multiUnitInfoId 3 matches goodUnitId 3, which is why the cards
    // show "Bale".
    const std::string json = R"({"goodSpecificsInfoId": 7, "multiUnitInfoId": 3,
        "goodsData": {"name": "Maize Flour 2kg", "multiUnitData": [{"goodUnitId": 3, "name": "Bale"}]},
        "warehouseData": {"name": "Main"})" +
                             (fields.empty() ? std::string() : ", " + fields) + "}";
    return SaleGoodsInfoEntity::fromJson(parseJson(json));
}

class SaleGoodsCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        before = config_module::Config::symbol();
        // Works on a copy so that the rest of the symbol stays as configured. Only the decimals
        // and the two separators are pinned, as the expected texts depend on them.
        auto symbol = before;
        symbol.decimalDigits = 2;
        symbol.groupSep = QStringLiteral(",");
        symbol.decimalSep = QStringLiteral(".");
        config_module::Config::setSymbol(symbol);
    }
    void TearDown() override { config_module::Config::setSymbol(before); }

    static QString struck(const SaleGoodsItemView& card) {
        // Returns the text only if the label exists and its font is struck out, so an empty result
        // covers both a missing label and one that is not struck.
        auto* label = card.findChild<QLabel*>(QStringLiteral("saleGoodsGross"));
        return label && label->font().strikeOut() ? label->text() : QString();
    }
    static QString net(const SaleGoodsItemView& card) {
        auto* view = card.findChild<core_module::TextView*>(QStringLiteral("saleGoodsNet"));
        // A missing view reads as empty, which fails the comparison in a test instead of crashing
        // it.
        return view ? view->text() : QString();
    }

    config_module::SymbolConfig before;
};

TEST_F(SaleGoodsCardTest, AmountsKeepNinePlacesAndTheDiscountAppliesToTheUnitPrice) {
    struct Case {
        const char* name;
        const char* price;
        const char* quantity;
        const char* discount;
        SaleGoodsAmounts amounts;
    };
    // The three amounts are the unit price, the gross and the net: 12.5 times 3 is 37.5, and ten
    // per cent off leaves 33.75. For the third off, 1 minus 0.333333333 is 0.666666667, and ten
    // times that is 6.66666667, so the cut shows in the result.
    const Case kCases[] = {
        {"ten per cent off", "12.5", "3", "10", {"12.5", "37.5", "33.75"}},
        {"no discount", "12.5", "3", "0", {"12.5", "37.5", "37.5"}},
        {"a free line", "0", "3", "10", {"0", "0", "0"}},
        // the rate is cut to 0.333333333 before it is used
        {"a third off keeps nine places at each step",
         "10",
         "1",
         "33.3333333333",
         {"10", "10", "6.66666667"}},
        {"a fractional quantity", "2.5", "0.5", "0", {"2.5", "1.25", "1.25"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The amounts are compared as plain text without padding; the two fixed decimals come in
        // when the card displays them.
        EXPECT_EQ(SaleGoodsItemView::amountsOf(c.price, c.quantity, c.discount), c.amounts);
    }
}

TEST_F(SaleGoodsCardTest, TheCardShowsOneAmountUnlessTheDiscountChangesIt) {
    struct Case {
        const char* name;
        std::string fields;
        int64_t priceMode;
        const char* struckText;  // empty: one amount
        const char* netText;
        const char* unitText;
    };
    // The struck gross appears only when it differs from the net, so a price of 0 shows one amount
    // despite its discount. Price mode 1 starts from priceIncludingTax: 20 times 3 is 60.00, less
    // ten per cent 54.00. Modes 0 and 2 both use price.
    const Case kCases[] = {
        {"struck gross and net", R"("price": 12.5, "nums": 3, "discount": 10)", 0, "37.50", "33.75", "12.50"},
        {"discount 0", R"("price": 12.5, "nums": 3, "discount": 0)", 0, "", "37.50", "12.50"},
        {"unit price 0", R"("price": 0, "nums": 3, "discount": 10)", 0, "", "0.00", "0.00"},
        {"price mode 1 takes the price including tax",
         R"("price": 12.5, "priceIncludingTax": 20, "nums": 3, "discount": 10)", 1, "60.00", "54.00",
         "20.00"},
        {"another price mode takes the price", R"("price": 12.5, "priceIncludingTax": 20, "nums": 3)", 2, "",
         "37.50", "12.50"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const SaleGoodsItemView card(saleGoodsLine(c.fields), {.goodPriceInTax = c.priceMode});
        // An absent label yields a null QString, which Qt treats as equal to the empty text of the
        // table.
        EXPECT_EQ(struck(card), QString::fromLatin1(c.struckText));
        EXPECT_EQ(net(card), QString::fromLatin1(c.netText));
        const QStringList texts = card.texts();
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.unitText)));
        EXPECT_TRUE(texts.contains(QStringLiteral("x3 Bale")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Warehouse: Main")));
    }
}

TEST_F(SaleGoodsCardTest, TheTaxTextTakesTheSnapshotThenTheTaxTypeThenTheRate) {
    struct Case {
        const char* name;
        std::string fields;
        const char* text;
    };
    // The sources are tried in order: snapshot, tax type, bare rate. A snapshot ends the search
    // even when its name is blank, so the "Old" tax type must not show through. In the first case
    // the rate 16.000 is shown as 16%, and an emptyRateFlag of 1 drops the rate and leaves the
    // name.
    const Case kCases[] = {
        {"the snapshot's selection label",
         R"("taxSnapshot": {"selectionType": "SINGLE_RATE", "selectionId": 3, "selectionName": "VAT",
            "aggregateRate": "16.000", "items": [{"taxItemId": 3, "taxName": "VAT", "taxRate": "16"}]},
            "goodTaxTypeData": {"taxName": "Old", "taxRate": "8"}, "goodTaxRate": 8)",
         "VAT (16%)"},
        {"a snapshot without a name: empty, nothing else consulted",
         R"("taxSnapshot": {"selectionType": "SINGLE_RATE", "selectionId": 3, "selectionName": "  ",
            "aggregateRate": "16"}, "goodTaxTypeData": {"taxName": "Old", "taxRate": "8"}, "goodTaxRate": 8)",
         ""},
        {"the tax type with its rate", R"("goodTaxTypeData": {"taxName": "VAT", "taxRate": "16"})",
         "VAT: 16%"},
        {"a tax type without rate shows its name",
         R"("goodTaxTypeData": {"taxName": "Exempt", "taxRate": "0", "emptyRateFlag": 1})", "Exempt"},
        {"the line's bare rate", R"("goodTaxRate": 16)", "Tax Rate: 16.00%"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto line = saleGoodsLine(c.fields);
        // Checks the text by itself, apart from whether the card has a row for it.
        EXPECT_EQ(SaleGoodsItemView::taxTextOf(line.taxSnapshot, line.goodTaxTypeData, line.goodTaxRate),
                  QString::fromUtf8(c.text));
        // Two cards that differ only in showTax, so the difference in their text counts is the tax
        // row alone.
        const SaleGoodsItemView shown(line, {.showTax = true});
        const SaleGoodsItemView hidden(line, {.showTax = false});
        EXPECT_EQ(shown.texts().size(), hidden.texts().size() + 1);  // the tax row, even when empty
        EXPECT_TRUE(shown.texts().contains(QString::fromUtf8(c.text)));
    }
}

TEST_F(SaleGoodsCardTest, TheShippedRowNeedsBatchOrSerialGoodsAndTheAskAndItsTapCallsBack) {
    struct Case {
        const char* name;
        const char* goodsFlag;
        bool showShipped;
        bool row;
    };
    // The row needs both conditions: goods tracked by batch or serial number, and a caller that
    // asks for it. The last two cases each take one of them away.
    const Case kCases[] = {
        {"batch goods asked", R"("batch": true)", true, true},
        {"serial goods asked", R"("serialGoodStatus": true)", true, true},
        {"batch goods not asked", R"("batch": true)", false, false},
        {"plain goods asked", R"("batch": false)", true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        initErpJsonConvert();
        // Parsed here and not through saleGoodsLine, because the flag belongs inside goodsData and
        // that helper adds fields at the top level.
        const auto line = SaleGoodsInfoEntity::fromJson(
            parseJson(std::string(R"({"goodSpecificsInfoId": 7, "nums": 2, "goodsData": {"name": "Rice", )") +
                      c.goodsFlag + "}}"));
        // Declared before the card, whose callback holds a reference to it, so it outlives the
        // card.
        int taps = 0;
        const SaleGoodsItemView card(line, {.showShipped = c.showShipped, .onShippedTap = [&] { ++taps; }});
        ASSERT_EQ(card.shippedRow() != nullptr, c.row);
        // Without a row there is nothing to tap, and the pointer below would be null.
        if (!c.row) continue;
        EXPECT_EQ(card.shippedRow()->accessibleName(), QStringLiteral("Shipped Quantity: 2"));
        card.shippedRow()->tap();
        EXPECT_EQ(taps, 1);
    }
}

TEST_F(SaleGoodsCardTest, TheNoteRowShowsOnlyWithANote) {
    // The note comes from the line's "data" member. An empty string and a missing member both
    // count as no note.
    EXPECT_TRUE(SaleGoodsItemView(saleGoodsLine(R"("data": "Deliver before noon")"), {}).hasNote());
    EXPECT_TRUE(SaleGoodsItemView(saleGoodsLine(R"("data": "Deliver before noon")"), {})
                    .texts()
                    .contains(QStringLiteral("Deliver before noon")));
    EXPECT_FALSE(SaleGoodsItemView(saleGoodsLine(R"("data": "")"), {}).hasNote());
    EXPECT_FALSE(SaleGoodsItemView(saleGoodsLine(""), {}).hasNote());
}

TEST_F(SaleGoodsCardTest, TheInvoiceCardTakesItsUnitFromTheGoodsUnitsAndHasNoShippedRow) {
    initErpJsonConvert();
    // The unit id 4 matches the second entry of multiUnitData, so "Carton" proves a lookup by id
    // and not simply the first unit. No warehouse is given, which leaves the label with nothing
    // after it.
    const auto line =
        OrderGoodsInfoEntity::fromJson(parseJson(R"({"goodSpecificsInfoId": 7, "multiUnitInfoId": 4,
        "nums": 2, "price": 12.5, "discount": 10, "str": {"spec": "2kg"}, "data": "Fragile",
        "goodsData": {"name": "Sugar", "batch": true,
                      "multiUnitData": [{"goodUnitId": 3, "name": "Bag"}, {"goodUnitId": 4, "name": "Carton"}]}})"));
    const SaleGoodsItemView card(line, {.showTax = false, .showShipped = true});
    const QStringList texts = card.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("x2 Carton")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2kg")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Warehouse: ")));
    // Two at 12.50 make 25.00, and ten per cent off gives 22.50.
    EXPECT_EQ(struck(card), QStringLiteral("25.00"));
    EXPECT_EQ(net(card), QStringLiteral("22.50"));
    EXPECT_TRUE(card.hasNote());
    // The goods are batch goods and showShipped is true, which would give a sale line its row. An
    // invoice line still has none.
    EXPECT_EQ(card.shippedRow(), nullptr);
}

// Attachments against a loopback server serving the pictures.
class SaleFileViewTest : public ErpSheetHostTest {
protected:
    void SetUp() override {
        ErpSheetHostTest::SetUp();
        // The host's navigator needs this route before a tapped document can open it, and topRoute
        // compares against its name.
        root->define(QStringLiteral("/webview"), QStringLiteral("WebViewRoute"));
        ASSERT_GT(server.start(), 0);
        // Real encoded images, because the tests wait until the thumbnails hold a decoded picture.
        server.setFile("shelf.png", {.content = picture("PNG")});
        server.setFile("front.jpg", {.content = picture("JPEG")});
        // The viewer address is read from the environment, so a value set on the machine would
        // change where documents open. It is kept aside and cleared for the test.
        savedViewer = qgetenv("PAVU_DOCUMENT_VIEWER_URL");
        qunsetenv("PAVU_DOCUMENT_VIEWER_URL");
    }
    void TearDown() override {
        // Deleted before the server stops, so no thumbnail is left loading from it. The pointer is
        // null if the window has already destroyed the view, and deleting null does nothing.
        delete view;
        qputenv("PAVU_DOCUMENT_VIEWER_URL", savedViewer);
        server.stop();
        ErpSheetHostTest::TearDown();
    }
    // Encodes a small blue square in memory, so the tests need no picture files on disk.
    static std::string picture(const char* format) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes.toStdString();
    }
    FileEntity file(const char* name, const std::string& url) const {
        FileEntity f;
        f.name = name;
        f.url = url;
        return f;
    }
    QString topRoute() const {
        // Empty when the stack has no top, so the wait conditions can call it at any moment.
        return root->top() ? core_module::routeNameText(root->top().get()) : QString();
    }

    devserver::DevServer server;
    // Once added to the window's layout, the view becomes the window's child and may be destroyed
    // with it. The guarded pointer notices that.
    QPointer<SaleFileView> view;
    QByteArray savedViewer;
};

TEST_F(SaleFileViewTest, ImagesBecomeThumbnailsThatOpenThePreviewAndAPdfOpensTheWebView) {
    // The server is given no such file. The test checks only that this address reaches the web
    // view, not what it would load.
    const std::string pdf = server.fileUrl("terms.pdf");
    view = new SaleFileView({file("shelf.png", server.fileUrl("shelf.png")),
                             file("front.jpg", server.fileUrl("front.jpg")), file("docs/terms.pdf", pdf)},
                            {.leadingGap = true});
    window.layout()->addWidget(view);
    // The files are split by type: two images become thumbnails and the remaining one a document
    // row.
    ASSERT_EQ(view->thumbnails().size(), 2u);
    ASSERT_EQ(view->documentRows().size(), 1u);
    // The row is named by the last part of the file's name, while the tooltip keeps it whole,
    // folder included.
    EXPECT_EQ(view->documentRows()[0]->accessibleName(), QStringLiteral("terms.pdf"));
    EXPECT_EQ(view->documentRows()[0]->toolTip(), QStringLiteral("docs/terms.pdf"));
    for (auto* thumb : view->thumbnails())
        ASSERT_TRUE(pavu_test::spinUntil([&] {
            auto* picture = thumb->findChild<core_module::PictureView*>();
            return picture && picture->hasPicture();
        }));

    view->thumbnails()[1]->tap();
    core_module::ImagePreviewView* preview = nullptr;
    ASSERT_TRUE(pavu_test::spinUntil(
        [&] { return (preview = window.findChild<core_module::ImagePreviewView*>()) != nullptr; }));
    // The index counts from one: tapping the thumbnail at position 1 opens picture 2. Only the
    // images become pages, so the PDF is not among the two.
    EXPECT_EQ(preview->currentIndex(), 2);
    EXPECT_EQ(preview->pageCount(), 2);
    navigator->pop();
    // The preview must be gone before the next tap, so that the route check sees the web view
    // alone. Deferred deletes are flushed because findChild would otherwise still find the closed
    // preview.
    ASSERT_TRUE(pavu_test::spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.findChild<core_module::ImagePreviewView*>() == nullptr;
    }));

    view->documentRows()[0]->tap();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == QStringLiteral("WebViewRoute"); }));
    // The PDF's address is passed on as it is, since no viewer is set.
    EXPECT_EQ(root->top()->page()->queryParams().value("originUrl").toString(), QString::fromStdString(pdf));
    navigator->pop();
}

TEST_F(SaleFileViewTest, AKnownTypeOtherThanPdfShowsATipAndAnUnknownOneOpensInTheViewer) {
    view = new SaleFileView({file("contract.docx", "http://127.0.0.1:1/files/contract.docx"),
                             file("scan", "http://127.0.0.1:1/files/scan")},
                            {});
    window.layout()->addWidget(view);
    ASSERT_EQ(view->thumbnails().size(), 0u);
    ASSERT_EQ(view->documentRows().size(), 2u);

    view->documentRows()[0]->tap();
    ASSERT_TRUE(pavu_test::spinUntil([] { return core_module::detail::currentToast() != nullptr; }));
    auto* label = core_module::detail::currentToast()->findChild<QLabel*>();
    // The toast may be a widget that holds a label or be the label itself, so both shapes are
    // handled.
    const QString tip =
        label ? label->text() : qobject_cast<QLabel*>(core_module::detail::currentToast())->text();
    EXPECT_EQ(tip, QStringLiteral("This format is not currently supported"));
    // The tip appears in place of navigation, so the host's own route is still on top.
    EXPECT_EQ(topRoute(), QStringLiteral("HomeRoute"));

    // Set after the view was built, so the second tap works only if the address is read at tap
    // time.
    qputenv("PAVU_DOCUMENT_VIEWER_URL", "https://viewer.example/viewer");
    view->documentRows()[1]->tap();
    ASSERT_TRUE(pavu_test::spinUntil([&] { return topRoute() == QStringLiteral("WebViewRoute"); }));
    // This viewer address has no query of its own, so the parameters start with a question mark.
    // The file's address is percent-encoded to travel as a single value.
    EXPECT_EQ(
        root->top()->page()->queryParams().value("originUrl").toString(),
        QStringLiteral(
            "https://viewer.example/viewer?embedded=true&url=http%3A%2F%2F127.0.0.1%3A1%2Ffiles%2Fscan"));
    navigator->pop();
}

TEST(SaleFileViewRules, TheTypeComesFromTheExtensionOfThePathAndTheViewerFromTheSetting) {
    // The extension is compared without regard to case, and the query is ignored: "a.jpeg?x=1.pdf"
    // is still an image.
    for (const char* image : {"https://f.example/a/b.PNG", "https://f.example/a.jpeg?x=1.pdf", "c.webp"})
        EXPECT_TRUE(SaleFileView::isImage(QString::fromLatin1(image))) << image;
    for (const char* other : {"https://f.example/a.pdf", "https://f.example/a", "https://f.example/png", ""})
        EXPECT_FALSE(SaleFileView::isImage(QString::fromLatin1(other))) << other;

    const QByteArray saved = qgetenv("PAVU_DOCUMENT_VIEWER_URL");
    qunsetenv("PAVU_DOCUMENT_VIEWER_URL");
    // With no viewer set, the address comes back untouched, even with its space unencoded.
    EXPECT_EQ(SaleFileView::documentViewerUrl(QStringLiteral("https://f.example/a b.pdf?x=1&y=2")),
              QStringLiteral("https://f.example/a b.pdf?x=1&y=2"));
    qputenv("PAVU_DOCUMENT_VIEWER_URL", "https://viewer.example/view?lang=en");
    // This viewer already has a query, so the parameters are joined with an ampersand. The file's
    // own ampersand becomes %26, otherwise y=2 would be read as a parameter of the viewer. The
    // space becomes %20, not a plus.
    EXPECT_EQ(SaleFileView::documentViewerUrl(QStringLiteral("https://f.example/a b.pdf?x=1&y=2")),
              QStringLiteral("https://viewer.example/view?lang=en&embedded=true&url="
                             "https%3A%2F%2Ff.example%2Fa%20b.pdf%3Fx%3D1%26y%3D2"));
    qputenv("PAVU_DOCUMENT_VIEWER_URL", saved);
}

TEST(DeliveryViewCard, AnEmptyAddressShowsNothingAndThePhoneRowCallsBackWithItsText) {
    SaleShippingAddressEntity empty;
    // An address with no fields set creates no child widgets at all, so it takes up no room and
    // the phone row is null.
    const DeliveryView nothing(empty, [](QString) {});
    EXPECT_TRUE(nothing.isEmpty());
    EXPECT_TRUE(nothing.texts().isEmpty());
    EXPECT_EQ(nothing.phoneRow(), nullptr);
    EXPECT_TRUE(nothing.findChildren<QWidget*>().isEmpty());

    SaleShippingAddressEntity phoneOnly;
    phoneOnly.contactPhone = "+254 700 000 111";
    phoneOnly.detailAddress = "Moi Avenue 4";
    phoneOnly.cityName = "Nairobi";
    QStringList called;
    const DeliveryView card(phoneOnly, [&](QString phone) { called << phone; });
    EXPECT_FALSE(card.isEmpty());
    // Missing parts are skipped without leaving a gap: there is no line for the absent name, and
    // the street and city are joined by a comma with nothing around them.
    EXPECT_EQ(card.texts(), (QStringList{"+254 700 000 111", "Moi Avenue 4, Nairobi"}));
    ASSERT_NE(card.phoneRow(), nullptr);
    card.phoneRow()->tap();
    // The callback gets the phone exactly as stored, spaces and plus sign included.
    EXPECT_EQ(called, QStringList{"+254 700 000 111"});

    SaleShippingAddressEntity named = phoneOnly;
    named.contactName = "Achieng";
    // With a contact name, that name comes first, ahead of the phone. The callback is empty here
    // because nothing is tapped.
    EXPECT_EQ(DeliveryView(named, {}).texts().first(), QStringLiteral("Achieng"));
}

}  // namespace
}  // namespace erp_module::test
