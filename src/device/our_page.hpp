#pragma once
// Marks a scene object as a page of the maker's own; it has no behaviour.
#include "engine/core/component.hpp"

class OurPage : public engine::Component {};
