/*
 * Ties control points of several splines together by listing this component on each linked spline.
 * Enabling walks the links and adds the connection to their splines, remembering which ones in
 * m_Registered; disabling walks that list, not m_Links, to take it off again. Validation only
 * reports bad links, so registration tests them again and skips them.
 */
#include "engine/spline/SplineConnection.h"

#include <string>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"

namespace Orvane::Engine {

void SplineConnection::Link::Describe(Schema<Link>& s) {
  s.Field("m_Spline", &Link::m_Spline);
  s.Field("m_Point", &Link::m_Point).Min(0);
}

void SplineConnection::Describe(Schema<SplineConnection>& s) { s.Field("m_Links", &SplineConnection::m_Links); }

void SplineConnection::OnValidate(LoadIssues& issues) {
  if (m_Links.size() < 2)
    issues.Error("m_Links", "a connection joins at least two control points, got " + std::to_string(m_Links.size()));
  for (size_t i = 0; i < m_Links.size(); ++i) {
    const Link& link = m_Links[i];
    const std::string field = "m_Links[" + std::to_string(i) + "]";
    const Spline* spline = link.m_Spline.Get();
    if (!spline) {
      issues.Error(field + ".m_Spline", "a link needs a spline");
    } else if (link.m_Point < 0 || link.m_Point >= spline->PointCount()) {
      issues.Error(field + ".m_Point", "no control point " + std::to_string(link.m_Point) + " on \"" +
                                           spline->GetSceneObject().Path() + "\", which has " +
                                           std::to_string(spline->PointCount()));
    }
  }
}

void SplineConnection::OnEnable() { Register(); }

void SplineConnection::OnDisable() { Unregister(); }

void SplineConnection::Register() {
  for (const Link& link : m_Links) {
    Spline* spline = link.m_Spline.Get();
    // The same range test as in OnValidate: with 4 control points, 0 to 3 pass and 4 is skipped.
    if (!spline || link.m_Point < 0 || link.m_Point >= spline->PointCount()) continue;
    spline->AddConnection(link.m_Point, *this);
    bool known = false;
    // Two links may name the same spline; one entry is enough, since RemoveConnection is given no
    // point.
    for (const Ref<Spline>& r : m_Registered) known = known || r.Get() == spline;
    if (!known) m_Registered.emplace_back(spline);
  }
}

void SplineConnection::Unregister() {
  for (const Ref<Spline>& r : m_Registered)
    if (Spline* spline = r.Get()) spline->RemoveConnection(*this);
  m_Registered.clear();
}

// A disabled connection needs nothing here, because OnEnable reads the current links. Unregister
// goes first, while m_Registered still holds the old splines.
void SplineConnection::Relink() {
  if (!IsActiveAndEnabled()) return;
  Unregister();
  Register();
}

const SplineConnection::Link* SplineConnection::FindLink(const Spline& spline, int point) const {
  for (const Link& link : m_Links)
    if (link.m_Spline.Get() == &spline && link.m_Point == point) return &link;
  return nullptr;
}

}  // namespace Orvane::Engine
