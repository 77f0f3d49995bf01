#pragma once
// The program's images, compiled in as the Qt resource ":/images/" (drawn by scripts/make_images.py;
// rerun it after changing the drawings and commit its output).
#include <QString>

namespace pleko {

// Registers the resource of this static library; call once before the first use (repeat calls are harmless).
void initImages();

// The toolbar strip: 16x16 buttons side by side, in the order of TOOLBAR_IMAGES (toolbar_images.h).
inline constexpr char TOOLBAR_IMAGE_PATH[] = ":/images/toolbar.png";
inline constexpr int TOOLBAR_IMAGE_SIZE = 16;

// Icon set 0..3 of the tree pane: ten 16x16 images side by side; image 2k is the item kind k (plain,
// link source, inside a link source, link, mirror), image 2k + 1 the same item expanded with children.
inline constexpr int TREE_ICON_SETS = 4;
inline constexpr int TREE_ICONS_PER_SET = 10;
QString treeIconsPath(int set);

// The application icon at 16, 32 and 48 pixels, and scalable.
inline constexpr char APP_ICON_SVG_PATH[] = ":/images/pleko.svg";
QString appIconPath(int size);

// The splash picture; grey 128,128,128 is transparent.
inline constexpr char SPLASH_PATH[] = ":/images/Pleko.bmp";
inline constexpr unsigned SPLASH_TRANSPARENT_RGB = 0x808080;

}  // namespace pleko
