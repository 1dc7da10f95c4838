// The text of one data-asset file (a level-loop state, a database, the remote variables, a
// material, an animator controller, ...): read as a load would, its references resolving
// against the shipped assets, then written back through its schema.
#include <cstddef>
#include <cstdint>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Orvane;
  auto scope = Fuzz::SharedGame().Enter();
  Engine::LoadIssues issues;
  auto asset = Engine::AssetDatabase::Get().ReadAsset("Fuzz", Fuzz::Text(data, size), issues);
  if (asset) (void)asset->GetSchema().Write(asset.get()).Dump();
  return 0;
}
