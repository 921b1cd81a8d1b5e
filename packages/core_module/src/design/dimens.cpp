#include "core_module/src/design/dimens.h"

#include <QPalette>
#include <QWidget>

#include <utility>
#include <vector>

namespace core_module {

namespace {

struct StyleFontKey {
    int pixelSize;
    int weight;
    qreal letterSpacing;
    bool operator==(const StyleFontKey&) const = default;
};

QFont builtStyleFont(const StyleFontKey& key) {
    QFont f;
    // only Inter, no other fallback: the look must not change with the machine's fonts
    f.setFamilies({QString::fromLatin1(TextStyle::kFontFamily)});
    f.setPixelSize(key.pixelSize);
    f.setWeight(static_cast<QFont::Weight>(key.weight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, key.letterSpacing);
    return f;
}

}  // namespace

// The few fonts of the design's styles are built once per thread and shared: a font built again
// resolves its family and metrics again.
QFont TextStyle::font() const {
    thread_local std::vector<std::pair<StyleFontKey, QFont>> built;
    const StyleFontKey key{qMax(1, qRound(fontSize)), fontWeight, letterSpacing};
    for (const auto& [known, f] : built)
        if (known == key) return f;
    built.emplace_back(key, builtStyleFont(key));
    return built.back().second;
}

void TextStyle::applyTo(QWidget& widget) const {
    widget.setFont(font());
    QPalette p = widget.palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::ButtonText, color);
    widget.setPalette(p);
}

}  // namespace core_module
