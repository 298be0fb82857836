#pragma once

#include "design/run.h"

#include <span>
#include <string>
#include <string_view>

// A design in JSON: its inputs read from a text, its result written as one.
namespace coil {

// Reads one design from `text` (a design file or the command line's input)
// into `in`. On unreadable input (not JSON, a format or version this program
// does not know, a wrong type, a missing or unknown key, a value out of range,
// both turns and height given) returns false with a message for the user that
// names the key or, for a text that is no JSON, the line.
bool ReadDesign(std::string_view text, DesignInputs& in, std::string& message);

// The supply side of a design from an object that holds more: its bank
// section (required) and its operation section (optional), read as
// ReadDesign reads them, with the same messages; the keys `others` may stand
// beside them and their values are left to whoever reads them (the design
// assistant's own keys). Any other key is refused, named. With
// `capacitorOptional` the bank's capacitor (rating, capacitance, kind) may
// be left out, for the assistant to choose one to buy.
bool ReadSupplySide(std::string_view text, std::span<const std::string_view> others, DesignInputs& in,
    std::string& message, bool capacitorOptional = false);

// Appends the inputs of a design as one JSON object, without a line break, as
// ReadDesign reads them back: a text typed only when typed, a choice not made
// as null.
void AppendDesign(const DesignInputs& in, std::string& out);

// A design file: the inputs as AppendDesign writes them, a step a line, with
// the file's format and version first.
std::string DesignFileText(const DesignInputs& in);

// Whether the result carries the samples of the bang's curves (the command
// line's --curves), or only its figures.
enum class BangCurves { Left, Written };

// Appends the result of a design as one JSON object, without a line break:
// each step that ran, with its fields' texts, and the error when a step failed.
void AppendResult(const DesignResult& result, std::string& out, BangCurves curves = BangCurves::Left);

// Appends the analysis's view as one JSON object, as the result's
// analysis.view holds it: what the page renders, as the windows render it.
void AppendViewJson(const AnalysisView& view, std::string& out);

// Appends {"error": {"step": "input", "message": …}} for an unreadable line of
// a batch.
void AppendInputError(std::string_view message, std::string& out);

} // namespace coil
