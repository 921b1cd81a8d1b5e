/*
 * Lays out a shortcut's label and its keys, with each key drawn by a KeyBadge. Both widgets are
 * filled once in their constructors, and the accessors return the stored texts, without the added
 * colon or plus signs.
 */
#include "pos_module/src/screen/cashier/view/shortcut_row.h"

#include "core_module/src/design/r.h"

#include <QHBoxLayout>
#include <QLabel>

namespace pos_module {

KeyBadge::KeyBadge(const QString& key, QWidget* parent) : QWidget(parent), key_(key) {
    using core_module::R;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(key_, this);
    text->setObjectName(QStringLiteral("keyBadgeText"));
    R::style().bodySmall.bold().withColor(R::color().text1).applyTo(*text);
    // The selector matches the object name set above, so both must change together.
    text->setStyleSheet(QStringLiteral("QLabel#keyBadgeText { border: 1px solid %1; border-radius: 4px; "
                                       "padding: 2px 6px; }")
                            .arg(R::color().moduleGray.name()));
    row->addWidget(text);
}

ShortcutRow::ShortcutRow(const QString& label, QStringList keys, QWidget* parent)
    : QWidget(parent), label_(label), keys_(std::move(keys)) {
    using core_module::R;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const auto muted = R::style().bodyMedium.withColor(R::color().text2);

    auto* title = new QLabel(label_ + QStringLiteral(":"), this);
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Ignored drops the size hint from the width calculation, so the equal stretches alone decide:
    // a 412 pixel row less the 12 of spacing gives 200 to each half, however long the label is.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    muted.applyTo(*title);
    row->addWidget(title, 1);

    auto* keysHalf = new QWidget(this);
    keysHalf->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* keysRow = new QHBoxLayout(keysHalf);
    keysRow->setContentsMargins(0, 0, 0, 0);
    keysRow->setSpacing(4);
    // Reads keys_ because the parameter has been moved from. Three keys get two plus signs, as in
    // Ctrl + Shift + P.
    for (int i = 0; i < keys_.size(); ++i) {
        if (i > 0) {
            auto* plus = new QLabel(QStringLiteral("+"), keysHalf);
            muted.applyTo(*plus);
            keysRow->addWidget(plus);
        }
        keysRow->addWidget(new KeyBadge(keys_[i], keysHalf));
    }
    keysRow->addStretch(1);
    row->addWidget(keysHalf, 1);
}

}  // namespace pos_module
