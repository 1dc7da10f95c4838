/*
 * Stores cubic segments as polynomial coefficients and builds two lookup structures over them: a
 * table of arc lengths at 16 steps per segment and a tree of bounding boxes. Build must run before
 * queries give anything but their empty-curve answers. Distance lookups find a table step by
 * binary search and refine inside it by integration and Newton steps. Nearest-point lookups prune
 * with the tree, compare against the table's chords and then refine on the curve itself.
 * Parameters and distances are normalised first, which is where open and closed curves part ways.
 */
#include "engine/spline/CubicCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvane::Engine {

namespace {
constexpr int K = CubicCurve::SAMPLES_PER_SEGMENT;

// Five-point Gauss-Legendre on [-1, 1]: exact for polynomials up to degree 9, which makes the
// speed integral over a sixteenth of a cubic segment accurate to rounding.
constexpr double GL_NODES[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
// The weights add up to 2, the width of [-1, 1], so SubLength scales the sum by half its real
// interval.
constexpr double GL_WEIGHTS[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                  0.2369268850561891};

Vector3 SegmentPosition(const CubicCurve::Segment& s, float t) { return ((s.a * t + s.b) * t + s.c) * t + s.d; }
Vector3 SegmentVelocity(const CubicCurve::Segment& s, float t) { return (s.a * (3.0f * t) + s.b * 2.0f) * t + s.c; }
Vector3 SegmentAcceleration(const CubicCurve::Segment& s, float t) { return s.a * (6.0f * t) + s.b * 2.0f; }

// Zero inside the box. The squared form compares directly with the squared distances in
// NearestParam: x = 3 beside a box ending at x = 1 gives 4.
double DistanceSquaredToBox(const Vector3& p, const Vector3& lo, const Vector3& hi) {
  double sum = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double d = p[i] < lo[i] ? lo[i] - p[i] : (p[i] > hi[i] ? p[i] - hi[i] : 0.0);
    sum += d * d;
  }
  return sum;
}
}  // namespace

CubicCurve::Segment CubicCurve::Segment::Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                                const Vector3& p3) {
  // Control points 0, 1, 2, 3 on a line give a = b = 0, c = 3, d = 0, so p(t) = 3t runs at an even
  // speed.
  return {-p0 + 3.0f * p1 - 3.0f * p2 + p3, 3.0f * p0 - 6.0f * p1 + 3.0f * p2, 3.0f * (p1 - p0), p0};
}

CubicCurve::Segment CubicCurve::Segment::Hermite(const Vector3& p0, const Vector3& m0, const Vector3& p1,
                                                 const Vector3& m1) {
  // These coefficients give p(0) = p0 and p(1) = p1 with velocities m0 and m1, so segments sharing
  // a point and its tangent join smoothly.
  return {2.0f * p0 + m0 - 2.0f * p1 + m1, -3.0f * p0 - 2.0f * m0 + 3.0f * p1 - m1, m0, p0};
}

CubicCurve::Segment CubicCurve::Segment::CatmullRom(const Vector3& p0In, const Vector3& p1, const Vector3& p2,
                                                    const Vector3& p3In) {
  constexpr float EPSILON = 1e-4f;
  const float t12 = std::sqrt(glm::length(p2 - p1));
  // The two points practically coincide. A constant segment keeps the numbering of u intact and
  // avoids dividing by zero below, where t12 may stand in for t01 and t23.
  if (t12 < EPSILON) return {Vector3(0.0f), Vector3(0.0f), Vector3(0.0f), p1};
  // A neighbour on top of its point gives no direction; mirror the segment instead.
  Vector3 p0 = p0In, p3 = p3In;
  float t01 = std::sqrt(glm::length(p1 - p0));
  // The mirrored point lies as far from p1 as p2 does, so its knot spacing is t12 as well.
  if (t01 < EPSILON) p0 = 2.0f * p1 - p2, t01 = t12;
  float t23 = std::sqrt(glm::length(p3 - p2));
  if (t23 < EPSILON) p3 = 2.0f * p2 - p1, t23 = t12;
  // Tangents are scaled by t12 to fit the segment's own 0 to 1. On a line with p0 = -4, p1 = 0, p2
  // = 1, t01 is 2 and t12 is 1, so m1 = 1 + (4/2 - 5/3) = 4/3.
  const Vector3 m1 = (p2 - p1) + t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12));
  const Vector3 m2 = (p2 - p1) + t12 * ((p3 - p2) / t23 - (p3 - p1) / (t12 + t23));
  return Hermite(p1, m1, p2, m2);
}

