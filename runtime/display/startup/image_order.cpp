// Writing and reading the kept order of a game's pictures.
#include "image_order.h"

#include "core/asset_path.h"
#include "core/limits.h"

#include <cstring>
#include <unordered_set>

namespace corvella {
namespace {

constexpr char kFirstLine[] = "corvella image-order 1\n";

} // namespace

bool ImageOrderNameFits(const std::string& name) {
    return !name.empty() && name.size() < static_cast<size_t>(kImageNameSize) &&
           name.find_first_of(std::string("\n\r\0", 3)) == std::string::npos;
}

std::string ImageOrderText(const std::vector<std::string>& names) {
    std::string text = kFirstLine;
    std::unordered_set<std::string> seen;
    for (const std::string& name : names) {
        if (!ImageOrderNameFits(name) || !seen.insert(name).second) continue;
        text += name;
        text += '\n';
    }
    return text;
}

bool ImageOrderParse(const uint8_t* bytes, size_t size, std::vector<std::string>* names) {
    names->clear();
    const size_t first = sizeof kFirstLine - 1;
    if (!bytes || size < first || size > kImageOrderMaxBytes || std::memcmp(bytes, kFirstLine, first) != 0)
        return false;
    const char* text = reinterpret_cast<const char*>(bytes);
    std::unordered_set<std::string> seen;
    for (size_t pos = first; pos < size;) {
        const void* end = std::memchr(text + pos, '\n', size - pos);
        if (!end) break; // a last line without its end: the file was cut short
        const size_t length = static_cast<size_t>(static_cast<const char*>(end) - (text + pos));
        std::string name(text + pos, length);
        pos += length + 1;
        if (!ImageOrderNameFits(name) || !seen.insert(name).second ||
            names->size() == static_cast<size_t>(kMaxImages - 1))
            break;
        names->push_back(std::move(name));
        if (pos == size) return true;
    }
    // An empty list is a whole file too; anything that stopped early is not.
    if (names->empty() && size == first) return true;
    names->clear();
    return false;
}

} // namespace corvella
