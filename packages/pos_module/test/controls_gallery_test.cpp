/*
 * Builds one page with six controls in contrasting states, lets it draw its first frame and saves
 * the picture as a PNG. The controls are created in buildGallery, which hands back a page the
 * caller owns, while the controllers some of them use belong to a separate owner object. The test
 * then finds the two animated texts by object name, moves them to fixed times and takes the
 * picture. It asserts that an image was made and written, so how the controls look is for a person
 * to judge from the file.
 */
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "pos_module/src/ui/avatar.h"
#include "pos_module/src/ui/custom_expansion_tile.h"
#include "pos_module/src/ui/expansion_controller.h"
#include "pos_module/src/ui/flowing_border.h"
#include "pos_module/src/ui/no_input_text_field.h"
#include "pos_module/src/ui/shake_scale_text.h"

#include "core_module/src/design/app_theme.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/painter/painters.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <iostream>

using namespace pos_module;
using core_module::R;

namespace {

// Returned without a parent; adding it to the page's grid gives it one, and the page then deletes
// it.
core_module::TextView* caption(const QString& text) {
    return new core_module::TextView(text, R::style().titleSmall.withColor(R::color().text2));
}

// The minimum height of 60 gives the open body visible room beside the collapsed one. The header
// ignores the animation it is passed and makes a new label from the open flag alone.
QWidget* expansionTile(ExpansionController* controller, const QString& body) {
    auto* content = new QLabel(body);
    content->setMinimumHeight(60);
    return new CustomExpansionTile(
        {.headerBuilder = [](const QVariantAnimation&,
                             bool open) { return new QLabel(open ? "Collapse  \u25B2" : "Expand  \u25BC"); },
         .children = {content},
         .controller = controller});
}

// Nothing here is under a layout, so the sizes are set by hand and must agree: the border fills
// the 260 by 60 box, and the label runs from 16 to 256 inside it. The label is created after the
// border is put in the box, so it is stacked above it.
QWidget* framed(FlowingBorder* border, const QString& text) {
    auto* box = new QWidget;
    box->setFixedSize(260, 60);
    border->setParent(box);
    border->setGeometry(0, 0, 260, 60);
    auto* label = new QLabel(text, box);
    label->setGeometry(16, 0, 240, 60);
    return box;
}

QWidget* buildGallery(QObject* owner) {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(0xFFF2F4F7u));
    page->setPalette(palette);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(12);
    int row = 0;
    // A call takes two grid rows: the title across both columns, then the controls under it. The
    // first call uses rows 0 and 1 and leaves row at 2. A null right widget leaves the second
    // column empty.
    auto add = [&](const QString& title, QWidget* left, QWidget* right) {
        grid->addWidget(caption(title), row++, 0, 1, 2);
        grid->addWidget(left, row, 0);
        if (right) grid->addWidget(right, row, 1);
        ++row;
    };

    auto* open = new ExpansionController(owner);
    open->expand();
    add("CustomExpansionTile: collapsed / expanded",
        expansionTile(new ExpansionController(owner), "Number pad"), expansionTile(open, "Number pad"));

    auto* border = new FlowingBorder({.colors = core_module::FlowingBorderPainter::defaultColors()});
    auto* turned = new FlowingBorder({.colors = core_module::FlowingBorderPainter::defaultColors()});
    // The second border is moved to 700 ms so that the pair shows different angles, and both are
    // paused so the picture does not hang on elapsed time.
    turned->animation()->setCurrentTime(700);
    border->animation()->pause();
    turned->animation()->pause();
    add("FlowingBorder: two angles", framed(border, "Today's sales"), framed(turned, "Today's sales"));

    auto* empty = new core_module::PavuSearchBar({.hintText = "Goods name/Barcode",
                                                  .onChanged = [](const QString&) {},
                                                  .look = core_module::PavuSearchBar::Look::panel});
    auto* filled = new core_module::PavuSearchBar(
        {.hintText = "Order No./Note/Products",
         .onChanged = [](const QString&) {},
         .showScanButton = false,
         .hideSearchButton = true,
         .hideSortFilterButton = true,
         .controller = new core_module::TextEditingController("SO-20240501", owner),
         .look = core_module::PavuSearchBar::Look::panel});
    add("core_module::PavuSearchBar: all buttons, empty / filter only, with text", empty, filled);

    auto* start = new ShakeScaleText({.text = "$ 128.00", .style = R::style().headlineLarge.bold()});
    auto* peak = new ShakeScaleText({.text = "$ 128.00", .style = R::style().headlineLarge.bold()});
    start->setMinimumSize(260, 80);
    peak->setMinimumSize(260, 80);
    // The test looks the texts up by these names and uses the result without a null check, so the
    // names must change in both places.
    start->setObjectName("settled");
    peak->setObjectName("grown");
    add("ShakeScaleText: settled / grown", start, peak);

    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new NoInputTextField({.hint = "Select store"}));
    column->addWidget(new NoInputTextField({.text = "2024-05-01 ~ 2024-05-31", .showClear = true}));
    column->addWidget(
        new NoInputTextField({.text = "Main street", .leading = new QLabel("Store:"), .showClear = true}));
    add("NoInputTextField: hint / text with clear / leading", fields, nullptr);

    auto* avatars = new QWidget;
    auto* line = new QHBoxLayout(avatars);
    line->setContentsMargins(0, 0, 0, 0);
    for (const QString name : {"Mia", "Olu", ""}) line->addWidget(new Avatar({.name = name}));
    line->addStretch();
    add("Avatar: letter boxes (an empty name shows none)", avatars, nullptr);
    // After six calls row is 12, an empty row. Its stretch takes the spare height and keeps the
    // controls together at the top.
    grid->setRowStretch(row, 1);
    return page;
}

TEST(PosControlsGallery, RendersTheSixControlsIntoOnePng) {
    // The theme comes first because building the page already reads its styles and colours.
    core_module::applyAppTheme(core_module::buildAppTheme(std::nullopt));
    // Declared before the page so that it is destroyed after it: the controls go before the
    // controllers they were given.
    QObject owner;
    std::unique_ptr<QWidget> page(buildGallery(&owner));
    page->resize(1100, 820);
    page->show();
    QCoreApplication::processEvents();
    // the texts start right after their first frame: set each at its moment
    page->findChild<ShakeScaleText*>("settled")->animation()->setCurrentTime(1000);
    page->findChild<ShakeScaleText*>("grown")->animation()->setCurrentTime(600);
    const QImage image = page->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The name is fixed, so a new run replaces the picture of the last one.
    const auto out = pavu_test::binaryDir() / "pos_controls_gallery.png";
    ASSERT_TRUE(image.save(QString::fromStdString(out.string())));
    std::cout << "gallery: " << out.string() << std::endl;
}

}  // namespace
