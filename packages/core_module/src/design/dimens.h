#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QtGlobal>

class QWidget;

namespace core_module {

// Lengths in logical pixels, named by value. There is no 26, 42 or 52 to 58.
struct DimenGap {
    qreal gap2 = 2;
    qreal gap4 = 4;
    qreal gap6 = 6;
    qreal gap8 = 8;
    qreal gap10 = 10;
    qreal gap12 = 12;
    qreal gap14 = 14;
    qreal gap16 = 16;
    qreal gap18 = 18;
    qreal gap20 = 20;
    qreal gap22 = 22;
    qreal gap24 = 24;
    qreal gap28 = 28;
    qreal gap30 = 30;
    qreal gap32 = 32;
    qreal gap34 = 34;
    qreal gap36 = 36;
    qreal gap38 = 38;
    qreal gap40 = 40;
    qreal gap44 = 44;
    qreal gap46 = 46;
    qreal gap48 = 48;
    qreal gap50 = 50;
    qreal gap60 = 60;
    qreal gap64 = 64;
    qreal gap70 = 70;
    qreal gap74 = 74;
    qreal gap90 = 90;
};

// Insets: h16v8, then horizontal-only ones (top and bottom 0).
struct DimenPadding {
    QMargins h16v8{16, 8, 16, 8};
    QMargins h4{4, 0, 4, 0};
    QMargins h8{8, 0, 8, 0};
    QMargins h10{10, 0, 10, 0};
    QMargins h12{12, 0, 12, 0};
    QMargins h14{14, 0, 14, 0};
    QMargins h16{16, 0, 16, 0};
    QMargins h24{24, 0, 24, 0};
};

// Corner radii, the same on all four corners. radius8 is the common one.
struct DimenRadius {
    qreal radius2 = 2;
    qreal radius4 = 4;
    qreal radius6 = 6;
    qreal radius8 = 8;
    qreal radius10 = 10;
    qreal radius12 = 12;
    qreal radius16 = 16;
    qreal radius20 = 20;
    qreal radius22 = 22;
    qreal radius30 = 30;
    qreal radius32 = 32;
    qreal radius34 = 34;
    qreal radius40 = 40;
    qreal radius50 = 50;
    qreal dialog = 8;  // the white dialog boxes
};

// A text style: size in logical pixels, weight 100..900, colour; the family is the theme's.
struct TextStyle {
    static constexpr const char* kFontFamily = "Inter";

    qreal fontSize = 14;
    int fontWeight = 400;
    QColor color = QColor::fromRgba(0xFF101828u);
    qreal letterSpacing = 0;

    TextStyle withColor(const QColor& c) const {
        auto s = *this;
        s.color = c;
        return s;
    }
    TextStyle withWeight(int w) const {
        auto s = *this;
        s.fontWeight = w;
        return s;
    }
    TextStyle bold() const { return withWeight(700); }
    TextStyle withSize(qreal size) const {
        auto s = *this;
        s.fontSize = size;
        return s;
    }

    QFont font() const;
    // Sets the widget's font and text colour to this style.
    void applyTo(QWidget& widget) const;

    bool operator==(const TextStyle&) const = default;
};

// The 15 text styles, all in text1 with letter spacing 0. labelSmall is 10, not 11.
struct DimenTextStyle {
    TextStyle displayLarge{57, 400};
    TextStyle displayMedium{45, 400};
    TextStyle displaySmall{36, 400};
    TextStyle headlineLarge{32, 400};
    TextStyle headlineMedium{28, 400};
    TextStyle headlineSmall{24, 400};
    TextStyle titleLarge{22, 400};
    TextStyle titleMedium{16, 500};
    TextStyle titleSmall{14, 500};
    TextStyle bodyLarge{16, 400};
    TextStyle bodyMedium{14, 400};
    TextStyle bodySmall{12, 400};
    TextStyle labelLarge{14, 500};
    TextStyle labelMedium{12, 500};
    TextStyle labelSmall{10, 500};

    bool operator==(const DimenTextStyle&) const = default;
};

// The screen-dependent sizes, rebuilt by initDimen.
struct Dimen {
    qreal screenWidth = 0;
    qreal screenHeight = 0;
    qreal topPadding = 0;
    qreal bottomPadding = 0;
    qreal toolbarHeight = 56;
};

}  // namespace core_module
