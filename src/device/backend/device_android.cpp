/*
 * Forwards device calls by method name to a Java plug-in, static ones to the class and the rest to
 * the instance. The constructor looks up both through the bridge at once, so the bridge passed in
 * must not be null.
 */
#include "device/backend/device_android.hpp"

#include <utility>

Device_Android::Device_Android(std::unique_ptr<JavaBridge> bridge, PluginSetup setup, bool debugLog)
    : debugLogEnable(debugLog), bridge_(std::move(bridge)), setup_(std::move(setup)) {
    _plugin = bridge_->FindClass(libClassName);
    bridge_->CallStaticVoid(_plugin, "DebugEnable", debugLogEnable);
    _androidPlugin = bridge_->NewObject(_plugin);
}

void Device_Android::PrintLog(const std::string& data) {
    if (debugLogEnable) bridge_->CallVoid(_androidPlugin, "PrintLog", data);
}

void Device_Android::SendGameObjectName(const std::string& data) {
    bridge_->CallVoid(_androidPlugin, "SendGameObjectName", data);
}

void Device_Android::InitParamater(const std::string& data) {
    bridge_->CallVoid(_androidPlugin, "InitParamater", data);
}

void Device_Android::InitSetup() {
    // The values go over without names, so the plug-in can tell them apart only by their order.
    // Keep this sequence, with the InitSetup call after the last of them.
    InitParamater(setup_.advertUnit1);
    InitParamater(setup_.advertUnit2);
    InitParamater(setup_.serviceAppId);
    InitParamater(setup_.serviceSignature);
    InitParamater(STERNHALMA_VERSION);
    bridge_->CallVoid(_androidPlugin, "InitSetup", {});
}

std::string Device_Android::GetPackageName() { return bridge_->CallString(_androidPlugin, "GetPackageName"); }

void Device_Android::OpenFacebookPage() { bridge_->CallVoid(_androidPlugin, "OpenFacebookPage", {}); }

void Device_Android::NoCPIAd() { bridge_->CallStaticVoid(_plugin, "NoCPIAd", {}); }

void Device_Android::QuitGame() { bridge_->CallVoid(_androidPlugin, "QuitGame", {}); }
