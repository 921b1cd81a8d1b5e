/*
 * Builds one tall page that shows the design system's colours, type styles, buttons, small
 * controls, bars, dialogs and painters, then saves it as a PNG. buildGallery assembles the page
 * from titled cards in a two-column grid, using the small helpers above it for swatches, painters
 * and text. The test picks the colour theme first, because the widgets take their colours from R
 * while they are built, then themes, shows, sizes and settles the page before grabbing it. The
 * assertions cover settling, saving and a minimum height, not how the controls look.
 */
#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/component/number_key_pad.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/loading/custom_loading.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/painter/painters.h"
#include "core_module/src/ui/widget/labels.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "core_module/src/ui/widget/state_views.h"
#include "tests/support/layout_wait.h"
#include "tests/support/test_paths.h"
#include "zu_devora_zar/src/async_button.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <iostream>

using namespace core_module;

namespace {

TextView* heading(const QString& text) {
    return new TextView(text, R::style().titleMedium.withColor(R::color().text2).bold());
}

// A white card holding one group of controls.
class Card : public QWidget {
public:
    // The body layout must not yet belong to another widget or layout. addLayout makes it a child
    // of the column, and the widgets inside it become children of this card, so deleting the card
    // frees them all.
    Card(const QString& title, QLayout* body) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(20, 16, 20, 20);
        column->setSpacing(14);
        column->addWidget(heading(title));
        column->addLayout(body);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(R::color().shadow.lighter(100));
        p.setBrush(withOpacity(R::color().text1, 0.04));
        // The shadow goes first, moved 2 down, and the white card is painted over it but ends 1
        // short of the bottom edge. What stays visible is a thin strip of shadow along the bottom;
        // painting in the other order would tint the whole card.
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, 2), 12, 12);
        p.setBrush(R::color().backgroundWhite);
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -1), 12, 12);
    }
};

// A rounded colour chip with its token name.
class Chip : public QWidget {
public:
    // The size is fixed because a widget that only paints itself has no size hint, and a layout
    // could shrink it to nothing.
    explicit Chip(QColor color) : color_(color) { setFixedSize(64, 40); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(R::color().dividerGray, 1));
        p.setBrush(color_);
        // The half-pixel inset keeps the 1-wide outline inside the widget. On the 64 wide chip the
        // left edge runs at x = 0.5, so the stroke covers 0 to 1; without the inset, half of it
        // would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }

private:
    QColor color_;
};

// The returned widget has no parent yet. It must be added to a layout that ends up on the page,
// which then owns it.
QWidget* swatch(const QString& name, const QColor& color) {
    auto* w = new QWidget;
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new Chip(color));
    column->addWidget(new TextView(name, R::style().labelSmall.withColor(R::color().text2)));
    return w;
}

QWidget* painted(std::shared_ptr<CustomPainter> painter, QSize size) {
    auto* w = new CustomPaint(std::move(painter));
    w->setFixedSize(size);
    return w;
}

QWidget* labelled(const QString& text, const TextStyle& style) {
    return new TextView(text, style);
}

