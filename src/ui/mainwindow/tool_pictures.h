// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolbar's own drawings: pictures of 16 by 16 pixels kept in the program's code, so that
// showing them reads no image file and loads no image decoder.

#include <QImage>
#include <QString>

namespace orvel {

// The picture called name (a toolbar icon's name, "document-new") at side pixels: 16, or a
// multiple of 16 with each pixel repeated. A null image for a name without a picture or another
// side.
QImage toolPicture(const QString& name, int side);

} // namespace orvel
