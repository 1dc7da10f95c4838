#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Orvane::Engine {
class RenderTexture;
}

namespace Orvane::Engine::detail {

// GL textures the renderer samples and draws into: PNG files of the resource folder, the
// images of RenderTexture assets (with their framebuffers) and a plain white texture for
// samplers nothing was given to. A file that cannot be read is logged once and reads as white.
class TextureCache {
 public:
  struct Target {
    uint32_t framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    // A render texture made at run time: its owners hold it through shared pointers, and this
    // says whether it is still alive (its address may be reused by another once it is gone).
    std::weak_ptr<const RenderTexture> owner;
    bool madeAtRunTime = false;
  };

  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  uint32_t White() const { return m_White; }
  // A material's texture value: a RenderTexture asset's name, else a PNG path under the
  // resource root.
  uint32_t Get(std::string_view value);
  // The framebuffer of a render texture, made (or remade at a new size) on demand, at the
  // texture's size times SetScale's.
  const Target& GetTarget(const RenderTexture& texture);
  void SetScale(float scale) { m_Scale = scale; }
  // Drops everything tied to data assets (they were unloaded and may come back elsewhere).
  void ForgetAssets();
  // Lets go of the images of run-time render textures whose last owner has gone.
  void CollectReleased();
  // Whether making a texture or framebuffer bound one since the last call (the renderer's
  // record of the bindings is then out of date).
  bool TakeBindingsChanged() { return std::exchange(m_BindingsChanged, false); }

 private:
  uint32_t LoadPng(const std::string& value);

  uint32_t m_White = 0;
  bool m_BindingsChanged = false;
  float m_Scale = 1.0f;
  std::map<std::string, uint32_t, std::less<>> m_Files;
  std::map<const RenderTexture*, Target> m_Targets;
};

}  // namespace Orvane::Engine::detail
