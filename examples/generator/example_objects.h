// Example objects: the box, the pyramid and the robot that the examples and Rotawin load,
// built point by point and written with the object library's own Save.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lib3d/objects/group_object.h"
#include "lib3d/objects/wire_object.h"

namespace examples {

// A 160 x 120 x 100 box about the origin: 8 points, 12 edges.
std::unique_ptr<obj::WireObject> Box(const std::string& name);
// A square pyramid, base 160 x 160, 150 high, its mean point at the origin: 5 points, 8 edges.
std::unique_ptr<obj::WireObject> Pyramid(const std::string& name);
// A standing robot, z up, 230 high: torso, head, two arms, two legs and an antenna.
std::unique_ptr<obj::GroupObject> Robot(const std::string& name);

// The files WriteExamples writes, in order (the box and the pyramid under both spellings
// that scripts and Rotawin open).
std::vector<std::string> ExampleFileNames();

// Writes every example file into folder. On a failure: that Save's result, and failedName
// names the file.
obj::IoResult WriteExamples(const std::string& folder, std::string& failedName);

}  // namespace examples
