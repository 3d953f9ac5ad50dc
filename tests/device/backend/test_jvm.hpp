#pragma once
// One Java VM per test process, with the device plug-in's stand-in on its class path, and the
// stand-in's record of the calls it received.
#if defined(DEVICE_STANDIN_CLASSPATH)
#include <jni.h>

#include <string>
#include <vector>

namespace testjvm {

// The process's VM, started on first use; null (and a test failure) when it cannot start.
JavaVM* Vm();
JNIEnv* Env();

// The calls the stand-in recorded since the last take, oldest first, one text per call,
// e.g. "InitParamater(String \"x\")" or "static DebugEnable(boolean false)".
std::vector<std::string> TakeCalls();

// Lines the VM has printed so far; with -Xcheck:jni it reports every JNI call made wrongly.
const std::vector<std::string>& VmMessages();

// The stand-in's package identifier, read from the class itself.
std::string StandInPackageName();

}  // namespace testjvm
#endif
