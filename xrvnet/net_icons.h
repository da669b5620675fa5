#pragma once

#include <QIcon>
#include <QPixmap>

namespace xrv::xrvnet {

inline constexpr int kToolbarImageWidth = 24;
inline constexpr int kToolbarImageHeight = 34;

// The 24 x 34 image of toolbar button `index` (0..14), drawn in code.
QPixmap toolbarImage(int index);

// XRVNET's window icon: a routing matrix on a network, drawn in code at the usual icon sizes.
QIcon xrvnetIcon();

}  // namespace xrv::xrvnet
