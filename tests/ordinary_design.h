#pragma once

#include "design/analysis/operation.h"
#include "design/run.h"

#include <cmath>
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

// 10 cm wound with 1000 turns of a custom 0.3 mm wire, an area of 2827.433
// cm², 10 kV 30 mA and 1600 V 100000 pF kind 2.
inline DesignInputs CustomDesign()
{
    return DesignWith([](DesignInputs& d) {
        d.height.clear();
        d.turns = "1000";
        d.wire = kCustomWire;
        d.wireDiameter = "0.3";
        d.topLoadWay = TopLoadWay::Area;
        d.sphereDiameter.reset();
        d.area = "2827.433";
        d.capacitorRating = "1600";
        d.capacitorCapacitance = "100000";
        d.capacitorKind = 2;
    });
}

// A 3 cm sphere and a 1000 V 100 mA supply: L2 too small for any spiral.
// The drawing says so in its closing message, with the bank that would tune
// the coil by the field model's resonance, as the windows give it.
inline DesignInputs NoSpiralDesign()
{
    return DesignWith([](DesignInputs& d) {
        d.sphereDiameter = "3";
        d.supplyVoltage = "1000";
        d.supplyCurrent = "100";
    });
}

// The ordinary design as the operation sees it: 10 kV 30 mA, the bank as
// built of eleven 270 nF capacitors at 960 V in series (24.55 nF, where C2 is
// 28.65 nF), a 44.37 mH secondary at 19.36 pF effective (the field model's
// figure), k 0.138, and the primary at its tap tuned to the secondary.
inline CoilCircuit OrdinaryCircuit()
{
    CoilCircuit c;
    c.supplyVolts = 10000;
    c.supplyAmps = 0.030;
    c.bankCapacitanceF = 270e-9 / 11;
    c.series = 11;
    c.parallel = 1;
    c.capacitorF = 270e-9;
    c.capacitorVolts = 960;
    c.secondaryInductanceH = 44.3679e-3;
    c.effectiveCapacitanceF = 19.36e-12;
    c.coupling = 0.138;
    const double omega = 1 / std::sqrt(*c.secondaryInductanceH * *c.effectiveCapacitanceF);
    c.primaryInductanceH = 1 / (omega * omega * c.bankCapacitanceF);
    return c;
}

} // namespace coil::test