void CubicCurve::Clear() {
  m_Segments.clear();
  m_Cumulative.clear();
  m_SamplePositions.clear();
  m_StepStartSpeed.clear();
  m_StepEndSpeed.clear();
  m_Nodes.clear();
  m_Closed = false;
}

void CubicCurve::Build(std::vector<Segment> segments, bool closed) {
  Clear();
  m_Segments = std::move(segments);
  m_Closed = closed && !m_Segments.empty();
  const int n = SegmentCount();
  if (n == 0) return;
  const size_t steps = static_cast<size_t>(n) * K;
  m_Cumulative.reserve(steps + 1);
  m_SamplePositions.reserve(steps + 1);
  m_StepStartSpeed.reserve(steps);
  m_StepEndSpeed.reserve(steps);
  std::vector<Vector3> hullMin, hullMax;
  hullMin.reserve(n);
  hullMax.reserve(n);
  double total = 0.0;
  for (int i = 0; i < n; ++i) {
    const Segment& s = m_Segments[i];
    for (int j = 0; j < K; ++j) {
      const float t0 = static_cast<float>(j) / K, t1 = static_cast<float>(j + 1) / K;
      // Pushed before this step's length is added, so entry k is the length up to the start of
      // step k, and the total follows after the loops. Two segments make 32 steps and 33 entries.
      m_Cumulative.push_back(total);
      m_SamplePositions.push_back(SegmentPosition(s, t0));
      m_StepStartSpeed.push_back(glm::length(SegmentVelocity(s, t0)));
      m_StepEndSpeed.push_back(glm::length(SegmentVelocity(s, t1)));
      total += SubLength(i, static_cast<double>(j) / K, static_cast<double>(j + 1) / K);
    }
    // The Bezier control points of a cubic enclose it.
    const Vector3 b0 = s.d, b1 = s.d + s.c / 3.0f, b2 = s.d + (2.0f * s.c + s.b) / 3.0f, b3 = s.a + s.b + s.c + s.d;
    hullMin.push_back(glm::min(glm::min(b0, b1), glm::min(b2, b3)));
    hullMax.push_back(glm::max(glm::max(b0, b1), glm::max(b2, b3)));
  }
  m_Cumulative.push_back(total);
  m_SamplePositions.push_back(SegmentPosition(m_Segments.back(), 1.0f));
  // A binary tree with n leaves has 2n - 1 nodes, so this reserve covers the whole build.
  m_Nodes.reserve(2 * static_cast<size_t>(n));
  BuildNode(0, n, hullMin, hullMax);
}

// Consecutive segments of a track lie near each other, so halving the index range makes a
// tight enough tree without sorting anything.
int CubicCurve::BuildNode(int first, int count, const std::vector<Vector3>& hullMin,
                          const std::vector<Vector3>& hullMax) {
  const int index = static_cast<int>(m_Nodes.size());
  m_Nodes.push_back({hullMin[first], hullMax[first], first, count});
  if (count == 1) return index;
  // Five segments split into 2 and 3; the count is at least 2 here, so neither half is empty.
  const int half = count / 2;
  const int left = BuildNode(first, half, hullMin, hullMax);
  const int right = BuildNode(first + half, count - half, hullMin, hullMax);
  // The reference is taken only after both recursive calls, because they append to m_Nodes. The
  // first segment's box stored above then gives way to the union of the children's boxes.
  Node& node = m_Nodes[index];
  node.left = left, node.right = right;
  node.min = glm::min(m_Nodes[left].min, m_Nodes[right].min);
  node.max = glm::max(m_Nodes[left].max, m_Nodes[right].max);
  return index;
}

double CubicCurve::SubLength(int segment, double t0, double t1) const {
  if (t1 == t0) return 0.0;
  const Segment& s = m_Segments[segment];
  // Maps the quadrature's [-1, 1] onto [t0, t1]: a node x becomes mid + half * x.
  const double half = 0.5 * (t1 - t0), mid = 0.5 * (t1 + t0);
  double sum = 0.0;
  for (int i = 0; i < 5; ++i)
    sum += GL_WEIGHTS[i] * glm::length(SegmentVelocity(s, static_cast<float>(mid + half * GL_NODES[i])));
  return sum * half;
}

double CubicCurve::NormalizeParam(double u) const {
  const double n = SegmentCount();
  if (n == 0) return 0.0;
  if (!m_Closed) return std::clamp(u, 0.0, n);
  // A closed curve of 3 segments maps 3.5 to 0.5, -0.5 to 2.5 and 3 itself to 0; an open one holds
  // them at 3, 0 and 3.
  u = std::fmod(u, n);
  return u < 0.0 ? u + n : u;
}

