/*
 * Exercises small point-of-sale widgets: which picture source an avatar accepts, how a partly
 * repainted box looks, which keystrokes an amount field lets through, and which callbacks a chip's
 * taps reach. Avatar cases rest on real files made beforehand, box cases compare two renderings of
 * one widget, and field and chip cases go through key events and tap() calls. Table cases put
 * their name into the trace, so a failure tells which row it belongs to. The tests share no
 * fixture, so each builds what it needs.
 */
#include "pos_module/src/ui/cell/close_item_cell.h"
#include "pos_module/src/ui/cell/member_avatar.h"
#include "pos_module/src/ui/cell/title_text_field.h"
#include "pos_module/src/ui/cell/title_value_cell.h"
#include "pos_module/src/ui/painted_box.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "data_module/src/entity/member_entity.h"
#include "pos_module/test/pos_test_support.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

// A nullopt head and an empty one give different members, so both ways of having no picture can be
// tried.
data_module::MemberEntity avatarMember(std::optional<std::string> head) {
    data_module::MemberEntity member;
    member.name = "Wanjiru";
    member.head = std::move(head);
    return member;
}

// Returns false when the file could not be written. Callers assert on it, since a missing file
// would also end in the placeholder and hide why a path was refused.
bool writeAvatarPicture(const QString& path) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(path, "PNG");
}

TEST(MemberAvatarTest, ShowsNetworkPicturesAndOnlyFilesInsideTheDataFolder) {
    // QTemporaryDir creates just its own folder, not the parents, so the data folder has to exist
    // first.
    QDir().mkpath(MemberAvatar::applicationDataFolder());
    QTemporaryDir inside(QDir(MemberAvatar::applicationDataFolder()).filePath("avatar-test-XXXXXX"));
    // Without a template the folder is made under the system's temporary path, away from the data
    // folder.
    QTemporaryDir outside;
    ASSERT_TRUE(inside.isValid());
    ASSERT_TRUE(outside.isValid());
    const QString kept = inside.filePath("head.png");
    const QString foreign = outside.filePath("secret.png");
    ASSERT_TRUE(writeAvatarPicture(kept));
    ASSERT_TRUE(writeAvatarPicture(foreign));
    const QString link = inside.filePath("link.png");
    // The link lies inside the data folder while its target does not, so a check of the link's own
    // path alone would accept it.
    ASSERT_TRUE(QFile::link(foreign, link));
    // climbs out of the data folder with ".."
    const QString climbing = inside.filePath(QDir(inside.path()).relativeFilePath(foreign));

    using Kind = MemberAvatar::Kind;
    struct Case {
        const char* name;
        std::optional<data_module::MemberEntity> member;
        Kind kind;
        QString source;
    };
    // The accepted local file is compared by its canonical path, because the data folder may
    // itself be reached through links. Placeholder cases expect an empty source, so a refused path
    // is not reported either.
    const Case cases[] = {
        {"https head", avatarMember("https://img.example/m/1.png"), Kind::network,
         "https://img.example/m/1.png"},
        {"http head", avatarMember("http://img.example/m/2.png"), Kind::network,
         "http://img.example/m/2.png"},
        {"a picture kept by the application", avatarMember(kept.toStdString()), Kind::localFile,
         QFileInfo(kept).canonicalFilePath()},
        {"a path elsewhere", avatarMember(foreign.toStdString()), Kind::placeholder, QString()},
        {"a link out of the data folder", avatarMember(link.toStdString()), Kind::placeholder, QString()},
        {"dot-dot out of the data folder", avatarMember(climbing.toStdString()), Kind::placeholder,
         QString()},
        {"a kept picture that is gone", avatarMember(inside.filePath("gone.png").toStdString()),
         Kind::placeholder, QString()},
        {"a system file", avatarMember("/etc/passwd"), Kind::placeholder, QString()},
        {"no head", avatarMember(std::nullopt), Kind::placeholder, QString()},
        {"empty head", avatarMember(""), Kind::placeholder, QString()},
        {"no member", std::nullopt, Kind::placeholder, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemberAvatar avatar(c.member, 48);
        EXPECT_EQ(avatar.kind(), c.kind);
        EXPECT_EQ(avatar.source(), c.source);
        EXPECT_EQ(avatar.size(), QSize(48, 48));
        ASSERT_TRUE(avatar.picture());
    }
    EXPECT_EQ(MemberAvatar::kPlaceholder, "images/photo.png");
}

// The box as its widget draws it into a ground of its own, only `area` repainted.
QImage paintedBoxPixels(PaintedBox& box, const QRegion& area) {
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    // The opaque ground gives both renderings the same start, and a translucent fill blended twice
    // over it comes out in a different colour than one blended once.
    image.fill(Qt::darkCyan);
    // the area keeps its place: render() puts the area's corner at the offset
    box.render(&image, area.boundingRect().topLeft(), area, QWidget::DrawWindowBackground);
    return image;
}

// The full rendering is the reference. Pixels outside the repainted area still show the ground, so
// they are left out of the comparison.
TEST(PaintedBoxTest, APartRepaintedShowsThePixelsOfTheWholeBox) {
    struct Case {
        const char* what;
        std::optional<QColor> border;
        QRegion area;
    };
    // The last column is x = 199 and the last row y = 119. The row case, starting at x = 1 with
    // width 198, ends at x = 198 and so stays off both edge columns.
    const QRect size(0, 0, 200, 120);
    const Case cases[] = {
        {"a row across the middle", Qt::red, QRect(1, 30, 198, 40)},
        {"a column down the middle", Qt::red, QRect(60, 1, 50, 118)},
        {"two rows, off the corners", std::nullopt, QRegion(10, 20, 100, 10) + QRegion(10, 60, 150, 20)},
        {"the outline's pixels", Qt::red, QRect(0, 30, 200, 40)},
        {"a rounded corner", Qt::red, QRect(0, 0, 12, 12)},
        {"just inside a corner's curve", std::nullopt, QRect(1, 1, 9, 9)},
        {"the whole box", Qt::red, size},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // a see-through fill shows whether a pixel was blended once, as the whole box does
        PaintedBox box(QColor(20, 120, 200, 180), c.border, 8);
        box.resize(size.size());
        const QImage whole = paintedBoxPixels(box, size);
        const QImage part = paintedBoxPixels(box, c.area);
        // A region is walked rectangle by rectangle. For the two rows, y 20 to 29 and y 60 to 79
        // are compared and the gap between them is not. right() and bottom() are the last pixels
        // inside, hence the inclusive loops.
        for (const QRect& r : c.area)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
    }
}

TEST(TitleTextFieldTest, RefusesAFifthDecimalATenthIntegerDigitAndASign) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    // Declared before the field, which is handed its address, so that it is destroyed after the
    // field.
    core_module::TextEditingController controller(QStringLiteral("12"));
    TitleTextField field(
        {.title = QStringLiteral("Modified Unit Price"), .controller = &controller, .hintText = "9.99"});
    QLineEdit* edit = field.field();
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(edit->placeholderText(), "9.99");
    EXPECT_EQ(edit->accessibleName(), "Modified Unit Price");
    struct Case {
        const char* name;
        const char* start;
        const char* typed;
        const char* kept;
    };
    // Each case types one key behind the start text. 1.2345 already has four decimals and ignores
    // the 6; 123456789 already has nine integer digits and ignores the 0.
    const Case cases[] = {
        {"a fourth decimal", "1.234", "5", "1.2345"},
        {"a fifth decimal", "1.2345", "6", "1.2345"},
        {"a ninth integer digit", "12345678", "9", "123456789"},
        {"a tenth integer digit", "123456789", "0", "123456789"},
        {"a minus sign", "", "-", ""},
        {"a minus sign before digits", "5", "-", "5"},
        {"a letter", "5", "x", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Text set on the controller has to reach the line edit. The last check in the loop covers
        // the other direction, from typing back to the controller.
        controller.setText(QString::fromUtf8(c.start));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.start));
        edit->setFocus();
        // Moves the cursor to the end without selecting. A selection would be replaced by the
        // typed key, and the case would no longer test appending.
        edit->end(false);
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.kept));
        EXPECT_EQ(controller.text(), QString::fromUtf8(c.kept));
    }
}

