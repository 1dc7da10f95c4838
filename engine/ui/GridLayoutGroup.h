#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace Orvane::Engine {

enum class GridConstraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Children in cells of m_CellSize, m_Spacing apart, filled left to right from the top row; as
// many columns as fit (Flexible) or a fixed number of columns or rows. The block of cells sits
// in the padded rectangle by the alignment.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 m_CellSize{100.0f, 100.0f};
  Vector2 m_Spacing{0.0f, 0.0f};
  GridConstraint m_Constraint = GridConstraint::Flexible;
  int32_t m_ConstraintCount = 2;

  static void Describe(Schema<GridLayoutGroup>& s);
  void OnValidate(LoadIssues& issues) override;
  void Arrange(RectTransform& self) override;
};

}  // namespace Orvane::Engine
