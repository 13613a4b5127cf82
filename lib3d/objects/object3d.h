// Object3D: what every 3D object has (placement, name, colour, centre, the Projected flag) and
// the eighteen virtual operations, declared in their fixed slot order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "lib3d/geometry/projection.h"
#include "lib3d/geometry/transform.h"
#include "lib3d/geometry/vec3.h"
#include "lib3d/objects/draw_target.h"
#include "lib3d/objects/io_result.h"
#include "lib3d/objects/object_file.h"
#include "numeric/real48.h"

namespace obj {

// One byte; values other than these three are accepted and act on no axis.
enum class Axis : std::uint8_t { X = 0, Y = 1, Z = 2 };

// Never created by itself: WireObject and GroupObject fill in the abstract slots. One operation
// calls another always through the object's class, so a subclass's overrides take effect
// inside inherited operations.
class Object3D {
 public:
  Object3D(const Object3D&) = delete;
  Object3D& operator=(const Object3D&) = delete;

  // Slot 0, Destroy: releases the object with everything it owns.
  virtual ~Object3D() = default;
  // Slot 1: the current colour := Colour, then Draw.
  virtual void Show(draw::Target target);
  // Slot 2: the current colour := 0, then Draw.
  virtual void Hide(draw::Target target);
  // Slot 3: projects if the screen points are stale, then draws in the current colour.
  virtual void Draw(draw::Target target) = 0;
  // Slot 4: recomputes the screen points with the projection onto the screen; Projected := true.
  virtual void Project(const geo::Projection& projection, const geo::Viewport& screen) = 0;
  // Slots 5 .. 13: placement. Each but ComputeCentre clears Projected.
  virtual void MoveAlongAxis(Axis axis, num::Real48 distance);
  virtual void MoveBy(std::int16_t dx, std::int16_t dy, std::int16_t dz);
  virtual void ScaleAlongAxis(Axis axis, num::Real48 factor);
  virtual void ScaleBy(num::Real48 sx, num::Real48 sy, num::Real48 sz);
  virtual void RotateAboutAxis(Axis axis, num::Real48 degrees);
  // Moves by whole numbers so that Centre lands within 0.5 of (x, y, z); offsets beyond the
  // 16-bit range are clamped to it.
  virtual void MoveCentreTo(num::Real48 x, num::Real48 y, num::Real48 z);
  virtual void FreezeAtOrigin() = 0;
  virtual void ComputeCentre() = 0;
  // Transform := identity; Centre stays where it was.
  virtual void ResetTransform();
  // Slots 14, 15: the file named Name, read through ReadFrom or written through WriteTo.
  virtual IoResult Load();
  virtual IoResult Save() const;
  // Load's reading from bytes in memory instead of the file named Name (not a slot).
  IoResult LoadFromBytes(std::span<const std::uint8_t> bytes);
  // Slots 16, 17: the object's body on an open stream; failures only mark the stream.
  virtual void WriteTo(ObjectFile& f) const = 0;
  virtual void ReadFrom(ObjectFile& f) = 0;

  geo::Transform Transform;  // the placement in the world; identity when created
  std::string Name;          // the file Load reads and Save writes, used unchanged
  std::uint16_t Colour;      // what Show draws in
  geo::Vec3 Centre;          // in world coordinates
  bool Projected = false;    // true while the screen points agree with Transform

  // Names are cut to this many characters.
  static constexpr std::size_t kMaxName = 255;

 protected:
  Object3D(const std::string& name, std::uint16_t colour);

 private:
  // Load's work once the stream is open: the body, the result, the centre.
  IoResult LoadFrom(ObjectFile& f);
  // Scaling and rotation act about Centre: out to the origin, the operation, back.
  template <class Operation>
  void AboutCentre(Operation operation);
};

}  // namespace obj
