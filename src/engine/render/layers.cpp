/*
 * Keeps a fixed table of layer names and turns names into indices and mask bits. An empty string
 * marks a free index, so lookups and changes refuse empty names.
 */
#include "engine/render/layers.hpp"

#include <algorithm>

namespace engine::render {

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[5] = "UI";
}

int LayerTable::Index(std::string_view name) const {
    if (name.empty()) return -1;
    const auto found = std::find(names_.begin(), names_.end(), name);
    return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
}

const std::string& LayerTable::Name(int index) const {
    static const std::string kNone;
    return index >= 0 && index < kCount ? names_[static_cast<std::size_t>(index)] : kNone;
}

int LayerTable::Add(std::string_view name) {
    if (name.empty()) return -1;
    if (const int existing = Index(name); existing >= 0) return existing;
    // The lowest free index wins: on a fresh table, new names take 1 to 4, then 6.
    const auto free = std::find(names_.begin(), names_.end(), std::string());
    if (free == names_.end()) return -1;
    *free = std::string(name);
    return static_cast<int>(free - names_.begin());
}

bool LayerTable::Set(int index, std::string_view name) {
    if (index < 0 || index >= kCount || name.empty()) return false;
    const int existing = Index(name);
    // Giving an index the name it already has succeeds; a name held elsewhere is refused, which
    // keeps names unique.
    if (existing >= 0 && existing != index) return false;
    names_[static_cast<std::size_t>(index)] = std::string(name);
    return true;
}

std::uint32_t LayerTable::Mask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (const auto name : names) mask |= Bit(Index(name));
    return mask;
}

std::uint32_t LayerTable::Bit(int index) {
    // Index's -1 falls out of range here and gives 0, so Mask skips unknown names; index 5 gives
    // 32.
    return index >= 0 && index < kCount ? 1u << static_cast<unsigned>(index) : 0u;
}

}  // namespace engine::render
