#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

#include <optional>

namespace erp_module {

// A field label followed by the red "* " of a required field; "--" without a text. At most four
// lines.
class RedStarText : public QLabel {
    Q_OBJECT
public:
    RedStarText(bool isRequired, std::optional<QString> text = std::nullopt,
                std::optional<QColor> color = std::nullopt, std::optional<qreal> fontSize = std::nullopt,
                QWidget* parent = nullptr);

    // What it reads as: the text, then the mark.
    QString plainText() const { return plain_; }

private:
    QString plain_;
};

}  // namespace erp_module
