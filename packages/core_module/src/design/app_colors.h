/*
 * Holds the application's colours as plain data fields with the green palette as their defaults.
 * The schemes derive from AppColors through the abstract BaseThemeColor, and the orange and red
 * ones overwrite the scheme tokens in their constructors. Since the values sit in fields and not
 * behind virtual calls, code can read any scheme through an AppColors reference and get that
 * scheme's colours.
 */
#pragma once

#include <QColor>

namespace core_module {

// The colour with the given opacity: alpha = round(opacity x 255), halves away from zero.
QColor withOpacity(const QColor& color, double opacity);

// The palette: 87 colour tokens (values as 0xAARRGGBB). `R::color()` is always this green
// palette; colours that follow the user's scheme are read from the active BaseThemeColor.
// Family numbers are names, not a lightness scale.
class AppColors {
public:
    // Must be written out, because the declared copy constructor below suppresses the implicit
    // default constructor.
    AppColors() = default;
    // Declaring the copy operations leaves the class without move operations, so a move copies the
    // colours. Copying a scheme into a plain AppColors keeps its colour values but loses its type.
    AppColors(const AppColors&) = default;
    AppColors& operator=(const AppColors&) = default;
    // Virtual so that a scheme can be deleted through a pointer to AppColors.
    virtual ~AppColors() = default;

