#pragma once

#include <QString>
#include <QWidget>

namespace pos_module {

// A member's picture from the network, 60 x 60 in a circle; without a picture a blue or yellow
// rounded box with the first letter of the name. The colour is drawn once, when the avatar is
// made, and kept for its life.
class Avatar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 60;
    static const QColor kBlue;
    static const QColor kYellow;

    struct Params {
        QString name;
        QString imageUrl;
    };

    explicit Avatar(Params params, QWidget* parent = nullptr);

    void setName(const QString& name);
    void setImageUrl(const QString& imageUrl);

    // 0 yellow, 1 blue.
    int colorIndex() const { return colorIndex_; }
    QColor boxColor() const { return colorIndex_ == 1 ? kBlue : kYellow; }
    // The first character of the name, empty for an empty name.
    QString letter() const { return params_.name.left(1); }
    // The network picture's view, null while the letter box shows.
    QWidget* networkImage() const { return image_; }

    QSize sizeHint() const override { return {kSide, kSide}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render();

    Params params_;
    int colorIndex_;
    QWidget* image_ = nullptr;
};

}  // namespace pos_module
