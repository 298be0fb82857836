#!/usr/bin/env python3
"""Writes the designs of the command line's regression sweep, one JSON per line.

    python3 tools/make_sweep.py > tests/data/sweep_designs.jsonl

The designs come from a fixed seed: mostly what hobbyists type, with odd
texts mixed in so that every step meets its faults now and then. The
recorded answers (tests/data/sweep_results.jsonl) are what coilwizard-cli
printed for them; the sweep test holds every later build to those bytes.
"""

import json
import random

SENSIBLE = {
    "diameter": ["5", "7.5", "8", "10", "11", "16", "20", "25", "3", "1"],
    "turns": ["500", "800", "1000", "1200", "1500", "2000", "100"],
    "height": ["5", "20", "30", "45", "50", "60", "80"],
    "custom_wire": ["0.3", "0.45", "0.25", "", "0"],
    "sphere": ["10", "15", "20", "30", "45", "60", "200"],
    "area": ["100", "700", "2827.433", "5000"],
    "voltage": ["2000", "5000", "8000", "10000", "12000", "15000", "500"],
    "current": ["10", "20", "30", "50", "100"],
    "rating": ["630", "1200", "1600", "2000", "3000"],
    "capacitance": ["1000", "10000", "47000", "100000", "270000", "330000", "1000000"],
}
ODD = ["", "0", "-5", "abc", "12cm", "1E400", "1E39", "1e-30", " 7 ", "１２", "1E300", "-0"]


def text(rng, key):
    return rng.choice(ODD) if rng.random() < 0.08 else rng.choice(SENSIBLE[key])


def design(rng):
    secondary = {"diameter": text(rng, "diameter")}
    if rng.random() < 0.6:
        secondary["turns"] = text(rng, "turns")
    else:
        secondary["height"] = text(rng, "height")
    wire = rng.randrange(9)  # 8: no wire chosen
    secondary["wire"] = None if wire == 8 else wire
    if wire == 7 or rng.random() < 0.05:
        secondary["custom_wire"] = text(rng, "custom_wire")
    top_load = {}
    way = rng.randrange(5)
    if way == 0:
        top_load["shape"] = "area"
        top_load["area"] = text(rng, "area")
    elif way == 1:
        top_load["shape"] = None
    else:
        top_load["shape"] = "sphere"
        if rng.random() < 0.9:
            top_load["diameter"] = text(rng, "sphere")
    bank = {
        "supply_voltage": text(rng, "voltage"),
        "supply_current": text(rng, "current"),
        "cap_rating": text(rng, "rating"),
        "cap_capacitance": text(rng, "capacitance"),
        "kind": rng.randrange(1, 6),
    }
    return {"secondary": secondary, "top_load": top_load, "bank": bank}


# Paths that random picks seldom reach: the parameter sheet's own faults and
# a top load too large for the windows' variables.
RARE = [
    {"secondary": {"diameter": "10", "height": "50", "wire": 2}, "top_load": {"shape": "sphere", "diameter": "1E30"},
     "bank": {"supply_voltage": "1E300", "supply_current": "1E-5", "cap_rating": "1200",
              "cap_capacitance": "270000", "kind": 4}},
    {"secondary": {"diameter": "1E19", "turns": "1E19", "wire": 2}, "top_load": {"shape": "sphere", "diameter": "1E36"},
     "bank": {"supply_voltage": "10000", "supply_current": "30", "cap_rating": "1200",
              "cap_capacitance": "270000", "kind": 4}},
    {"secondary": {"diameter": "10", "height": "50", "wire": 2}, "top_load": {"shape": "area", "area": "-5"},
     "bank": {"supply_voltage": "10000", "supply_current": "30", "cap_rating": "1200",
              "cap_capacitance": "270000", "kind": 4}},
    {"secondary": {"diameter": "10", "height": "50", "wire": 2}, "top_load": {"shape": "sphere", "diameter": "1E39"},
     "bank": {"supply_voltage": "10000", "supply_current": "30", "cap_rating": "1200",
              "cap_capacitance": "270000", "kind": 4}},
]


def main():
    rng = random.Random(20261213)
    for _ in range(400):
        print(json.dumps(design(rng), ensure_ascii=False))
    for rare in RARE:
        print(json.dumps(rare, ensure_ascii=False))


if __name__ == "__main__":
    main()
