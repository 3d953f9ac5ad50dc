// Paints the program's icon at build time: make_icon OUTPUT.png [SIZE]
#include <cstdio>
#include <string>

#include "engine/render/image.hpp"
#include "star_icon.hpp"

// Exits with 2 for bad arguments, 1 when the PNG cannot be saved and 0 on success; a SIZE that
// std::stoi cannot convert becomes 0, so the range check turns it down as well.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_icon OUTPUT.png [SIZE]\n");
        return 2;
    }
    int size = 256;
    if (argc == 3) {
        try {
            size = std::stoi(argv[2]);
        } catch (const std::exception&) {
            size = 0;
        }
        if (size < 16 || size > 4096) {
            std::fprintf(stderr, "make_icon: SIZE must be a number from 16 to 4096\n");
            return 2;
        }
    }
    return engine::render::SavePng(icon::PaintStarIcon(size), argv[1]) ? 0 : 1;
}
