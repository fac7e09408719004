// Native fonts: installed typefaces chosen by family, style, size and colour,
// drawn by text windows. Index 0 is the runtime's default font (Arial, 18
// pixels, black); a separate measuring font serves TextWidth.
#pragma once

namespace corvella {

class FontFace;

// The font object of a native font; null (after its message) when the index
// does not exist, and null when the font could not be created.
FontFace* FontNativeGetFont(int index);

// The same without a message: null when the index does not exist.
FontFace* NativeFontObject(int index);

// The face name chosen for a native font ("Arial Bold"); empty when the
// index does not exist.
const char* FontNativeFaceName(int index);

// The face name the face table gives a family and a style, written into a
// 100-byte buffer.
void FontNativeChooseFace(const char* family, const char* style, char* face);

// Set-up steps: the measuring font at window creation, native font 0 before
// AppInit.
void NativeFontsCreateMeasuringFont();
void NativeFontsCreateDefault();

// The measuring font itself; null before window creation.
FontFace* MeasuringFont();

// Program start: an empty table and no font objects.
void NativeFontsReset();

} // namespace corvella
