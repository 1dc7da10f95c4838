/*
 * Converts between Euler angles, directions and quaternions. Euler and EulerAngles must agree on
 * the order y * x * z: changing it in one breaks the round trip.
 */
#include "engine/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Orvane::Engine::Math {

Quaternion Euler(const Vector3& degrees) {
  const Quaternion qx = glm::angleAxis(degrees.x * DEG2RAD, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(degrees.y * DEG2RAD, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(degrees.z * DEG2RAD, Vector3(0, 0, 1));
  // The rightmost factor acts first, so z turns before x and x before y.
  return glm::normalize(qy * qx * qz);
}

static float Wrap360(float degrees) {
  float v = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
  if (v < 0) v += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
  if (v >= 360.0f) v -= 360.0f;
  return v;
}

Vector3 EulerAngles(const Quaternion& qIn) {
  const Quaternion q = glm::normalize(qIn);
  // Decomposition of R = Ry * Rx * Rz.
  const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float x, y, z;
  // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart. All
  // of that turn goes to y: Euler(90, 30, 10) comes back as about (90, 20, 0).
  if (std::fabs(sinX) >= 0.99999f) {
    x = std::copysign(PI / 2.0f, sinX);
    y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    z = 0.0f;
  } else {
    x = std::asin(std::clamp(sinX, -1.0f, 1.0f));
    y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  return {Wrap360(x * RAD2DEG), Wrap360(y * RAD2DEG), Wrap360(z * RAD2DEG)};
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  Quaternion target = b;
  // q and -q are the same rotation; flipping the sign picks the shorter way round.
  if (glm::dot(a, b) < 0.0f) target = -b;
  return glm::normalize(glm::slerp(a, target, t));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  // Too short to give a direction, and normalizing it would divide by nearly zero.
  if (glm::length(forward) < 1e-6f) return Quaternion(1, 0, 0, 0);
  const Vector3 f = glm::normalize(forward);
  Vector3 u = up;
  // An up almost parallel to forward makes the cross product vanish, so another axis stands in: y,
  // or z when forward itself is close to y.
  if (std::fabs(glm::dot(f, glm::normalize(up))) > 0.9999f)
    u = std::fabs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
  const Vector3 r = glm::normalize(glm::cross(u, f));
  // Recomputed at right angles to both, because quat_cast needs a pure rotation matrix.
  const Vector3 u2 = glm::cross(f, r);
  glm::mat3 m(r, u2, f);  // columns: right, up, forward (+z forward)
  return glm::normalize(glm::quat_cast(m));
}

float WrapAngle180(float degrees) {
  float v = Wrap360(degrees);
  // 270 becomes -90, while 180 stays 180.
  if (v > 180.0f) v -= 360.0f;
  return v;
}

}  // namespace Orvane::Engine::Math