// Returns a page without a parent, so the caller owns it and the whole tree below it. The colour
// theme must be set before the call: styles, palettes and painters receive copies of the current
// colours here, and a later theme change would not reach those copies.
QWidget* buildGallery() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout;
    grid->setContentsMargins(32, 24, 32, 32);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(24);
    const auto& c = R::color();
    const auto& s = R::style();

    // palette and type
    auto* colors = new QGridLayout;
    const std::pair<const char*, QColor> tokens[] = {
        {"theme", c.theme},
        {"theme8", c.theme8},
        {"text1", c.text1},
        {"text2", c.text2},
        {"text3", c.text3},
        {"moduleGray", c.moduleGray},
        {"dividerGray", c.dividerGray},
        {"backgroundGray", c.backgroundGray},
        {"linkBlue", c.linkBlue},
        {"red", c.red},
        {"yellow100", c.yellow100},
        {"purple100", c.purple100},
    };
    int i = 0;
    // Fills six columns row by row: the token at i = 7 lands in row 1, column 1. The increment
    // follows the comma operator, so both cell indexes are worked out from the old value.
    for (const auto& [name, color] : tokens) colors->addWidget(swatch(name, color), i / 6, i % 6), ++i;
    // The twelve tokens above take up rows 0 and 1 exactly, which leaves row 2 for the schemes. A
    // thirteenth token would land in cell (2, 0), on top of the first scheme. baseThemeColors()
    // must hold at least three entries, in the order of these names.
    for (std::size_t k = 0; k < 3; ++k)
        colors->addWidget(swatch(k == 0   ? "green"
                                 : k == 1 ? "orange"
                                          : "red",
                                 R::baseThemeColors()[k]->theme),
                          2, int(k));
    grid->addWidget(new Card("Colours and schemes", colors), 0, 0);

    auto* type = new QVBoxLayout;
    type->setSpacing(4);
    type->addWidget(labelled("Headline small 24", s.headlineSmall));
    type->addWidget(labelled("Title large 22", s.titleLarge));
    type->addWidget(labelled("Title medium 16 / 500", s.titleMedium));
    type->addWidget(labelled("Body large 16", s.bodyLarge));
    type->addWidget(labelled("Body medium 14: the most used style", s.bodyMedium));
    type->addWidget(labelled("Body small 12", s.bodySmall.withColor(c.text2)));
    type->addWidget(labelled("Label small 10", s.labelSmall.withColor(c.text3)));
    grid->addWidget(new Card("Type scale (Inter)", type), 0, 1);

    // buttons
    auto* buttons = new QGridLayout;
    buttons->setSpacing(12);
    const QMargins pad(20, 0, 20, 0);
    buttons->addWidget(new TWElevatedButton(labelled("Checkout", s.bodyMedium.withColor(Qt::white).bold()),
                                            {.padding = pad, .height = 44}),
                       0, 0);
    buttons->addWidget(new TWOutlineButton(labelled("Cancel", s.bodyMedium), {.padding = pad, .height = 44}),
                       0, 1);
    buttons->addWidget(new TWElevatedButton(labelled("Paying", s.bodyMedium.withColor(Qt::white)),
                                            {.padding = pad, .height = 44, .loading = true}),
                       0, 2);
    buttons->addWidget(PrimaryButton::full("Primary full", {}), 1, 0);
    buttons->addWidget(PrimaryButton::outline("Primary outline", {}), 1, 1);
    buttons->addWidget(new TWElevatedButton(labelled("Disabled", s.bodyMedium.withColor(Qt::white)),
                                            {.padding = pad, .height = 44, .color = c.moduleGray}),
                       1, 2);
    // The co_return is what makes this lambda a coroutine; with an empty body it would have to
    // return a Task itself. It captures nothing, so the running coroutine depends on no state kept
    // in the lambda object.
    auto* async = new zu_devora_zar::AsyncButton([]() -> QCoro::Task<> { co_return; }, "Async action");
    buttons->addWidget(async, 2, 0, 1, 2);
    auto* closeRow = new QHBoxLayout;
    auto* closeBox = new QWidget;
    // A plain child widget does not paint its palette's Window colour by default, so without this
    // flag the grey set below would not show. The palette is copied, changed and set back because
    // palette() gives read-only access.
    closeBox->setAutoFillBackground(true);
    QPalette pg = closeBox->palette();
    pg.setColor(QPalette::Window, c.backgroundGray);
    closeBox->setPalette(pg);
    auto* cb = new QHBoxLayout(closeBox);
    cb->addWidget(new AppCloseButton([] {}));
    cb->addWidget(new PavuActionIcon("images/refresh.svg", {.color = c.theme}));
    cb->addWidget(new CustomNavButton);
    closeRow->addWidget(closeBox);
    buttons->addLayout(closeRow, 2, 2);
    grid->addWidget(new Card("Buttons", buttons), 1, 0);

    // small controls
    auto* small = new QGridLayout;
    small->setHorizontalSpacing(18);
    small->setVerticalSpacing(12);
    small->addWidget(new PavuCheckbox(true, [](bool) {}), 0, 0);
    small->addWidget(new PavuCheckbox(false, [](bool) {}), 0, 1);
    small->addWidget(new PavuSwitch(true, [](bool) {}), 0, 2);
    small->addWidget(new PavuSwitch(false, [](bool) {}), 0, 3);
    small->addWidget(new LoadingIndicator(), 0, 4);
    small->addWidget(new CustomLoading(30, 1000, 4), 0, 5);
    // The spans follow the six controls in row 0: two widgets of three columns each fill row 1.
    // Without spans, these wide labels would stretch the columns that hold the checkboxes.
    small->addWidget(new IconsLabel("images/refresh.svg", "Sync now", {}), 1, 0, 1, 3);
    small->addWidget(new PrimaryTitleText("Customer name", true), 1, 3, 1, 3);
    small->addWidget(new TextWithTrailingImage("Harbour road store, second floor",
                                               new AssetImage("images/back.svg", {14, 14}), 200),
                     2, 0, 1, 4);
    grid->addWidget(new Card("Small controls", small), 1, 1);

    // app bars
    auto* bars = new QVBoxLayout;
    bars->setSpacing(10);
    QLinearGradient titleGradient(0, 0, 1, 0);
    // fromRgba reads the value as alpha, red, green, blue, so the leading FF makes both stops
    // opaque. The line runs from x = 0 to x = 1 at constant y, so the blend goes from left to
    // right.
    titleGradient.setColorAt(0, QColor::fromRgba(0xFF7248FB));
    titleGradient.setColorAt(1, QColor::fromRgba(0xFF006DFF));
    bars->addWidget(
        new PavuAppBar({.title = QString("Sales orders"),
                        .leading = new CustomNavButton,
                        .actions = QList<QWidget*>{new PavuActionIcon("images/refresh.svg", {.padding = 12})},
                        .backgroundColor = Qt::white}));
    bars->addWidget(new PavuAppBar({.title = QString("Order assistant"),
                                    .leading = new CustomNavButton,
                                    .titleGradient = titleGradient,
                                    .backgroundColor = Qt::white}));
    bars->addWidget(new PavuPosAppbar({.title = QString("Cashier  ·  Store 01")}));
    grid->addWidget(new Card("App bars", bars), 2, 0);

    // dialog pieces
    auto* dialogs = new QVBoxLayout;
    auto* header = new CommonDialogHeader("Choose a store", {.onClose = [] {}});
    // The same width as the key pad below, so the two line up as one dialog would.
    header->setFixedWidth(480);
    dialogs->addWidget(header);
    auto* keyPad = new NumberKeyPad({.onInput = [](const QString&) {},
                                     .onDelete = [] {},
                                     .showQuickAmounts = true,
                                     .showActions = true,
                                     .confirmEnabled = true,
                                     .padding = QMargins(16, 16, 16, 16)});
    keyPad->setFixedWidth(480);
    dialogs->addWidget(keyPad);
    // Spans rows 2 and 3, so this tall card stands beside both the app bars and the empty state
    // card. Anything else placed at row 3, column 1 would overlap it.
    grid->addWidget(new Card("Dialog header and key pad", dialogs), 2, 1, 2, 1);

    // states and painters
    auto* states = new QHBoxLayout;
    auto* empty = new ListEmptyView({.buttonText = QString("Add goods"), .onButtonTap = [] {}, .gap = 16});
    states->addWidget(empty);
    auto* paintRow = new QGridLayout;
    paintRow->setSpacing(12);
    // Each painter is given an explicit size through painted(), which decides the area it has to
    // draw in.
    paintRow->addWidget(painted(std::make_shared<DashedBorderPainter>(c.purple200, 2, 4, 4, 8), {120, 56}), 0,
                        0);
    paintRow->addWidget(
        painted(std::make_shared<CouponTicketPainter>(QColor::fromRgba(0xFFE5F4E8), c.green, Qt::white, 3, 8),
                {160, 56}),
        0, 1);
    paintRow->addWidget(painted(std::make_shared<FlowingBorderPainter>(0.8), {120, 56}), 1, 0);
    paintRow->addWidget(painted(std::make_shared<DashedCirclePainter>(26, 3, c.linkBlue, 5, 3), {60, 60}), 1,
                        1);
    paintRow->addWidget(painted(std::make_shared<PromotionSelectedCornerPainter>(c.theme), {36, 36}), 2, 0);
    paintRow->addWidget(painted(std::make_shared<StepTrackPainter>(3, c.green), {300, 24}), 2, 1);
    states->addLayout(paintRow);
    grid->addWidget(new Card("Empty state and painters", states), 3, 0);

    // a confirm dialog and a sheet, as they look when open
    auto* overlays = new QHBoxLayout;
    overlays->setSpacing(24);
    auto* dialogSurface = PavuConfirmDialog{.title = QString("Delete order"),
                                            .content = "Delete this suspended order? It cannot be restored."}
                              .build();
    // 1380 is the page width of 1444 less the grid's margins of 32 on each side. If the page width
    // or those margins change, this width and the sheet's below must follow.
    dialogSurface->setFixedSize(1380, 300);
    overlays->addWidget(dialogSurface);
    grid->addLayout(overlays, 4, 0, 1, 2);

    auto* sheetHost = new QWidget;
    sheetHost->setFixedSize(1380, 600);
    sheetHost->setAutoFillBackground(true);
    QPalette sp = sheetHost->palette();
    sp.setColor(QPalette::Window, c.barrier);
    sheetHost->setPalette(sp);
    auto* sheetBody = new QVBoxLayout;
    sheetBody->addWidget(new ErrorRetryWidget([] {}));
    auto* errorHost = new QWidget;
    errorHost->setLayout(sheetBody);
    auto* footerRow = new QWidget;
    auto* fr = new QHBoxLayout(footerRow);
    fr->setContentsMargins(16, 14, 16, 14);
    fr->setSpacing(8);
    fr->addWidget(new TWOutlineButton(labelled("Cancel", s.bodyLarge.bold()), {.height = 45}));
    fr->addWidget(
        new TWElevatedButton(labelled("Confirm", s.bodyLarge.bold().withColor(Qt::white)), {.height = 45}));
    auto* sheet = new BottomSheetBox(errorHost, "Sync failed", footerRow, sheetHost);
    // The host has no layout, so nothing else would size the sheet. These numbers must match the
    // host's fixed size for the sheet to cover it.
    sheet->setGeometry(0, 0, 1380, 600);
    grid->addWidget(sheetHost, 5, 0, 1, 2);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        new PavuAppBar({.title = QString("PavuPOS design"), .backgroundColor = Qt::transparent}));
    column->addLayout(grid);
    // Takes up the spare height when the page is taller than its content, so the cards are not
    // stretched to fill it.
    column->addStretch(1);
    // Constructing the layout with the page installs it there. The test depends on this, since it
    // asks page->layout() for the height.
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PageBgView(body));
    return page;
}

