// Object3D: construction, showing and hiding, the placement operations and the file round trip
// shared by every kind of object.
#include "lib3d/objects/object3d.h"

namespace obj {

namespace {

using num::Real48;

using AxisStep = void (geo::Transform::*)(Real48);

// Per axis, in Axis order; any other axis value finds no entry.
constexpr AxisStep kTranslate[] = {&geo::Transform::TranslateX, &geo::Transform::TranslateY,
                                   &geo::Transform::TranslateZ};
constexpr AxisStep kScale[] = {&geo::Transform::ScaleX, &geo::Transform::ScaleY,
                               &geo::Transform::ScaleZ};
constexpr AxisStep kRotate[] = {&geo::Transform::RotateX, &geo::Transform::RotateY,
                                &geo::Transform::RotateZ};
constexpr Real48 geo::Vec3::*kComponent[] = {&geo::Vec3::x, &geo::Vec3::y, &geo::Vec3::z};

bool Known(Axis axis) {
  return static_cast<std::uint8_t>(axis) <= 2;
}
std::size_t Index(Axis axis) {
  return static_cast<std::size_t>(axis);
}

// target - from, rounded (halves away from zero), clamped to the 16-bit range first so that a
// far target moves the object as far as one step can, towards it.
std::int16_t WholeOffset(Real48 target, Real48 from) {
  Real48 d = target - from;
  if (d > Real48(INT16_MAX)) return INT16_MAX;
  if (d < Real48(INT16_MIN)) return INT16_MIN;
  return num::Round16(d);
}

}  // namespace

Object3D::Object3D(const std::string& name, std::uint16_t colour)
    : Name(name.substr(0, kMaxName)), Colour(colour), Centre(geo::Origin) {
  Transform.InitIdentity();
}

void Object3D::Show(draw::Target target) {
  draw::ShowPen pen(target, Colour);
  Draw(target);
}

void Object3D::Hide(draw::Target target) {
  draw::HidePen pen(target);
  Draw(target);
}

void Object3D::MoveAlongAxis(Axis axis, Real48 distance) {
  if (Known(axis)) {
    (Transform.*kTranslate[Index(axis)])(distance);
    Centre.*kComponent[Index(axis)] += distance;
  }
  Projected = false;
}

void Object3D::MoveBy(std::int16_t dx, std::int16_t dy, std::int16_t dz) {
  Real48 x(dx), y(dy), z(dz);
  Transform.Translate(x, y, z);
  Centre.x += x;
  Centre.y += y;
  Centre.z += z;
  Projected = false;
}

template <class Operation>
void Object3D::AboutCentre(Operation operation) {
  Transform.Translate(-Centre.x, -Centre.y, -Centre.z);
  operation();
  Transform.Translate(Centre.x, Centre.y, Centre.z);
  Projected = false;
}

void Object3D::ScaleAlongAxis(Axis axis, Real48 factor) {
  AboutCentre([&] {
    if (Known(axis)) (Transform.*kScale[Index(axis)])(factor);
  });
}

void Object3D::ScaleBy(Real48 sx, Real48 sy, Real48 sz) {
  AboutCentre([&] { Transform.Scale(sx, sy, sz); });
}

void Object3D::RotateAboutAxis(Axis axis, Real48 degrees) {
  AboutCentre([&] {
    if (Known(axis)) (Transform.*kRotate[Index(axis)])(degrees);
  });
}

void Object3D::MoveCentreTo(Real48 x, Real48 y, Real48 z) {
  std::int16_t dx = WholeOffset(x, Centre.x);
  std::int16_t dy = WholeOffset(y, Centre.y);
  std::int16_t dz = WholeOffset(z, Centre.z);
  MoveBy(dx, dy, dz);
}

void Object3D::ResetTransform() {
  Transform.InitIdentity();
  Projected = false;
}

// A failed read leaves the object empty; its centre is then not computed.
IoResult Object3D::Load() {
  ObjectFile f;
  if (IoResult opened = f.Open(Name); opened != kIoOk) return opened;
  return LoadFrom(f);
}

IoResult Object3D::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  ObjectFile f;
  f.OpenBytes(bytes);
  return LoadFrom(f);
}

IoResult Object3D::LoadFrom(ObjectFile& f) {
  ReadFrom(f);
  IoResult r = f.TakeResult();
  IoResult closed = f.Close();
  if (r == kIoOk) r = closed;
  if (r == kIoOk) ComputeCentre();
  Projected = false;
  return r;
}

// A close that fails (the last buffered records not written) counts as a failed write.
IoResult Object3D::Save() const {
  ObjectFile f;
  if (IoResult created = f.Create(Name); created != kIoOk) return created;
  WriteTo(f);
  IoResult r = f.TakeResult();
  IoResult closed = f.Close();
  return r != kIoOk ? r : closed;
}

}  // namespace obj
