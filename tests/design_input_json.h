#pragma once

#include "steps/design_chain.h"

#include <nlohmann/json.hpp>

namespace coil::test {

// A design as a script hands it to coilwizard-cli.
inline nlohmann::json ToJson(const DesignInputs& in)
{
    nlohmann::json secondary {{"diameter", in.diameter}, {"turns", in.turns}, {"height", in.height}};
    secondary["wire"] = in.wire ? nlohmann::json(*in.wire) : nlohmann::json(nullptr);
    if (in.customWire)
        secondary["custom_wire"] = *in.customWire;
    nlohmann::json topLoad {{"shape", nullptr}};
    if (in.shape)
        topLoad["shape"] = *in.shape == TopLoadShape::Sphere ? "sphere" : "area";
    if (in.sphereDiameter)
        topLoad["diameter"] = *in.sphereDiameter;
    if (in.area)
        topLoad["area"] = *in.area;
    return {{"secondary", secondary}, {"top_load", topLoad},
        {"bank",
            {{"supply_voltage", in.supplyVoltage}, {"supply_current", in.supplyCurrent}, {"cap_rating", in.capRating},
                {"cap_capacitance", in.capCapacitance}, {"kind", in.kind}}}};
}

} // namespace coil::test
