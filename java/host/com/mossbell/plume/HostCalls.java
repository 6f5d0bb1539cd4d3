// What the library asked of the host, in the order it asked: every static host
// method of this stand-in host records itself here.
package com.mossbell.plume;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.function.Consumer;

public final class HostCalls {
    /** One call: the method, its arguments as text, and the thread that made it. */
    public static final class Call {
        public final String method;
        public final List<String> args;
        public final String thread;

        Call(String method, String[] args) {
            this.method = method;
            this.args = Arrays.asList(args);
            this.thread = Thread.currentThread().getName();
        }

        @Override
        public String toString() {
            return method + args;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static Consumer<Call> listener;

    private HostCalls() {}

    static void record(String method, String... args) {
        Call call = new Call(method, args);
        Consumer<Call> told;
        synchronized (HostCalls.class) {
            calls.add(call);
            told = listener;
        }
        // Outside the lock: what the listener does may lead to more calls.
        if (told != null) {
            told.accept(call);
        }
    }

    /** Told of each call as it is made, on the thread that makes it; null for none. */
    public static synchronized void setListener(Consumer<Call> l) {
        listener = l;
    }

    /** Every call so far. */
    public static synchronized List<Call> all() {
        return new ArrayList<>(calls);
    }

    /** Forgets every call. */
    public static synchronized void clear() {
        calls.clear();
    }
}
