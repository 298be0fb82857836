// Any bytes as a design file: a clear message or a design, never a crash or a
// hang; only JSON reads. A design that reads is written back and reads as itself (its
// construction too), and loading it into the wizard and saving it again
// settles at once.
#include "design/format/design_json.h"
#include "design/model/model.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    coil::DesignInputs in;
    std::string message;
    if (!coil::ReadDesign(text, in, message)) {
        if (message.empty())
            Fail("refused without a message");
        return 0;
    }
    // What reads as a design is JSON to a well-kept parser too.
    if (!nlohmann::json::accept(text))
        Fail("read a design from what is no JSON");

    // A construction's values are kept as texts, usable or not; what the
    // check refuses it says why.
    if (in.construction) {
        const auto checked = coil::ReadConstruction(*in.construction);
        if (!checked.ok() && checked.fault().reason.empty())
            Fail("a construction refused without a reason");
    }

    coil::DesignInputs again;
    if (!coil::ReadDesign(coil::DesignFileText(in), again, message))
        Fail(("a saved design does not read back: " + message).c_str());
    if (!(again == in))
        Fail("a saved design reads back otherwise");

    coil::DesignModel design;
    design.Load(in);
    const coil::DesignInputs typed = design.Typed();
    design.Load(typed);
    if (!(design.Typed() == typed))
        Fail("loading what was saved does not settle");
    return 0;
}
