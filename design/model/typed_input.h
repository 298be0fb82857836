#pragma once

#include <string>
#include <string_view>

// One row of the registry of typed inputs: everything about one input a
// builder types beyond the wizard's own steps (how the coil is built, how it
// is run), written once. The design file's reader and writer, the command
// line's help, the analysis dialog, the page and its bindings all take the
// input's name, key, label, unit and help from here, so that an input has
// one name everywhere.
namespace coil {

template<class Inputs, class Input> struct TypedInput {
    Input input;
    // Its one name on every face: the dialog's field and the page's.
    std::string_view id;
    std::string Inputs::*text; // its text in the inputs
    // The words its field is labelled with and every message names it by,
    // its unit in brackets.
    std::string_view meaning;
    std::string_view unit; // alone: "cm"; empty for a count
    // Its key within its section of a design file: "base_height",
    // "top_load.diameter".
    std::string_view key;
    std::string_view help; // what it is and its default, for the command line's help
    std::string_view usedWhen; // when the analysis reads it, in words
};

// The key's last part: "top_load.diameter" names "diameter" in the top
// load's object.
constexpr std::string_view LastKeyPart(std::string_view key)
{
    const std::size_t dot = key.rfind('.');
    return dot == std::string_view::npos ? key : key.substr(dot + 1);
}

} // namespace coil
