/*
 * Hands out GL textures by name and framebuffers by render texture, making each on first request
 * and keeping it in one of two maps. Get tries render texture assets first, then files already
 * loaded, then the disk, and falls back to the shared white texture. GetTarget rebuilds an entry
 * when its size or depth buffer no longer fits. Making either binds GL objects directly, so
 * m_BindingsChanged is raised for the caller to collect with TakeBindingsChanged. The maps own
 * their GL objects, except that m_Files may hold the white texture many times.
 */
#include "engine/render/detail/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <epoxy/gl.h>
#include <stb_image.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

namespace Orvane::Engine::detail {

namespace {
// Leaves the new texture bound. Null pixels only reserve storage, as render targets need. The
// mipmaps flag also picks the wrapping: file images repeat, while the white texture and render
// targets clamp at the edge.
GLuint MakeTexture(int width, int height, const void* pixels, bool mipmaps) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return texture;
}

// GL ignores the name 0, so a target without a depth buffer, or one never built, can be passed.
// Resetting every field also clears the owner, and a framebuffer of 0 then means not built.
void ReleaseTarget(TextureCache::Target& target) {
  glDeleteFramebuffers(1, &target.framebuffer);
  glDeleteTextures(1, &target.color);
  glDeleteRenderbuffers(1, &target.depth);
  target = {};
}
}  // namespace

TextureCache::TextureCache() {
  const uint8_t white[4] = {255, 255, 255, 255};
  m_White = MakeTexture(1, 1, white, false);
}

TextureCache::~TextureCache() {
  // Before the white texture goes, because the file entries are compared with m_White to tell
  // which ones to delete.
  ForgetAssets();
  glDeleteTextures(1, &m_White);
}

void TextureCache::ForgetAssets() {
  for (auto& [asset, target] : m_Targets) ReleaseTarget(target);
  m_Targets.clear();
  // A name that was a file may now be an asset, or a file of another resource root.
  for (auto& [name, texture] : m_Files)
    if (texture != m_White) glDeleteTextures(1, &texture);
  m_Files.clear();
}

uint32_t TextureCache::Get(std::string_view value) {
  if (value.empty()) return m_White;
  AssetDatabase::Get().EnsureLoaded();
  // Looked up on each call rather than cached by name, so an asset wins over a file of the same
  // name and its image is resized when needed.
  if (auto* asset = dynamic_cast<RenderTexture*>(AssetDatabase::Get().Find(value))) return GetTarget(*asset).color;
  if (auto it = m_Files.find(value); it != m_Files.end()) return it->second;
  const std::string key(value);
  // A failed load is stored as white too, which is why it is logged once and not retried until
  // ForgetAssets.
  return m_Files.emplace(key, LoadPng(key)).first->second;
}

uint32_t TextureCache::LoadPng(const std::string& value) {
  m_BindingsChanged = true;
  const std::filesystem::path relative(value);
  // Refuses ".." anywhere in the text, so a file name such as "a..b.png" is turned down as well.
  if (relative.is_absolute() || value.find("..") != std::string::npos) {
    Log::Error("Texture \"" + value + "\": not a path inside the resource folder; drawing it white");
    return m_White;
  }
  const std::filesystem::path path = Resources::Root() / relative;
  int width = 0, height = 0, channels = 0;
  // The 4 asks for RGBA whatever the file holds, matching the four bytes a pixel used below.
  stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    Log::Error("Texture \"" + value + "\": cannot read " + path.string() + " (" +
               (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + "); drawing it white");
    return m_White;
  }
  // Image rows come top first; GL's v = 0 is the bottom row.
  std::vector<stbi_uc> flipped(static_cast<size_t>(width) * height * 4);
  // With a height of 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
  for (int row = 0; row < height; ++row)
    std::copy_n(pixels + static_cast<size_t>(row) * width * 4, width * 4,
                flipped.begin() + static_cast<size_t>(height - 1 - row) * width * 4);
  stbi_image_free(pixels);
  return MakeTexture(width, height, flipped.data(), true);
}

// Targets of textures that no shared pointer owned when they were built are left for ForgetAssets.
void TextureCache::CollectReleased() {
  for (auto it = m_Targets.begin(); it != m_Targets.end();) {
    if (it->second.madeAtRunTime && it->second.owner.expired()) {
      ReleaseTarget(it->second);
      it = m_Targets.erase(it);
    } else {
      ++it;
    }
  }
}

const TextureCache::Target& TextureCache::GetTarget(const RenderTexture& texture) {
  // Creates an empty entry on first use. References into a std::map survive later insertions, so
  // the returned target stays valid until its entry is erased.
  Target& target = m_Targets[&texture];
  // Empty for a texture not held by a shared pointer, which is how run-time ones are told apart.
  // Comparing with owner_before works on the ownership itself, so it still tells two textures
  // apart after the older one has expired.
  std::weak_ptr<const RenderTexture> owner = texture.weak_from_this();
  // An entry left by a run-time texture that has gone, now at the same address as this one.
  if (target.framebuffer && target.madeAtRunTime &&
      target.owner.owner_before(owner) != owner.owner_before(target.owner))
    ReleaseTarget(target);
  if (!target.framebuffer) {
    target.madeAtRunTime = !owner.expired();
    target.owner = owner;
  }
  // Rounds, then keeps the side between 1 and 4096: 1000 at scale 0.5 gives 500, and 1 at 0.25
  // rounds to 0 and becomes 1.
  const auto scaled = [this](int side) { return std::clamp(static_cast<int>(std::lround(side * m_Scale)), 1, 4096); };
  const int width = scaled(texture.m_Width), height = scaled(texture.m_Height);
  if (target.framebuffer && target.width == width && target.height == height &&
      (target.depth != 0) == texture.m_DepthBuffer)
    return target;
  if (target.framebuffer) {
    // ReleaseTarget wipes the owner, yet this is still the same texture, so its ownership is
    // carried over; otherwise CollectReleased could no longer recognise it.
    auto kept = target.owner;
    const bool runtime = target.madeAtRunTime;
    ReleaseTarget(target);
    target.owner = kept;
    target.madeAtRunTime = runtime;
  }
  target.width = width, target.height = height;
  m_BindingsChanged = true;
  target.color = MakeTexture(width, height, nullptr, false);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  if (texture.m_DepthBuffer) {
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("Render texture \"" + texture.AssetName() + "\": the framebuffer is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return target;
}

}  // namespace Orvane::Engine::detail
