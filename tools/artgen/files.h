// Writing the generated files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// Writes the bytes to path, making its folders; the file appears whole or
// not at all (written beside it, then renamed). Exits the program on failure,
// since a build step must not go on with missing art.
void WriteFileOrDie(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteFileOrDie(const std::string& path, const std::string& text);

} // namespace artgen
