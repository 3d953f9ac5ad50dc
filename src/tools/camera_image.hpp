#pragma once
// Saves the view of the camera it sits on as a PNG with transparency when "s" goes down.
#include "tools/camera_capture.hpp"

class CameraImage : public tools::CameraCapture<CameraImage> {};
