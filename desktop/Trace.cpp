// Writing trace lines.
#include "desktop/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>

#include "desktop/TraceJson.h"
#include "engine/core/Director.h"

namespace desktop {
namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// Fields go in with operator[], so a name given twice keeps its first place.
void addFields(Json& out, const TraceFields& fields) {
    for (const TraceField& f : fields) out[f.name] = toJson(f.value);
}

}  // namespace

Json toJson(const TraceValue& value) {
    return std::visit(Overloaded{[](const TraceValue::List& list) {
                                     Json out = Json::array();
                                     for (const TraceValue& v : list) out.push_back(toJson(v));
                                     return out;
                                 },
                                 [](const TraceValue::Object& object) {
                                     Json out = Json::object();
                                     addFields(out, object);
                                     return out;
                                 },
                                 [](const auto& scalar) { return Json(scalar); }},
                      value.data());
}

double traceNumber(double v) {
    if (!std::isfinite(v)) return 0.0;
    const double r = std::round(v * 10000.0) / 10000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

Trace::Trace(std::ostream& out) : out_(&out), clock_([] { return engine::Director::instance().time(); }) {}

std::unique_ptr<Trace> Trace::open(const std::string& target, std::string* error) {
    if (target == "-") return std::make_unique<Trace>(std::cout);
    errno = 0;
    auto file = std::make_unique<std::ofstream>(target, std::ios::binary | std::ios::trunc);
    if (!*file) {
        if (error) *error = "cannot create the trace file " + target + ": " + (errno ? std::strerror(errno) : "unknown error");
        return nullptr;
    }
    auto trace = std::make_unique<Trace>(*file);
    trace->file_ = std::move(file);
    return trace;
}

void Trace::event(std::string_view ev, const TraceFields& fields) {
    Json line = Json::object();
    line["t"] = traceNumber(clock_());
    line["ev"] = ev;
    addFields(line, fields);
    // Invalid UTF-8 from a log line must not abort the run.
    *out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Each line reaches the file at once, so a crash leaves the trace up to it.
    errno = 0;
    out_->flush();
    if (!out_->good() && failure_.empty()) failure_ = errno ? std::strerror(errno) : "the stream failed";
}

}  // namespace desktop
