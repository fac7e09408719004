// Finds the installed font file behind a face name such as "Arial Bold".
// Native fonts name their faces the way a desktop names them; the system's
// font configuration decides which installed file stands behind each name.
#pragma once

#include "platform/platform.h"

namespace corvella {

using FaceFile = PlatformFontFile;

// Looks the face name up. Trailing " Bold" and " Italic" words ask for the
// weight and the slant; the rest is the family. A family that is not
// installed gives the system's sans face. The answer of each name is kept,
// so the configuration is asked once per name and process.
const FaceFile& FaceLookup(const char* faceName);

// The system's sans face, regular: the last resort of every lookup.
const FaceFile& FaceLookupSans();

} // namespace corvella
