// The player's trace: one JSON object a line, each with the game time "t" (seconds
// since start) and the event name "ev" first, then the event's own fields.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace desktop {

using Json = nlohmann::ordered_json;

// Numbers in the trace are rounded to 4 decimals, so floats print as they were
// written in the code (0.2, not 0.20000000298).
double traceNumber(double v);

class Trace {
public:
    // Writes to `out`, which must outlive the trace.
    explicit Trace(std::ostream& out);
    // Opens a file, or stdout for "-"; null with `error` set when it cannot be created.
    static std::unique_ptr<Trace> open(const std::string& target, std::string* error);

    // Game seconds of each event; defaults to the director's clock.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // Writes {"t":..., "ev":ev, ...fields}. `fields` must be an object.
    void event(std::string_view ev, const Json& fields = Json::object());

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
