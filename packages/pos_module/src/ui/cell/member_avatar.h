#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace data_module {
struct MemberEntity;
}

namespace pos_module {

// A member's picture in a rounded square: the network picture of an http(s) `head`, a picture
// file that the application keeps in its own data folder, else "images/photo.png".
// How an avatar is drawn: the picture without one and the corner radius.
struct MemberAvatarLook {
    QString placeholder = QStringLiteral("images/photo.png");
    double radius = 6;
};

class MemberAvatar : public QWidget {
    Q_OBJECT
public:
    enum class Kind { network, localFile, placeholder };
    static inline const QString kPlaceholder = QStringLiteral("images/photo.png");

    MemberAvatar(const std::optional<data_module::MemberEntity>& member, int size, QWidget* parent = nullptr);
    MemberAvatar(const std::optional<data_module::MemberEntity>& member, int size, MemberAvatarLook look,
                 QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    // The address or the canonical file path shown; empty for the placeholder.
    const QString& source() const { return source_; }
    QWidget* picture() const { return picture_; }

    // `head` comes from synchronised member data: a path is shown only when it names an existing
    // file inside `dataFolder` (both canonical, so links and ".." cannot lead out of it).
    static std::optional<QString> localPictureOf(const QString& head, const QString& dataFolder);
    // The application's data folder, where member photos are kept before their upload.
    static QString applicationDataFolder();

private:
    Kind kind_ = Kind::placeholder;
    QString source_;
    QWidget* picture_ = nullptr;
};

}  // namespace pos_module
