#pragma once
// The bookkeeping a match keeps true at every frame: each seat has its ten balls, no two balls
// stand on one hole, and the occupancy map holds a ball exactly where a ball stands (and marks
// every other cell as an empty hole or as no hole, as the board says). The simulator checks
// them every frame; so can any long run of the match scene.
#include <string>
#include <vector>

class BoardControl;

// One line per breach, none when everything holds.
std::vector<std::string> CheckMatchInvariants(const BoardControl& match);
