#pragma once

#include <QStringList>
#include <QWidget>

namespace pos_module {

// One key of a shortcut: its text in bold inside a small bordered box.
class KeyBadge : public QWidget {
    Q_OBJECT
public:
    explicit KeyBadge(const QString& key, QWidget* parent = nullptr);
    const QString& key() const { return key_; }

private:
    QString key_;
};

// A keyboard shortcut in two equal halves: the label and ":" right-aligned, then its keys in
// pressing order with "+" between two badges.
class ShortcutRow : public QWidget {
    Q_OBJECT
public:
    ShortcutRow(const QString& label, QStringList keys, QWidget* parent = nullptr);
    const QString& label() const { return label_; }
    const QStringList& keys() const { return keys_; }

private:
    QString label_;
    QStringList keys_;
};

}  // namespace pos_module
