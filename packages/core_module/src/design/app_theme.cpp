#include "core_module/src/design/app_theme.h"

#include "core_module/src/base/base_page_state.h"

#include <QApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace core_module {

namespace {

// Themes applied to widgets (key nullptr: the application's).
QHash<const QObject*, std::shared_ptr<const AppTheme>>& appliedThemes() {
    static QHash<const QObject*, std::shared_ptr<const AppTheme>> themes;
    return themes;
}

std::shared_ptr<const BaseThemeColor> schemeFor(const QColor& primary) {
    const auto& schemes = R::baseThemeColors();
    const auto it = std::find_if(schemes.begin(), schemes.end(),
                                 [&](const auto& scheme) { return scheme->theme.rgba() == primary.rgba(); });
    return it != schemes.end() ? *it : schemes.front();
}

QString rgba(const QColor& c) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString borderCss(const OutlineBorder& b) {
    return QStringLiteral("border: %1px solid %2; border-radius: %3px;")
        .arg(b.width)
        .arg(rgba(b.color))
        .arg(b.radius);
}

}  // namespace

TargetPlatform currentPlatform() {
#if defined(Q_OS_ANDROID)
    return TargetPlatform::android;
#elif defined(Q_OS_IOS)
    return TargetPlatform::iOS;
#elif defined(Q_OS_WIN)
    return TargetPlatform::windows;
#elif defined(Q_OS_MACOS)
    return TargetPlatform::macOS;
#else
    return TargetPlatform::linux;
#endif
}

AppTheme buildAppTheme(std::optional<QColor> primary, TargetPlatform platform) {
    const AppColors& c = R::color();
    const QColor p = primary.value_or(c.theme);
    const DimenTextStyle& styles = R::style();

    AppTheme t;
    t.fontFamily = QString::fromLatin1(TextStyle::kFontFamily);
    t.fontFamilyFallback = {t.fontFamily};

    t.primaryColor = p;
    t.progressIndicatorColor = p;
    t.progressIndicatorTrack = c.transparent;
    t.cursorColor = p;

    t.scaffoldBackgroundColor = c.backgroundGray;
    t.canvasColor = c.backgroundWhite;
    t.dialogBackgroundColor = c.backgroundWhite;
    t.dividerColor = c.dividerGray;
    t.splashColor = c.transparent;
    t.highlightColor = c.transparent;

    t.divider.color = c.dividerGray;

    t.appBar.backgroundColor = c.backgroundWhite;
    t.appBar.shadowColor = c.transparent;
    t.appBar.surfaceTintColor = c.backgroundWhite;
    t.appBar.iconColor = QColor(Qt::black);
    t.appBar.titleTextStyle = styles.bodyMedium.withColor(c.text2).withWeight(700);
    t.appBar.statusBarColor = c.transparent;

    t.bottomAppBarColor = c.backgroundWhite;
    t.tabBarDividerColor = c.transparent;

    t.dialog.backgroundColor = c.backgroundWhite;
    t.dialog.surfaceTintColor = c.transparent;
    t.dialog.barrierColor = c.barrier;
    const int inset = (platform == TargetPlatform::iOS || platform == TargetPlatform::android) ? 16 : 24;
    t.dialog.insetPadding = QMargins(inset, 0, inset, 0);

    t.bottomSheet.backgroundColor = c.backgroundWhite;
    t.bottomSheet.surfaceTintColor = c.transparent;
    t.bottomSheet.modalBarrierColor = c.barrier;

    t.inputDecoration.hintStyle = styles.bodyMedium.withColor(c.text3);
    t.inputDecoration.border = OutlineBorder{R::radius().radius8, c.moduleGray, 1};
    t.inputDecoration.enabledBorder = t.inputDecoration.border;
    t.inputDecoration.focusedBorder = OutlineBorder{R::radius().radius8, QColor(Qt::black), 1};

    t.textTheme = styles;
    t.primaryTextTheme = styles;

    switch (platform) {
        case TargetPlatform::android:
            t.pageTransition = PageTransition::zoom;
            break;
        case TargetPlatform::iOS:
        case TargetPlatform::macOS:
        case TargetPlatform::windows:
            t.pageTransition = PageTransition::horizontalSlide;
            break;
        case TargetPlatform::linux:
            t.pageTransition = PageTransition::platformDefault;
            break;
    }

    t.colorThemeExtension = std::make_shared<const ColorThemeExtension>(ColorThemeExtension{schemeFor(p)});
    return t;
}

