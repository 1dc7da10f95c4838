/*
 * Ties C++ types to the text names the engine knows them by: one component and seven data assets.
 */
#include "game/data/RegisterDataTypes.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/assets/RegisterComponent.h"
#include "game/data/CloneGatePreset.h"
#include "game/data/DefaultGatePreset.h"
#include "game/data/IncrementalManager.h"
#include "game/data/LocalVariables.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"
#include "game/data/ShopData.h"
#include "game/data/ShopItem.h"

namespace Orvane {

void RegisterDataTypes() {
  using Engine::DataAssetTypes;
  using Engine::RegisterComponent;
  RegisterComponent<IncrementalIdle::IncrementalManager>("IncrementalManager");
  // The string, not the class name, is what files refer to: a class can be renamed freely, but
  // changing its string breaks the files that use it.
  DataAssetTypes::Register<Data::Local::PlayerData>("PlayerData");
  DataAssetTypes::Register<Data::Remote::RemoteVariables>("RemoteVariables");
  DataAssetTypes::Register<Data::LocalVariables>("LocalVariables");
  DataAssetTypes::Register<Data::DefaultGatePreset>("DefaultGatePreset");
  DataAssetTypes::Register<Data::CloneGatePreset>("CloneGatePreset");
  DataAssetTypes::Register<Data::ShopItem>("ShopItem");
  DataAssetTypes::Register<Data::ShopData>("ShopData");
}

}  // namespace Orvane
