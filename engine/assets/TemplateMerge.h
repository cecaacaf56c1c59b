#pragma once
// How an object that names a "base" template is laid over that template's description.
//
// The result starts as the base and takes from the overlay:
// - its own keys (id, name, tag, position, ...), which replace the base's;
// - "components": a component whose type the base has changes the base's first unmatched one
//   of that type ("enabled" replaced, "fields" merged: nested objects field by field, any other
//   value replaced); a component of a type the base lacks is added at the end;
// - "children": a child whose "name" matches an unmatched base child is laid over it the same
//   way (unless it names a base of its own, then it replaces it); other children are added;
// - "resources": merged name by name, the overlay's winning.

#include "engine/assets/ReadContext.h"

namespace engine {

// The overlay laid over the base; the overlay's "base" key is dropped.
Json MergeObject(const Json& base, const Json& overlay);

}  // namespace engine
