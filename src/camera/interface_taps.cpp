/*
 * Answers no for every point, so no tap counts as taken.
 */
#include "camera/interface_taps.hpp"

bool TakenByInterface(glm::vec2 /*screenPixel*/) { return false; }
