/*
 * Shows one picture in a fixed square, chosen once in the constructor from the member's `head`. A
 * head that does not start with "http" is looked up as a file in the application's data folder and
 * decoded, and an image that decodes gets a local view. Otherwise networkImage builds the picture,
 * with the head as its address if it starts with "http" and an empty address if not. kind_ and
 * source_ are set in the same branch as the picture, so they describe what was chosen.
 */
#include "pos_module/src/ui/cell/member_avatar.h"

#include "core_module/src/helper/image_utils.h"
#include "data_module/src/entity/member_entity.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace pos_module {

MemberAvatar::MemberAvatar(const std::optional<data_module::MemberEntity>& member, int size, QWidget* parent)
    : MemberAvatar(member, size, MemberAvatarLook{}, parent) {}

MemberAvatar::MemberAvatar(const std::optional<data_module::MemberEntity>& member, int size,
                           MemberAvatarLook look, QWidget* parent)
    : QWidget(parent) {
    setFixedSize(size, size);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString head = member && member->head ? QString::fromStdString(*member->head) : QString();
    std::optional<QString> file;
    if (!head.isEmpty() && !head.startsWith(QLatin1String("http")))
        file = localPictureOf(head, applicationDataFolder());
    QImage image;
    if (file) image.load(*file);
    // A file can pass the path check and still fail to decode; testing the image rather than the
    // path sends that case to the placeholder.
    if (!image.isNull()) {
        kind_ = Kind::localFile;
        source_ = *file;
        auto* view = new core_module::PictureView;
        view->setImage(std::move(image));
        view->setFit(core_module::ImageFit::cover);
        view->setRadius(look.radius);
        picture_ = view;
    } else {
        const bool network = head.startsWith(QLatin1String("http"));
        kind_ = network ? Kind::network : Kind::placeholder;
        source_ = network ? head : QString();
        picture_ = core_module::ImageUtils::networkImage(source_, {.radius = look.radius,
                                                                   .fit = core_module::ImageFit::cover,
                                                                   .height = size,
                                                                   .placeholder = look.placeholder,
                                                                   .width = size});
    }
    picture_->setParent(this);
    layout->addWidget(picture_);
    setAccessibleName(member ? QString::fromStdString(member->name) : QString());
}

std::optional<QString> MemberAvatar::localPictureOf(const QString& head, const QString& dataFolder) {
    const QString root = QFileInfo(dataFolder).canonicalFilePath();
    const QString file = QFileInfo(head).canonicalFilePath();  // empty when it does not exist
    if (root.isEmpty() || file.isEmpty()) return std::nullopt;
    // The added slash keeps sibling folders out: with the root "/data/app", "/data/app2/a.png"
    // does not match "/data/app/".
    if (!file.startsWith(QDir(root).absolutePath() + QLatin1Char('/'))) return std::nullopt;
    // A folder inside the root passes the prefix test too, so it is turned away here.
    if (!QFileInfo(file).isFile()) return std::nullopt;
    return file;
}

QString MemberAvatar::applicationDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

}  // namespace pos_module
