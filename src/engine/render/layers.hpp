#pragma once
// Named render layers: up to 32, index 0..31, one bit each in a camera's culling
// mask. Scene objects carry a layer index; cameras choose the layers they draw.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::render {

class LayerTable {
public:
    static constexpr int kCount = 32;

    // Starts with "Default" = 0 and "UI" = 5; content adds its own names.
    LayerTable();

    // The index of a named layer, or -1 when no layer has that name.
    int Index(std::string_view name) const;
    // The name of a layer, or "" when the index is unnamed or out of range.
    const std::string& Name(int index) const;

    // The layer's index, naming the first free index when the name is new; -1 when all are taken.
    int Add(std::string_view name);
    // Names (or renames) one index; false when the index is out of range or the name is used elsewhere.
    bool Set(int index, std::string_view name);

    // The culling mask that holds the named layers; unknown names add nothing.
    std::uint32_t Mask(std::initializer_list<std::string_view> names) const;
    static std::uint32_t Bit(int index);

private:
    std::array<std::string, kCount> names_;
};

}  // namespace engine::render
