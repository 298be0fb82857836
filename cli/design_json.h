#pragma once

#include "steps/design_chain.h"

#include <string>
#include <string_view>

// The command line's JSON: one design in, its field texts out.
namespace coil::cli {

// Reads one design from `text` into `in`. On unreadable input (not JSON, a
// wrong type, a missing or unknown key, a value out of range, both turns and
// height given) returns false with a message for the user that names the key.
bool ReadDesign(std::string_view text, DesignInputs& in, std::string& message);

// Appends the result of a design as one JSON object, without a line break:
// each step that ran, with its fields' texts, and the error when a step failed.
void AppendResult(const DesignResult& result, std::string& out);

// Appends {"error": {"step": "input", "message": …}} for an unreadable line of
// a batch.
void AppendInputError(std::string_view message, std::string& out);

// Appends `text` as a JSON string; anything that is not UTF-8 becomes U+FFFD.
void AppendJsonString(std::string_view text, std::string& out);

} // namespace coil::cli
