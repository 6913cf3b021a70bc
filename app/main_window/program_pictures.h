#pragma once

#include <QIcon>
#include <QImage>
#include <vector>

namespace tavrin {

// The program's multi-size icon (window, notification area and tray icon).
QIcon programIcon();
// The same from its decoded pictures; decoding them needs no UI thread.
std::vector<QImage> programIconPictures();
QIcon programIcon(const std::vector<QImage>& pictures);

// Resource paths of the pictures the windows show.
inline constexpr char valueButtonPicture[] = ":/tavrin/pictures/value_button.png";
inline constexpr char valuePageFramePicture[] = ":/tavrin/pictures/value_page_frame.png";

} // namespace tavrin
