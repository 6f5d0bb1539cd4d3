// The host application's static methods, reached by class, method name and
// JNI signature. The phone reaches them through JNI; the desktop player and
// tests provide their own implementations.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Calls a static void method whose arguments are all strings (UTF-8 here,
    // Java strings on the other side). Returns false when the class or method
    // cannot be found; the call is then skipped and nothing is left pending.
    virtual bool callStaticVoid(std::string_view className, std::string_view method,
                                std::string_view signature, std::span<const std::string> args) = 0;

    // Calls a static method with no arguments returning a float; nullopt when
    // the class or method cannot be found.
    virtual std::optional<float> callStaticFloat(std::string_view className, std::string_view method,
                                                 std::string_view signature) = 0;
};

// A host that has no methods: every call is skipped.
class NullHostBridge final : public HostBridge {
public:
    bool callStaticVoid(std::string_view, std::string_view, std::string_view,
                        std::span<const std::string>) override { return false; }
    std::optional<float> callStaticFloat(std::string_view, std::string_view, std::string_view) override {
        return std::nullopt;
    }
};

// Records every call in order; answers float calls with a settable value.
class RecordingHostBridge final : public HostBridge {
public:
    struct Call {
        std::string className;
        std::string method;
        std::string signature;
        std::vector<std::string> args;
    };

    bool callStaticVoid(std::string_view className, std::string_view method, std::string_view signature,
                        std::span<const std::string> args) override {
        calls.push_back({std::string(className), std::string(method), std::string(signature),
                         std::vector<std::string>(args.begin(), args.end())});
        return true;
    }
    std::optional<float> callStaticFloat(std::string_view className, std::string_view method,
                                         std::string_view signature) override {
        calls.push_back({std::string(className), std::string(method), std::string(signature), {}});
        return floatResult;
    }

    std::vector<Call> calls;
    float floatResult = 0.5f;
};

// The process-wide host. Defaults to a NullHostBridge; the pointer is not owned.
HostBridge& hostBridge();
void setHostBridge(HostBridge* bridge);

}  // namespace engine
