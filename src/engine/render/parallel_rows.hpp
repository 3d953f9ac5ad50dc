#pragma once
// Paints the rows of a picture on several threads at once: procedural pictures are made
// pixel by pixel at start-up, and each row depends on nothing but its own pixels.
#include <functional>

namespace engine::render {

// Calls `paint(y)` once for every y in [0, rows), spread over the processor's cores when the
// picture is large enough to be worth it (on helper threads kept for the whole process). `paint` must only write row y's own pixels and only
// read what no row writes. Returns when every row is done.
void ForEachRow(int rows, int columns, const std::function<void(int y)>& paint);

}  // namespace engine::render
