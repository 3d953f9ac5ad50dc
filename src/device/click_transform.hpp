#pragma once
// Marks a scene object as a clickable piece of the interface; it has no behaviour.
#include "engine/core/component.hpp"

class ClickTransform : public engine::Component {};
