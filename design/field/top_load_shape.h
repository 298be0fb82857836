#pragma once

// The top load's shape: the field model's and the construction's, in the
// order the dialog lists them.
namespace coil::field {

enum class TopLoadShape {
    Sphere, // a metal sphere
    Toroid, // given by its overall and its tube diameter
    None, // a bare secondary
};

inline constexpr TopLoadShape kTopLoadShapes[] = {TopLoadShape::Sphere, TopLoadShape::Toroid, TopLoadShape::None};

} // namespace coil::field