double CubicCurve::NormalizeDistance(double distance) const {
  const double length = Length();
  if (length <= 0.0) return 0.0;
  if (!m_Closed) return std::clamp(distance, 0.0, length);
  // On a closed curve the full length is the start again, so it maps to 0.
  distance = std::fmod(distance, length);
  return distance < 0.0 ? distance + length : distance;
}

// Needs at least one segment, so callers test Empty() first.
CubicCurve::Local CubicCurve::Split(double u) const {
  u = NormalizeParam(u);
  // On an open curve of 3 segments, u = 3 has no segment of its own and becomes segment 2 with t =
  // 1.
  const int segment = std::min(static_cast<int>(u), SegmentCount() - 1);
  return {segment, static_cast<float>(u - segment)};
}

Vector3 CubicCurve::Position(double u) const {
  if (Empty()) return Vector3(0.0f);
  const Local l = Split(u);
  return SegmentPosition(m_Segments[l.segment], l.t);
}

Vector3 CubicCurve::Velocity(double u) const {
  if (Empty()) return Vector3(0.0f);
  const Local l = Split(u);
  return SegmentVelocity(m_Segments[l.segment], l.t);
}

Vector3 CubicCurve::Acceleration(double u) const {
  if (Empty()) return Vector3(0.0f);
  const Local l = Split(u);
  return SegmentAcceleration(m_Segments[l.segment], l.t);
}

Vector3 CubicCurve::Direction(double u) const {
  const Vector3 v = Velocity(u);
  const float speed2 = glm::dot(v, v);
  if (speed2 > 1e-10f) return v / std::sqrt(speed2);
  // Stopped here (a collapsed handle, a repeated point): the chord around u shows the way.
  for (double h : {1e-3, 5e-2}) {
    // An open curve has nothing past its ends, so there the chord reaches to one side only; a
    // closed one lets Position wrap.
    const double lo = m_Closed ? u - h : std::max(0.0, u - h);
    const double hi = m_Closed ? u + h : std::min(static_cast<double>(SegmentCount()), u + h);
    const Vector3 chord = Position(hi) - Position(lo);
    if (glm::dot(chord, chord) > 1e-12f) return glm::normalize(chord);
  }
  // Even the wide chord has no length; a fixed unit vector still gives callers a direction.
  return Vector3(0.0f, 0.0f, 1.0f);
}

double CubicCurve::DistanceAtParam(double u) const {
  if (Empty()) return 0.0;
  u = NormalizeParam(u);
  const int last = SegmentCount() * K - 1;
  // u = 1.3 gives k = 20, which is the step of segment 1 starting at t = 0.25, so only 0.25 to 0.3
  // is left to integrate.
  const int k = std::clamp(static_cast<int>(u * K), 0, last);
  const int segment = k / K;
  return m_Cumulative[k] + SubLength(segment, static_cast<double>(k % K) / K, u - segment);
}

double CubicCurve::ParamAtDistance(double distance) const {
  if (Empty()) return 0.0;
  distance = NormalizeDistance(distance);
  const int last = SegmentCount() * K - 1;
  // Finds the first entry beyond the distance; the step before it holds the distance. Equal
  // entries are passed over, which skips steps without length. At the full length no entry lies
  // beyond, and the clamp picks the last step.
  const auto it = std::upper_bound(m_Cumulative.begin(), m_Cumulative.end(), distance);
  const int k = std::clamp(static_cast<int>(it - m_Cumulative.begin()) - 1, 0, last);
  const int segment = k / K;
  const double t0 = static_cast<double>(k % K) / K, t1 = t0 + 1.0 / K;
  const double span = m_Cumulative[k + 1] - m_Cumulative[k];
  // A step without length would make x a division by zero.
  if (span <= 0.0) return segment + t0;
  const double wanted = distance - m_Cumulative[k];
  const double h = t1 - t0, x = wanted / span;
  // Cubic Hermite guess of t from the speeds at both ends of the step; slopes held under three
  // times the secant keep it monotonic (Fritsch and Carlson), and a stopped end falls back to
  // the straight line.
  const double speed0 = m_StepStartSpeed[k], speed1 = m_StepEndSpeed[k];
  // The slope of t against x is span / speed. At an even speed both slopes equal h, and the guess
  // below reduces to t0 + x * h.
  const double m0 = speed0 > 1e-9 ? std::min(span / speed0, 3.0 * h) : h;
  const double m1 = speed1 > 1e-9 ? std::min(span / speed1, 3.0 * h) : h;
  const double x2 = x * x, x3 = x2 * x;
  double t = t0 + (x3 - 2 * x2 + x) * m0 + (-2 * x3 + 3 * x2) * h + (x3 - x2) * m1;
  t = std::clamp(t, t0, t1);
  // Newton on the exact arc length takes what is left of the error down to rounding.
  const double tolerance = 1e-7 * std::max(1.0, span);
  for (int i = 0; i < 3; ++i) {
    const double error = SubLength(segment, t0, t) - wanted;
    if (std::fabs(error) < tolerance) break;
    // Speed is the derivative of arc length by t, so error / speed is the Newton step. Near a stop
    // that quotient would explode, so the current t is kept.
    const double speed = glm::length(SegmentVelocity(m_Segments[segment], static_cast<float>(t)));
    if (speed < 1e-9) break;
    t = std::clamp(t - error / speed, t0, t1);
  }
  return segment + t;
}