    // fromRgba() keeps the alpha byte, here 0. The QColor constructor that takes a QRgb would
    // ignore it and give opaque black.
    QColor transparent = QColor::fromRgba(0x00000000u);
    QColor green = QColor::fromRgba(0xFF008F1Au);
    QColor green1 = QColor::fromRgba(0xFFE5F4E8u);
    QColor green2 = QColor::fromRgba(0xFF32D583u);
    // Starts equal to green, but a scheme may replace it while green stays. Use green for what
    // must remain green under every scheme.
    QColor theme = QColor::fromRgba(0xFF008F1Au);
    QColor theme2 = QColor::fromRgba(0xFF006312u);
    QColor theme3 = QColor::fromRgba(0xFFD7F4DBu);
    QColor theme5 = QColor::fromRgba(0xFFD7FFDAu);
    QColor theme6 = QColor::fromRgba(0xFFE5EFE7u);
    QColor theme7 = QColor::fromRgba(0xFF80C78Cu);
    QColor theme8 = QColor::fromRgba(0xFFEDFFF0u);
    // The orange and red schemes leave this token and theme50 alone, so both keep their greenish
    // tint there.
    QColor theme9 = QColor::fromRgba(0xFFFBFFF8u);
    QColor theme50 = QColor::fromRgba(0xFFEEFFDDu);
    QColor text1 = QColor::fromRgba(0xFF101828u);
    QColor text2 = QColor::fromRgba(0xFF667085u);
    QColor text3 = QColor::fromRgba(0xFF98A2B3u);
    QColor text4 = QColor::fromRgba(0xFF3D3D3Du);
    QColor text6 = QColor::fromRgba(0xFF3F3F3Fu);
    QColor whiteText = QColor::fromRgba(0xFFFFFFFFu);
    QColor disableText = QColor::fromRgba(0xFF9E9E9Eu);
    QColor iconBlack = QColor::fromRgba(0xFF57575Bu);
    QColor iconGray = QColor::fromRgba(0xFFBFC4CDu);
    QColor moduleGray = QColor::fromRgba(0xFFD0D5DDu);
    QColor dividerGray = QColor::fromRgba(0xFFEBEEF5u);
    QColor formGray = QColor::fromRgba(0xFFF9FAFBu);
    QColor backgroundGray = QColor::fromRgba(0xFFF6F6F6u);
    QColor dialogButtonGray = QColor::fromRgba(0xFF818181u);
    QColor red = QColor::fromRgba(0xFFFF3B30u);
    QColor red1 = QColor::fromRgba(0xFFCE4C2Cu);
    QColor deleteRed = QColor::fromRgba(0xFFD12531u);
    QColor backgroundRed = QColor::fromRgba(0xFFFCDFD3u);
    QColor tipsBackgroundRed = QColor::fromRgba(0xFFFAE8E6u);
    QColor preSale500 = QColor::fromRgba(0xFFD32F2Fu);
    QColor preSale200 = QColor::fromRgba(0xFFFAC0ACu);
    // Alpha 0x99 is 153 of 255, or 60 percent, so what lies beneath shows through.
    QColor preSaleBackground = QColor::fromRgba(0x99FCE3D5u);
    QColor linkBlue = QColor::fromRgba(0xFF006DFFu);
    QColor buttonBlue = QColor::fromRgba(0xFF338AFFu);
    QColor formTipYellow = QColor::fromRgba(0xFFF59A23u);
    QColor backgroundWhite = QColor::fromRgba(0xFFFFFFFFu);
    QColor barrier = withOpacity(QColor::fromRgba(0xFF000000u), 0.3);
    // Has the same value as barrier but is computed separately, so changing one leaves the other
    // as it was.
    QColor dialogBarrierColor = withOpacity(QColor::fromRgba(0xFF000000u), 0.3);
    // Reads text1, which must stay declared above because fields initialise in declaration order.
    // The result is 0x40101828, fixed at construction: a later change to text1 does not reach it.
    QColor shadow = withOpacity(text1, 0.25);
    QColor tableHeader = QColor::fromRgba(0xFFEEEEEEu);
    QColor tableOddCell = QColor::fromRgba(0xFFFFFFFFu);
    QColor blue1 = QColor::fromRgba(0xFF409EFFu);
    QColor blue4 = QColor::fromRgba(0xFF3A8EE5u);
    QColor blue7 = QColor::fromRgba(0xFF9FCFFFu);
    QColor blue8 = QColor::fromRgba(0xFFECF5FFu);
    QColor blue9 = QColor::fromRgba(0xFF5269FFu);
    QColor blue10 = QColor::fromRgba(0xFFE5F0FFu);
    QColor blue11 = QColor::fromRgba(0xFFEBF9FFu);
    QColor blue12 = QColor::fromRgba(0xFFD1F3FFu);
    QColor chestnut10 = QColor::fromRgba(0xFFFFEFEBu);
    QColor chestnut30 = QColor::fromRgba(0xFFFE5E37u);
    QColor chestnut50 = QColor::fromRgba(0xFFFCF5F4u);
    QColor chestnut80 = QColor::fromRgba(0xFFA23C33u);
    // Equal to tipsBackgroundRed today, but each has its own literal, so a change to one must be
    // repeated in the other if they are to match.
    QColor chestnut100 = QColor::fromRgba(0xFFFAE8E6u);
    QColor chestnut400 = QColor::fromRgba(0xFFE35957u);
    QColor chestnut500 = QColor::fromRgba(0xFFFEF3F2u);
    QColor chestnut600 = QColor::fromRgba(0xFFD6675Du);
    QColor chestnut700 = QColor::fromRgba(0xFFFFDDD5u);
    QColor yellow50 = QColor::fromRgba(0xFFFFF1C2u);
    QColor yellow100 = QColor::fromRgba(0xFFFDB022u);
    QColor yellow200 = QColor::fromRgba(0xFFFFF6EDu);
    QColor yellow300 = QColor::fromRgba(0xFFFB6514u);
    QColor yellow500 = QColor::fromRgba(0xFFEF7A11u);
    // The same value as chestnut30, again as an independent literal.
    QColor yellow600 = QColor::fromRgba(0xFFFE5E37u);
    QColor yellow700 = QColor::fromRgba(0xFFFF8D28u);
    QColor yellow800 = QColor::fromRgba(0xFFE5A000u);
    QColor yellow400 = QColor::fromRgba(0xFFFE7E5Fu);
    // The RGB part of yellow700 with alpha 0x1A, which is 26 of 255 or about 10 percent. It is not
    // derived from yellow700 and must be changed along with it.
    QColor yellow700Alpha_10 = QColor::fromRgba(0x1AFF8D28u);
    QColor violet100 = QColor::fromRgba(0xFFFFE4FAu);
    QColor purple50 = QColor::fromRgba(0xFF5B3AC9u);
    // The RGB part of purple100 at alpha 0x80, 128 of 255 or about half, also written out
    // separately.
    QColor purple80 = QColor::fromRgba(0x807248FBu);
    QColor purple100 = QColor::fromRgba(0xFF7248FBu);
    QColor purple200 = QColor::fromRgba(0xFFB8A3FDu);
    // Much paler than purple50 despite the higher number, so pick a token by its value.
    QColor purple500 = QColor::fromRgba(0xFFF4F3FFu);
    QColor poppy50 = QColor::fromRgba(0xFFFEF8ECu);
    QColor poppy600 = QColor::fromRgba(0xFFD3580Cu);
    QColor poppy500 = QColor::fromRgba(0xFFD204A9u);
    QColor poppy60 = QColor::fromRgba(0xFFFFF2FCu);
    QColor grey10 = QColor::fromRgba(0xFFF8F8F8u);
    QColor grey100 = QColor::fromRgba(0xFFE7E7E7u);
    QColor grey150 = QColor::fromRgba(0xFFE3E3E3u);
    // Darker than grey100 and grey400 alike: 8A against E7 and EF in each channel.
    QColor grey200 = QColor::fromRgba(0xFF8A8A8Au);
    QColor grey400 = QColor::fromRgba(0xFFEFEFEFu);
    QColor black5 = QColor::fromRgba(0xFF4F4F4Fu);
};

// A selectable colour scheme: the palette with its seven scheme tokens (theme, theme2, theme3,
// theme5 .. theme8) replaced.
class BaseThemeColor : public AppColors {
public:
    // Pure virtual to make the class abstract; its body is in the source file.
    ~BaseThemeColor() override = 0;

protected:
    // Protected, so construction goes through a concrete scheme.
    BaseThemeColor() = default;
};

// Changes no token: its scheme colours are the defaults of AppColors, so editing those defaults
// edits this scheme too.
class GreenThemeColor final : public BaseThemeColor {
public:
    GreenThemeColor() = default;
};

// Here theme, theme2 and theme3 are all the same full orange, so a design that relies on contrast
// between them loses it under this scheme.
class OrangeThemeColor final : public BaseThemeColor {
public:
    OrangeThemeColor();
};

// Its theme and theme2 are equal, while theme3 is a pale red, unlike the orange scheme's
// full-strength theme3.
class RedThemeColor final : public BaseThemeColor {
public:
    RedThemeColor();
};

}  // namespace core_module
