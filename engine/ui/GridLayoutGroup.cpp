/*
 * Places children in equal cells, row by row. Arrange settles the column and row counts from the
 * constraint, measures the whole block of cells, aligns that block in the padded rectangle, then
 * sets each child's position and size on both axes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Engine {

void GridLayoutGroup::Describe(Schema<GridLayoutGroup>& s) {
  s.Inherit<LayoutGroup>();
  s.Field("m_CellSize", &GridLayoutGroup::m_CellSize);
  s.Field("m_Spacing", &GridLayoutGroup::m_Spacing);
  s.Field("m_Constraint", &GridLayoutGroup::m_Constraint);
  s.Field("m_ConstraintCount", &GridLayoutGroup::m_ConstraintCount).Min(1);
}

void GridLayoutGroup::OnValidate(LoadIssues& issues) {
  LayoutGroup::OnValidate(issues);
  // An enum read from data can hold any integer, and Arrange has no default case for one outside
  // the three.
  if (m_Constraint < GridConstraint::Flexible || m_Constraint > GridConstraint::FixedRowCount) {
    issues.Error("m_Constraint", "must be 0 (flexible), 1 (fixed column count) or 2 (fixed row count)");
    m_Constraint = GridConstraint::Flexible;
  }
  m_ConstraintCount = std::max(1, m_ConstraintCount);
}

void GridLayoutGroup::Arrange(RectTransform& self) {
  const std::vector<RectTransform*>& children = Children(self);
  if (children.empty()) return;
  const int count = static_cast<int>(children.size());
  const Vector2 inner = self.LaidOutRect().Size() - Vector2(m_Padding.Horizontal(), m_Padding.Vertical());
  int columns = 1, rows = 1;
  switch (m_Constraint) {
    case GridConstraint::FixedColumnCount:
      columns = std::max(1, m_ConstraintCount);
      // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
      rows = (count + columns - 1) / columns;
      break;
    case GridConstraint::FixedRowCount:
      rows = std::max(1, m_ConstraintCount);
      // Only the column count follows from the rows; filling still runs along rows. With 4
      // children and 3 rows there are 2 columns, so the third row stays empty yet counts in the
      // block.
      columns = (count + rows - 1) / rows;
      break;
    case GridConstraint::Flexible: {
      // Adding one spacing to the width makes up for the last cell having no gap after it: width
      // 320, cell 100 and spacing 10 give 330 / 110 = 3 columns.
      const float step = m_CellSize.x + m_Spacing.x;
      // A sliver of tolerance, so a row that fits exactly is not lost to rounding.
      columns = step > 0.0f ? std::max(1, static_cast<int>(std::floor((inner.x + m_Spacing.x + 0.001f) / step))) : 1;
      // Without this cap, empty columns would widen the block and shift a short row off its
      // alignment.
      columns = std::min(columns, count);
      rows = (count + columns - 1) / columns;
      break;
    }
  }
  const Vector2 block(static_cast<float>(columns) * m_CellSize.x + static_cast<float>(columns - 1) * m_Spacing.x,
                      static_cast<float>(rows) * m_CellSize.y + static_cast<float>(rows - 1) * m_Spacing.y);
  // The alignment is the share of leftover room put before the block. If the block is larger than
  // the room, the leftover is negative and the block can start before the padding.
  const float startX = PaddingStart(0) + (inner.x - block.x) * AlignmentOnAxis(0);
  const float startY = PaddingStart(1) + (inner.y - block.y) * AlignmentOnAxis(1);
  for (int i = 0; i < count; ++i) {
    const int column = i % columns, row = i / columns;
    SetChildAlongAxis(*children[i], 0, startX + static_cast<float>(column) * (m_CellSize.x + m_Spacing.x),
                      m_CellSize.x);
    SetChildAlongAxis(*children[i], 1, startY + static_cast<float>(row) * (m_CellSize.y + m_Spacing.y), m_CellSize.y);
  }
}

}  // namespace Orvane::Engine
