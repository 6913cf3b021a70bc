/*
 * Loads the program icon's pictures from embedded resources, one per listed size, and puts them
 * together into one QIcon. Decoding and building are separate calls, so the pictures can be
 * decoded apart from building the icon.
 */
#include "app/main_window/program_pictures.h"

#include "app/widgets/embedded_picture.h"

#include <QPixmap>

namespace tavrin {

namespace {

// Each size n names the resource tavrin_n.png; a picture that is missing or cannot be decoded is
// skipped.
constexpr int iconSizes[] = {16, 20, 24, 30, 32, 36, 40, 48, 60, 64, 128, 256};

} // namespace

QIcon programIcon() {
    return programIcon(programIconPictures());
}

std::vector<QImage> programIconPictures() {
    std::vector<QImage> pictures;
    for (int size : iconSizes) {
        QImage image = embeddedPicture(QStringLiteral(":/tavrin/icons/tavrin_%1.png").arg(size));
        if (!image.isNull())
            pictures.push_back(std::move(image));
    }
    return pictures;
}

QIcon programIcon(const std::vector<QImage>& pictures) {
    QIcon icon;
    for (const QImage& picture : pictures)
        icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}

} // namespace tavrin
