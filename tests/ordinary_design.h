#pragma once

#include "design/run.h"

#include <functional>

namespace coil::test {

// A 10 cm secondary wound 50 cm high with the 0.27 mm wire, a 30 cm sphere,
// a 10 kV 30 mA supply and 1200 V 270000 pF induction-cooker capacitors: the
// design the window walks type too.
inline DesignInputs OrdinaryDesign()
{
    DesignInputs in;
    in.secondaryDiameter = "10";
    in.height = "50";
    in.wire = 2;
    in.topLoadWay = TopLoadWay::Sphere;
    in.sphereDiameter = "30";
    in.supplyVoltage = "10000";
    in.supplyCurrent = "30";
    in.capacitorRating = "1200";
    in.capacitorCapacitance = "270000";
    in.capacitorKind = 4;
    return in;
}

// The ordinary design with one change.
inline DesignInputs DesignWith(const std::function<void(DesignInputs&)>& change)
{
    DesignInputs in = OrdinaryDesign();
    change(in);
    return in;
}

} // namespace coil::test
