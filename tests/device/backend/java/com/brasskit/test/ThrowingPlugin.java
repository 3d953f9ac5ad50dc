package com.brasskit.test;

/** A class whose methods fail, for the native bridge's failure tests. */
public class ThrowingPlugin {
    public ThrowingPlugin() {}

    public static void Fail() {
        throw new IllegalStateException("static failure");
    }

    public void Fail(String data) {
        throw new IllegalArgumentException("refused " + data);
    }

    public String Name() {
        throw new UnsupportedOperationException("no name");
    }

    public String NullName() {
        return null;
    }
}
