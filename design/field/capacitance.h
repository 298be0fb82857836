#pragma once

#include "design/field/mesh.h"

#include <optional>
#include <vector>

// The electrostatics of a mesh: the charges its elements take at the
// voltages they are held at, summed into capacitances. In free space or above
// the grounded floor z = 0, and under a grounded ceiling z = ceilingM where
// one is given (only with the floor).
namespace coil::field {

// The capacitance matrix of the winding's joints 1..sections (joint 0, the
// base, grounded), farad, row by row: the joints' voltages spread linearly
// along the winding between them, the top joint's over the top load, none
// over the grounded elements. Symmetric.
std::vector<double> JointCapacitanceF(
    const Mesh& mesh, int sections, bool floor, std::optional<double> ceilingM = std::nullopt);

// The capacitance of all the mesh's elements held at one voltage (those
// held at ground staying there), farad.
double MeshCapacitanceF(const Mesh& mesh, bool floor, std::optional<double> ceilingM = std::nullopt);

} // namespace coil::field
