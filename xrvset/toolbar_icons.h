#pragma once

#include <QIcon>
#include <QPixmap>

namespace xrv::xrvset {

inline constexpr int kToolbarImageWidth = 30;
inline constexpr int kToolbarImageHeight = 20;

// The 30 x 20 image of toolbar button `index` (0..15), drawn in code.
QPixmap toolbarImage(int index);

// XRVSET's window icon: a small routing matrix, drawn in code at the usual icon sizes.
QIcon xrvsetIcon();

}  // namespace xrv::xrvset
