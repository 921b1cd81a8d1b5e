#pragma once

#include <QWidget>

namespace pos_module {

// "images/smiley_eyes.svg": the face of a failed payment, drawn as vectors at any size.
class SmileyEyesPicture : public QWidget {
    Q_OBJECT
public:
    explicit SmileyEyesPicture(QSize size, QWidget* parent = nullptr);

    static constexpr const char* kPath = "images/smiley_eyes.svg";

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pos_module