QPalette AppTheme::palette() const {
    const AppColors& c = R::color();
    QPalette pal;
    pal.setColor(QPalette::Window, scaffoldBackgroundColor);
    pal.setColor(QPalette::WindowText, textTheme.bodyMedium.color);
    pal.setColor(QPalette::Base, canvasColor);
    pal.setColor(QPalette::AlternateBase, c.formGray);
    pal.setColor(QPalette::Text, textTheme.bodyMedium.color);
    pal.setColor(QPalette::PlaceholderText, inputDecoration.hintStyle.color);
    pal.setColor(QPalette::Button, canvasColor);
    pal.setColor(QPalette::ButtonText, textTheme.bodyMedium.color);
    pal.setColor(QPalette::Highlight, primaryColor);
    pal.setColor(QPalette::HighlightedText, c.whiteText);
    pal.setColor(QPalette::Link, c.linkBlue);
    pal.setColor(QPalette::ToolTipBase, c.text1);
    pal.setColor(QPalette::ToolTipText, c.whiteText);
    pal.setColor(QPalette::Disabled, QPalette::Text, c.disableText);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, c.disableText);
    return pal;
}

QString AppTheme::styleSheet() const {
    const auto& in = inputDecoration;
    const QString padding = QStringLiteral("padding: %1px %2px %3px %4px;")
                                .arg(in.contentPadding.top())
                                .arg(in.contentPadding.right())
                                .arg(in.contentPadding.bottom())
                                .arg(in.contentPadding.left());
    QString css;
    css += QStringLiteral(
               "QLineEdit, QPlainTextEdit, QTextEdit { background: transparent; selection-background-color: "
               "%1; }\n")
               .arg(rgba(withOpacity(primaryColor, 0.25)));
    // a line edit told to draw no frame sits inside a shared field that draws its own; a read-only
    // text view shows text as a label does and measures it without a padding
    const QString inputs = QStringLiteral(
        "QLineEdit[frame=\"true\"]%1, QPlainTextEdit[readOnly=\"false\"]%1, QTextEdit[readOnly=\"false\"]%1");
    css += QStringLiteral("%1 { %2 %3 }\n").arg(inputs.arg(QString()), borderCss(in.enabledBorder), padding);
    css +=
        QStringLiteral("%1 { %2 }\n").arg(inputs.arg(QStringLiteral(":focus")), borderCss(in.focusedBorder));
    css += QStringLiteral("QDialog { background: %1; }\n").arg(rgba(dialog.backgroundColor));
    return css;
}

void applyAppTheme(const AppTheme& theme, QWidget* root) {
    auto shared = std::make_shared<const AppTheme>(theme);
    if (root) {
        auto& themes = appliedThemes();
        if (!themes.contains(root))
            QObject::connect(root, &QObject::destroyed, [root] { appliedThemes().remove(root); });
        themes.insert(root, shared);
        root->setFont(theme.textTheme.bodyMedium.font());
        root->setStyleSheet(theme.styleSheet());
        root->setPalette(theme.palette());
    } else {
        appliedThemes().insert(nullptr, shared);
        QApplication::setFont(theme.textTheme.bodyMedium.font());
        QApplication::setPalette(theme.palette());
        if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
            app->setStyleSheet(theme.styleSheet());
    }
    // pages refresh the active scheme from the theme they sit under
    BasePageState::setThemeRefresher([](const QWidget& page) {
        const auto t = themeOf(page);
        if (t && t->colorThemeExtension) R::setColorThemeExtension(*t->colorThemeExtension);
    });
}

std::shared_ptr<const AppTheme> themeOf(const QWidget& context) {
    const auto& themes = appliedThemes();
    for (const QWidget* w = &context; w; w = w->parentWidget()) {
        if (auto it = themes.constFind(w); it != themes.constEnd()) return *it;
    }
    return themes.value(nullptr);
}

std::shared_ptr<const BaseThemeColor> colorsOf(const QWidget& context) {
    const auto t = themeOf(context);
    if (t && t->colorThemeExtension && t->colorThemeExtension->colors) return t->colorThemeExtension->colors;
    return std::make_shared<GreenThemeColor>();
}

void initDimen(const QWidget& context) {
    const QWidget* view = context.window();
    QSizeF size = view->size();
    if (size.isEmpty()) {
        // not laid out yet: the screen it will open on
        const QScreen* screen = view->screen() ? view->screen() : QGuiApplication::primaryScreen();
        if (screen) size = screen->availableGeometry().size();
    }
    Dimen d;
    d.screenWidth = size.width();
    d.screenHeight = size.height();
    // a desktop window has no status bar or system inset over its content
    d.topPadding = 0;
    d.bottomPadding = 0;
    R::setDimen(d);
    R::setColorThemeExtension(ColorThemeExtension{colorsOf(context)});
}

}  // namespace core_module
