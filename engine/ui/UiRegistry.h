#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace Orvane::Engine {

class Canvas;
class CanvasRenderer;
class Collider2D;
class Font;
class Object;
class PointerRouter;
class Runtime;
class Selectable;
class SpriteAtlas;
class UiText;

// One runtime's interface: its enabled canvases, texts and 2D colliders in the orders their
// lists document, the selection, the pointer router, the canvas renderer, the sprite atlas and
// the interface font. Made on first use; the first canvas enabled connects it to the runtime's
// touch notifications and to the renderer's overlay.
class UiRegistry {
 public:
  UiRegistry();
  ~UiRegistry();
  UiRegistry(const UiRegistry&) = delete;
  UiRegistry& operator=(const UiRegistry&) = delete;

  // The current runtime's registry (outside any runtime, the calling thread's own).
  static UiRegistry& Current();
  static UiRegistry& Of(Runtime& runtime);
  // The registry of the runtime `object` lives in.
  static UiRegistry& Of(const Object& object);

  // Listens to the current runtime's touch claims and overlay submission (once).
  void Connect();

  // The root canvases in draw order: increasing sort order, then enabled order. Kept.
  const std::vector<Canvas*>& SortedCanvases();
  // DejaVu Sans Bold of the runtime's FontLibrary (loaded on first use, headless too: texts
  // measure with it); null, logged once, when it cannot be read.
  Font* TextFont();
  SpriteAtlas& Sprites() { return *m_Sprites; }
  PointerRouter& Pointers() { return *m_Pointers; }
  CanvasRenderer& Renderer() { return *m_Renderer; }

  // Enabled canvases (root or nested), texts and 2D colliders, in the order they were enabled.
  std::vector<Canvas*> m_Canvases;
  std::vector<UiText*> m_Texts;
  std::vector<Collider2D*> m_Colliders;
  // Enabled canvas groups: while there are none, nothing looks for them.
  int32_t m_CanvasGroups = 0;
  // The selected selectable (Selectable::Select), if any.
  Ref<Selectable> m_Selected;

 private:
  std::vector<Canvas*> m_Sorted;
  std::unique_ptr<SpriteAtlas> m_Sprites;
  std::unique_ptr<PointerRouter> m_Pointers;
  std::unique_ptr<CanvasRenderer> m_Renderer;
  Runtime* m_Connected = nullptr;
  int m_ClaimListener = 0, m_GestureListener = 0, m_UpListener = 0, m_SubmitListener = 0;
};

}  // namespace Orvane::Engine