TEST(DesignGallery, RendersEveryControlIntoOnePng) {
    // This setting is shared by everything that reads R, so it has to come before buildGallery.
    // Entry 0 is the scheme that the gallery labels "green".
    R::setColorThemeExtension({R::baseThemeColors()[0]});
    std::unique_ptr<QWidget> page(buildGallery());
    // the page's own theme: an application-wide one would outlive this test in the process
    applyAppTheme(buildAppTheme(std::nullopt), page.get());
    page->show();
    // Asks the layout how tall the page must be at this width. totalHeightForWidth gives -1 when
    // the layout's height does not depend on its width, and the lower bound of 1600 covers that as
    // well as short content: -1 becomes 1600, while 2100 stays 2100. Both uses of 1444 must agree,
    // or the height would belong to another width.
    page->resize(1444, std::max(1600, page->layout()->totalHeightForWidth(1444)));
    initDimen(*page);
    // A fatal check, so a page still being laid out is never grabbed and no misleading picture is
    // written.
    ASSERT_TRUE(pavu_test::settleLayout(*page));
    const QImage image = page->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const auto out = pavu_test::binaryDir() / "design_gallery.png";
    // The image format is taken from the .png suffix. save returns false when the file cannot be
    // written, for instance when the directory does not exist.
    ASSERT_TRUE(image.save(QString::fromStdString(out.string())));
    // The page was sized to at least 1600, so a picture of 1200 or less means that the size did
    // not hold.
    EXPECT_GT(image.height(), 1200);
    std::cout << "gallery: " << out.string() << std::endl;
}

}  // namespace