TEST(TitleValueCellTest, ShowsTheCaptionAndTheValue) {
    TitleValueCell cell(QStringLiteral("Retail Price"), QStringLiteral("KSh 120.00"));
    EXPECT_EQ(cell.title(), "Retail Price");
    EXPECT_EQ(cell.value(), "KSh 120.00");
    cell.setValue(QStringLiteral("KSh 99.00"));
    EXPECT_EQ(cell.value(), "KSh 99.00");
}

TEST(CloseItemCellTest, SelectedChipsAreFilledAndTapsReachTheirCallbacks) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        // Counters start anew for each state. The callbacks hold references to them, so they are
        // declared before the cell and outlive it.
        int taps = 0;
        int closes = 0;
        CloseItemCell cell({.isSelected = selected,
                            .title = QStringLiteral("007"),
                            .onTap = [&] { ++taps; },
                            .onClose = [&] { ++closes; }});
        // Fill and text use the same two colours, swapped by selection; the unselected chip, white
        // inside, must have a border as well.
        EXPECT_EQ(cell.fillColor(), selected ? theme : QColor(Qt::white));
        EXPECT_EQ(cell.textColor(), selected ? QColor(Qt::white) : theme);
        EXPECT_EQ(cell.hasBorder(), !selected);
        EXPECT_EQ(cell.titleView()->text(), "007");
        EXPECT_EQ(cell.titleView()->style().color, cell.textColor());
        EXPECT_EQ(cell.titleTap()->accessibleName(), "007");
        EXPECT_FALSE(cell.closeTap()->accessibleName().isEmpty());
        EXPECT_TRUE(cell.titleTap()->tap());
        EXPECT_FALSE(cell.titleTap()->tap());  // within the tap guard
        // This tap counts although the title was tapped just before, so the guard works per tap
        // target and not for the whole chip.
        EXPECT_TRUE(cell.closeTap()->tap());
        EXPECT_EQ(taps, 1);
        EXPECT_EQ(closes, 1);
    }
}

}  // namespace
}  // namespace pos_module
