#pragma once

#include "core_module/src/design/r.h"

#include <QColor>
#include <QMargins>
#include <QPalette>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace core_module {

enum class TargetPlatform { android, iOS, windows, macOS, linux };
// The platform this build runs on.
TargetPlatform currentPlatform();

enum class PageTransition { zoom, horizontalSlide, platformDefault };

struct OutlineBorder {
    qreal radius = 8;
    QColor color;
    qreal width = 1;
    bool operator==(const OutlineBorder&) const = default;
};

// The values of the application theme that reach the controls.
struct AppTheme {
    bool lightBrightness = true;
    bool useMaterial3 = true;
    bool compactDensity = true;
    QString fontFamily;
    QStringList fontFamilyFallback;

    QColor primaryColor;
    QColor progressIndicatorColor;
    QColor progressIndicatorTrack;
    QColor cursorColor;

    QColor scaffoldBackgroundColor;
    QColor canvasColor;
    QColor dialogBackgroundColor;
    QColor dividerColor;
    QColor splashColor;
    QColor highlightColor;

    struct Divider {
        QColor color;
        qreal thickness = 0.5;
        qreal space = 0;
        qreal indent = 0;
        qreal endIndent = 0;
    } divider;

    struct AppBar {
        QColor backgroundColor;
        qreal elevation = 0;
        qreal scrolledUnderElevation = 0;
        QColor shadowColor;
        QColor surfaceTintColor;
        QColor iconColor;
        TextStyle titleTextStyle;
        // status bar over the bar: transparent, dark icons
        QColor statusBarColor;
        bool statusBarDarkIcons = true;
    } appBar;

    QColor bottomAppBarColor;
    qreal bottomAppBarElevation = 0;
    QColor tabBarDividerColor;

    struct Dialog {
        QColor backgroundColor;
        qreal elevation = 0;
        QColor surfaceTintColor;
        QColor barrierColor;
        QMargins insetPadding;
    } dialog;

    struct BottomSheet {
        QColor backgroundColor;
        QColor surfaceTintColor;
        qreal elevation = 0;
        QColor modalBarrierColor;
    } bottomSheet;

    struct InputDecoration {
        TextStyle hintStyle;
        bool isDense = true;
        QMargins contentPadding{12, 14, 12, 14};
        bool filled = false;
        bool floatingLabelAuto = true;
        bool labelAlignStart = true;
        QSizeF prefixIconConstraints{34, 18};  // width, max height
        qreal suffixIconMinWidth = 22;
        qreal suffixIconMaxWidth = 38;
        qreal suffixIconMaxHeight = 18;
        OutlineBorder border;
        OutlineBorder enabledBorder;
        OutlineBorder focusedBorder;
    } inputDecoration;

    DimenTextStyle textTheme;
    DimenTextStyle primaryTextTheme;
    PageTransition pageTransition = PageTransition::platformDefault;

    // Every theme from buildAppTheme has one; null only for themes made otherwise.
    std::shared_ptr<const ColorThemeExtension> colorThemeExtension;

    // Qt carriers of the values above.
    QPalette palette() const;
    QString styleSheet() const;
};

// The application theme for the user's primary colour (none: the palette's green). The scheme
// is the first of R::baseThemeColors() whose theme colour equals the primary, else green.
AppTheme buildAppTheme(std::optional<QColor> primary, TargetPlatform platform = currentPlatform());

// Makes `theme` the theme of `root` and everything inside it (nullptr: the whole application).
// The page base class then refreshes the active scheme from it.
void applyAppTheme(const AppTheme& theme, QWidget* root = nullptr);

// The theme in force at `context`: the nearest applied one up the parents, else the
// application's; null when none was applied.
std::shared_ptr<const AppTheme> themeOf(const QWidget& context);

// Rebuilds R::dimen() from the context's window and makes the context theme's scheme active
// (a fresh green one when that theme has none).
void initDimen(const QWidget& context);

// The active scheme at `context`, or a fresh green one when its theme carries none.
std::shared_ptr<const BaseThemeColor> colorsOf(const QWidget& context);

}  // namespace core_module
