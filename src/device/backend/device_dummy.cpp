/*
 * Sends both printed messages and the receiving object's name to the engine log, and keeps the
 * latest name readable in a public field.
 */
#include "device/backend/device_dummy.hpp"

#include <utility>

#include "engine/core/log.hpp"

DeviceDummy::DeviceDummy(std::string packageName) : packageName_(std::move(packageName)) {}

void DeviceDummy::PrintLog(const std::string& data) { engine::Log::Info(data); }

void DeviceDummy::SendGameObjectName(const std::string& data) {
    parentName = data;
    engine::Log::Info("device: messages go to " + data);
}
