package com.brasskit.android.device;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in for the Android device plug-in in native tests: it accepts the plug-in's calls and
 * records each one, with its argument types and values, in the order they arrive.
 */
public class DeviceManager {
    public static final String PACKAGE_NAME = "com.brasskit.sternhalma.standin";

    private static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String call) {
        calls.add(call);
    }

    private static String text(String value) {
        return value == null ? "String null" : "String \"" + value + "\"";
    }

    /** Every call recorded since the last take, one per line, oldest first. */
    public static synchronized String TakeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public DeviceManager() {
        record("new DeviceManager()");
    }

    public static void DebugEnable(boolean enable) {
        record("static DebugEnable(boolean " + enable + ")");
    }

    public static void NoCPIAd() {
        record("static NoCPIAd()");
    }

    public void PrintLog(String data) {
        record("PrintLog(" + text(data) + ")");
    }

    public void SendGameObjectName(String data) {
        record("SendGameObjectName(" + text(data) + ")");
    }

    public void InitParamater(String data) {
        record("InitParamater(" + text(data) + ")");
    }

    public void InitSetup() {
        record("InitSetup()");
    }

    public String GetPackageName() {
        record("GetPackageName()");
        return PACKAGE_NAME;
    }

    public void OpenFacebookPage() {
        record("OpenFacebookPage()");
    }

    public void QuitGame() {
        record("QuitGame()");
    }
}
