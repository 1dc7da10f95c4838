/*
 * Ties an object's table slot to its lifetime, with unlisted objects skipping the table.
 */
#include "engine/core/Object.h"

namespace Orvane::Engine {

Object::Object() : Object(ObjectTable::Current()) {}

Object::Object(ObjectTable* table) {
  if (table) table->Add(*this);
}

Object::~Object() {
  if (m_Table) m_Table->Remove(*this);
}

void Object::MoveToTable(ObjectTable* table) {
  if (table == m_Table) return;
  if (m_Table) m_Table->Remove(*this);
  // Remove leaves these two set, and an unlisted object must hold zeros.
  m_SlotIndex = m_Generation = 0;
  if (table) table->Add(*this);
}

}  // namespace Orvane::Engine
