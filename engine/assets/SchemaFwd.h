#pragma once

namespace Orvane::Engine {

// The field list of a type, declared with `static void Describe(Schema<T>&)`. A header that only
// declares Describe includes this; the source that defines it includes engine/assets/Schema.h.
template <class T>
class Schema;

}  // namespace Orvane::Engine
