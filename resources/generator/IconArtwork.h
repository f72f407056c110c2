#pragma once

#include "RgbaImage.h"

namespace Assets {

// The application's picture: a page with a folded corner and lines of text,
// and a green round badge with a white check mark over its lower right
// corner ("this file's checksum is known"). Drawn from geometry at the
// requested size, so every size is sharp rather than a scaled copy; edges
// are antialiased into the alpha channel.
RgbaImage drawApplicationIcon(int size);

} // namespace Assets