double CubicCurve::NearestParam(const Vector3& point) const {
  if (Empty()) return 0.0;
  const int n = SegmentCount();
  double best = std::numeric_limits<double>::infinity();
  int bestK = 0;
  double bestFraction = 0.0;
  // Projects the point onto the 16 chords of one segment, clamped to their ends, and keeps the
  // nearest so far; a chord of no length counts as a point.
  auto scan = [&](int segment) {
    for (int k = segment * K, end = k + K; k < end; ++k) {
      const Vector3 a = m_SamplePositions[k], ab = m_SamplePositions[k + 1] - a;
      const float length2 = glm::dot(ab, ab);
      const float f = length2 > 0.0f ? std::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
      const Vector3 d = a + ab * f - point;
      const double d2 = glm::dot(d, d);
      if (d2 < best) best = d2, bestK = k, bestFraction = f;
    }
  };
  // Best first through the tree, with a fixed stack: its depth is the tree's, log2 of the count.
  struct Pending {
    int node;
    double bound;
  };
  // An inner node is swapped for its two children, a gain of one entry per level, and halving an
  // int count leaves far fewer than 64 levels.
  Pending stack[64];
  int top = 0;
  stack[top++] = {0, DistanceSquaredToBox(point, m_Nodes[0].min, m_Nodes[0].max)};
  while (top > 0) {
    const Pending p = stack[--top];
    // Tested on leaving the stack rather than on entry, since best may have shrunk in between.
    if (p.bound >= best) continue;
    const Node& node = m_Nodes[p.node];
    if (node.left < 0) {
      scan(node.first);
      continue;
    }
    const double boundLeft = DistanceSquaredToBox(point, m_Nodes[node.left].min, m_Nodes[node.left].max);
    const double boundRight = DistanceSquaredToBox(point, m_Nodes[node.right].min, m_Nodes[node.right].max);
    // The nearer child goes on top, so it is searched first and tightens the bound for the other.
    if (boundLeft <= boundRight) {
      stack[top++] = {node.right, boundRight};
      stack[top++] = {node.left, boundLeft};
    } else {
      stack[top++] = {node.left, boundLeft};
      stack[top++] = {node.right, boundRight};
    }
  }

  // The chord is close; Newton on the squared distance finds the curve's own nearest point.
  const double start = (bestK + bestFraction) / K;
  // The search may move one table step to either side of the best chord: bestK = 20 allows 19/16
  // to 22/16. On a closed curve this can cross the seam, and NormalizeParam at the end brings u
  // back.
  double lo = (bestK - 1.0) / K, hi = (bestK + 2.0) / K;
  if (!m_Closed) lo = std::max(lo, 0.0), hi = std::min(hi, static_cast<double>(n));
  double u = start;
  for (int i = 0; i < 8; ++i) {
    const Vector3 diff = Position(u) - point, v = Velocity(u), a = Acceleration(u);
    // Half the first and second derivatives of the squared distance; the halves cancel in slope /
    // curvature.
    const double slope = glm::dot(diff, v), curvature = glm::dot(v, v) + glm::dot(diff, a);
    // Without a positive second derivative, a Newton step could head for a farthest point instead.
    if (curvature <= 1e-12) break;
    const double next = std::clamp(u - slope / curvature, lo, hi);
    const double step = std::fabs(next - u);
    u = next;
    if (step < 1e-9) break;
  }
  const Vector3 refined = Position(u) - point, chord = Position(start) - point;
  // Falls back to the chord's answer if the refinement ended farther away.
  if (glm::dot(refined, refined) > glm::dot(chord, chord)) u = start;
  return NormalizeParam(u);
}

}  // namespace Orvane::Engine
