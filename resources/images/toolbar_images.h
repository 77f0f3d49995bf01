#pragma once
// The toolbar strip ":/images/toolbar.png" (made by scripts/make_images.py): button i is the 16x16
// square at x = 16 * i; TOOLBAR_IMAGES[i] is the command it sends.

namespace pleko {

inline constexpr int TOOLBAR_IMAGE_COUNT = 23;
inline constexpr int TOOLBAR_IMAGES[TOOLBAR_IMAGE_COUNT] = {
    57600,  // new
    57601,  // open
    57603,  // save
    57607,  // print
    57635,  // cut
    57634,  // copy
    57637,  // paste
    57643,  // undo
    57644,  // redo
    32778,  // indent
    32779,  // unindent
    32771,  // add child
    32770,  // add
    32799,  // insert
    32810,  // link copy
    32811,  // link paste
    57664,  // about
    32776,  // search
    32800,  // search upward
    32801,  // search downward
    32840,  // bookmark
    32841,  // next bookmark
    32842,  // previous bookmark
};

}  // namespace pleko
