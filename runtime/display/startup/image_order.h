// The order in which a game's set-up asked for its pictures, as kept between
// starts in the file "image-order" of the program's folder among the user's
// data: a first line "corvella image-order 1", then one name a line, each
// line ended by '\n'. Nothing in it is trusted: it only says which files
// are worth decoding ahead, and every picture decoded ahead is checked
// against the file the game then reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvella {

// The file's name in the program's folder among the user's data.
constexpr const char* kImageOrderFile = "image-order";
// The largest file the reader looks at: a full table of the longest names.
constexpr size_t kImageOrderMaxBytes = 128 * 1024;

// Whether a name can be kept in the file: not empty, shorter than a stored
// image name, and without a line end or a zero byte.
bool ImageOrderNameFits(const std::string& name);

// The file's text for a list of names; names that cannot be kept and
// repeats of an earlier name are left out.
std::string ImageOrderText(const std::vector<std::string>& names);

// The names of a file written by ImageOrderText. False, with no names, for
// anything else: another first line, a line that is empty, too long or not
// ended, a name that repeats, or more names than the image table holds.
bool ImageOrderParse(const uint8_t* bytes, size_t size, std::vector<std::string>* names);

} // namespace corvella
