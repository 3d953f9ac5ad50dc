#pragma once
// The same tool as CameraImage under a second name, with its own capture camera.
#include "tools/camera_capture.hpp"

class CameraSnapshot : public tools::CameraCapture<CameraSnapshot> {};
