// Example objects: the shapes the examples and Rotawin load, built point by point and written
// with the object library's own Save, and the model the knot example brings in with ostra import.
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

// The big robot in three compounds, each drawn in its own colour, standing for the perspective
// view (y up, facing +z, 710 high). Every compound's centre lies on the y axis, so one turn
// about Y turns all three alike; arms and legs carry unjoined
// mirror points that put their centres on the shoulder and the hip, where they swing.
// Body: 1 torso, 2 left leg, 3 right leg.
std::unique_ptr<obj::GroupObject> RobotBody(const std::string& name);
// Arms: 1 left arm, 2 right arm (the right arm is on +x).
std::unique_ptr<obj::GroupObject> RobotArms(const std::string& name);
// Head: 1 head with eyes and mouth, 2 antenna.
std::unique_ptr<obj::GroupObject> RobotHead(const std::string& name);
// A faceted sphere, radius 220: 16 meridians and 7 parallels, 114 points, 240 edges.
std::unique_ptr<obj::WireObject> Globe(const std::string& name);

// A (2,3) torus knot as a ribbon of two strands and their rungs, as OBJ text (v and l lines):
// the model the knot example imports with `ostra import torus_knot.obj torus_knot.3d2 --fit`.
std::string TorusKnotObj();
inline constexpr const char* kTorusKnotObjName = "torus_knot.obj";

// The object files WriteExamples writes, in order (Rotawin's spellings in their own folder).
std::vector<std::string> ExampleFileNames();

// Writes every object file into folder (Rotawin's under folder/rotawin, made when missing).
// On a failure: that Save's result, and failedName names the file.
obj::IoResult WriteExamples(const std::string& folder, std::string& failedName);

}  // namespace examples
