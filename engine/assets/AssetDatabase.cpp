/*
 * Loads a folder of JSON data assets into one list that owns them, and makes further assets from
 * text or by copying. EnsureLoaded() works in passes: it creates and names the assets, then reads
 * and validates their fields, then calls OnLoaded(). References are resolved by name through
 * AssetReadContext, which searches the same list, so an asset must be in the list before a field
 * that refers to it is read.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataAssetTypes.h"

#include <algorithm>
#include <atomic>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Orvane::Engine {

namespace {
class AssetReadContext : public ReadContext {
 public:
  AssetReadContext(LoadIssues& issues, AssetDatabase& db) : ReadContext(issues), m_Db(db) {
    SetReportUnknownKeys(true);
  }
  DataAsset* FindAsset(std::string_view name) override { return m_Db.Find(name); }
  // Presets name the templates of what they make (a thrower's tokens).
  const Template* FindTemplate(std::string_view name) override {
    std::string error;
    const Template* found = TemplateLibrary::Get().Find(name, &error);
    if (!found) Error(error);
    return found;
  }

 private:
  AssetDatabase& m_Db;
};

// An asset created but not yet read. The pointer does not own it; the database's list does. The
// parsed document is kept for the second pass, and the file name for its messages.
struct PendingAsset {
  DataAsset* asset;
  std::unique_ptr<JsonDocument> doc;
  std::string file;
};
}  // namespace

namespace {
// Epochs are numbered across the process, so a holder of asset pointers never mistakes another
// runtime's database (or a reload) for the one it read.
std::atomic<uint64_t> g_NextEpoch{1};
}  // namespace

// Relaxed order is enough: only the uniqueness of the number matters, and fetch_add gives that by
// itself.
AssetDatabase::AssetDatabase() : m_Epoch(g_NextEpoch.fetch_add(1, std::memory_order_relaxed)) {}

AssetDatabase& AssetDatabase::Get() { return Runtime::CurrentState<AssetDatabase>(); }

// Destroys the assets, those from Add() and Clone() included, so pointers to them must not be used
// afterwards. The next EnsureLoaded() reads the folder again.
void AssetDatabase::Unload() {
  m_Assets.clear();
  m_Errors.clear();
  m_Loaded = false;
  m_Epoch = g_NextEpoch.fetch_add(1, std::memory_order_relaxed);
}

DataAsset* AssetDatabase::Find(std::string_view name) const {
  // Add() and Clone() do not check for a name already in use; of two assets with one name, the
  // earlier is found.
  for (auto& asset : m_Assets)
    if (asset->AssetName() == name) return asset.get();
  return nullptr;
}

DataAsset* AssetDatabase::Add(std::unique_ptr<DataAsset> asset) {
  // Growing the vector moves the owning pointers, not the assets, so the raw pointer returned
  // stays good until Unload().
  m_Assets.push_back(std::move(asset));
  return m_Assets.back().get();
}

void AssetDatabase::EnsureLoaded() {
  if (m_Loaded) return;
  // Set before the work, so a call made during loading returns at once instead of starting a
  // second load. A load with errors is not repeated either, until Unload().
  m_Loaded = true;
  const std::filesystem::path folder = Resources::DataAssetsFolder();
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  if (ec) Log::Error("Data assets: cannot list " + folder.string() + ": " + ec.message());
  // Directory order is unspecified; sorting fixes the load order, and with it which of two files
  // with the same name is kept.
  std::sort(files.begin(), files.end());

  auto report = [this](const std::string& line) {
    m_Errors.push_back(line);
    Log::Error("Data asset: " + line);
  };

  // First every asset is created, so that assets can refer to each other in any order.
  std::vector<PendingAsset> pending;
  for (const auto& path : files) {
    const std::string file = std::filesystem::relative(path, Resources::Root(), ec).string();
    std::string text, error;
    if (!Resources::ReadText(path, text, error)) {
      report(file + ": " + error);
      continue;
    }
    auto doc = JsonDocument::Parse(text, &error);
    if (!doc) {
      report(file + ": not valid JSON: " + error);
      continue;
    }
    std::string typeName;
    if (!doc->Root().Get("type").GetString(typeName)) {
      report(file + ": field \"type\": missing");
      continue;
    }
    const DataAssetTypeInfo* type = DataAssetTypes::Find(typeName);
    // An abstract type is registered without a factory, so a file cannot name it as its type.
    if (!type || !type->factory) {
      report(file + ": field \"type\": unknown data asset type \"" + typeName + "\"");
      continue;
    }
    // Subfolders do not count: A/Sword.json and B/Sword.json are both "Sword", and the second is
    // reported and skipped.
    const std::string name = path.stem().string();
    if (Find(name)) {
      report(file + ": another data asset is already named \"" + name + "\"");
      continue;
    }
    std::unique_ptr<DataAsset> asset = type->factory();
    asset->m_AssetName = name;
    asset->m_Type = type->type;
    DataAsset* raw = Add(std::move(asset));
    pending.push_back({raw, std::move(doc), file});
  }
  // Other assets can be found by now but may still hold their defaults, so OnValidate() must not
  // rely on their fields; OnLoaded() can, as it runs after this loop. An asset with field errors
  // stays in the list.
  for (PendingAsset& p : pending) {
    LoadIssues issues;
    issues.SetFile(p.file);
    AssetReadContext ctx(issues, *this);
    p.asset->GetSchema().Read(p.asset, p.doc->Root(), ctx);
    p.asset->OnValidate(issues);
    for (const auto& e : issues.Errors()) report(e);
  }
  for (PendingAsset& p : pending) p.asset->OnLoaded();
}

std::unique_ptr<DataAsset> AssetDatabase::ReadAsset(std::string name, std::string_view text, LoadIssues& issues) {
  std::string error, typeName;
  auto doc = JsonDocument::Parse(text, &error);
  if (!doc) {
    issues.Error("not valid JSON: " + error);
    return nullptr;
  }
  if (!doc->Root().Get("type").GetString(typeName)) {
    issues.Error("type", "missing");
    return nullptr;
  }
  const DataAssetTypeInfo* type = DataAssetTypes::Find(typeName);
  if (!type || !type->factory) {
    issues.Error("type", "unknown data asset type \"" + typeName + "\"");
    return nullptr;
  }
  std::unique_ptr<DataAsset> asset = type->factory();
  asset->m_AssetName = std::move(name);
  asset->m_Type = type->type;
  // The new asset is not in the list, so a reference to its own name finds another asset of that
  // name or none.
  AssetReadContext ctx(issues, *this);
  asset->GetSchema().Read(asset.get(), doc->Root(), ctx);
  asset->OnValidate(issues);
  asset->OnLoaded();
  return asset;
}

// Copies by writing the source's fields to JSON and reading them into a new object, so members
// outside the schema keep their initial values. Asset references are looked up again in this
// database. OnLoaded() runs on the copy, OnValidate() does not. Null when the source's exact type
// is not registered.
DataAsset* AssetDatabase::Clone(const DataAsset& source, std::string name) {
  const DataAssetTypeInfo* type = DataAssetTypes::Find(std::type_index(typeid(source)));
  if (!type || !type->factory) return nullptr;
  std::unique_ptr<DataAsset> copy = type->factory();
  copy->m_AssetName = std::move(name);
  copy->m_Type = type->type;
  const JsonOut fields = source.GetSchema().Write(&source);
  LoadIssues issues;
  AssetReadContext ctx(issues, *this);
  copy->GetSchema().Read(copy.get(), fields.View(), ctx);
  DataAsset* raw = Add(std::move(copy));
  raw->OnLoaded();
  return raw;
}

}  // namespace Orvane::Engine
