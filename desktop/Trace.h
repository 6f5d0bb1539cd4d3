// The player's trace: one JSON object a line, each with the game time "t" (seconds
// since start) and the event name "ev" first, then the event's own fields.
// Events are built from TraceValue, so the many files that write them need no JSON
// library; only Trace.cpp turns them into text.
#pragma once

#include <cstdint>
#include <concepts>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace desktop {

// Numbers in the trace are rounded to 4 decimals, so floats print as they were
// written in the code (0.2, not 0.20000000298).
double traceNumber(double v);

struct TraceField;

// One value of a trace line: null, a bool, a whole or decimal number, text, a list,
// or an object whose fields keep the order they were given in.
class TraceValue {
public:
    using List = std::vector<TraceValue>;
    using Object = std::vector<TraceField>;
    using Data = std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, List, Object>;

    TraceValue() : data_(nullptr) {}
    TraceValue(std::nullptr_t) : data_(nullptr) {}
    TraceValue(bool b) : data_(b) {}
    // Whole numbers stay whole ("id":1); bool has its own constructor.
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    TraceValue(I i) {
        if constexpr (std::is_signed_v<I>) data_ = static_cast<std::int64_t>(i);
        else data_ = static_cast<std::uint64_t>(i);
    }
    TraceValue(double d) : data_(d) {}
    TraceValue(float f) : data_(static_cast<double>(f)) {}
    TraceValue(const char* s) : data_(std::string(s)) {}
    TraceValue(std::string_view s) : data_(std::string(s)) {}
    TraceValue(std::string s) : data_(std::move(s)) {}
    TraceValue(List list) : data_(std::move(list)) {}
    TraceValue(Object object) : data_(std::move(object)) {}

    const Data& data() const { return data_; }

private:
    Data data_;
};

struct TraceField {
    std::string name;
    TraceValue value;
};

using TraceFields = TraceValue::Object;

class Trace {
public:
    // Writes to `out`, which must outlive the trace.
    explicit Trace(std::ostream& out);
    // Opens a file, or stdout for "-"; null with `error` set when it cannot be created.
    static std::unique_ptr<Trace> open(const std::string& target, std::string* error);

    // Game seconds of each event; defaults to the director's clock.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // Writes {"t":..., "ev":ev, ...fields}; a field named again replaces the earlier one
    // in its place.
    void event(std::string_view ev, const TraceFields& fields = {});

    bool ok() const { return out_->good(); }
    // Why writing failed (the system's reason), once ok() is false.
    const std::string& failure() const { return failure_; }

private:
    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_;
    std::function<double()> clock_;
    std::string failure_;
};

}  // namespace desktop
