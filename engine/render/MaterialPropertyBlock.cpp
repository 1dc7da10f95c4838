/*
 * Gives the schema the two maps a property block is made of, colours and floats.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/assets/Schema.h"

namespace Orvane::Engine {

void MaterialPropertyBlock::Describe(Schema<MaterialPropertyBlock>& s) {
  s.Field("m_Colors", &MaterialPropertyBlock::m_Colors);
  s.Field("m_Floats", &MaterialPropertyBlock::m_Floats);
}

}  // namespace Orvane::Engine
