// The tests read the journal and the reports with the host's JSON reader.
#pragma once

#include "platform/host/json_reader.h"

namespace e2e {

using host::JsonValue;
using host::parse_json;

}  // namespace e2e
