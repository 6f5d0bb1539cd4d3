// Trace values as JSON, for the code that writes trace lines as text or reads them back.
#pragma once

#include <nlohmann/json.hpp>

#include "desktop/Trace.h"

namespace desktop {

// Ordered, so an object's fields print in the order they were given.
using Json = nlohmann::ordered_json;

Json toJson(const TraceValue& value);

}  // namespace desktop
