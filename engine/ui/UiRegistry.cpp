/*
 * Connect subscribes the pointer router to touch signals and the canvas renderer to overlay
 * submission, and the destructor removes those listeners by the ids Connect kept. An object
 * reaches its registry through Of, which falls back to Current when the object has no runtime.
 * SortedCanvases derives the draw order anew from the enabled list at each call.
 */
#include "engine/ui/UiRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Touch.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/SpriteAtlas.h"

namespace Orvane::Engine {

namespace {
constexpr size_t RESERVED_CANVASES = 32;
constexpr size_t RESERVED_TEXTS = 256;
}  // namespace

// The router and the renderer receive this registry while it is still being built. The canvas,
// text and collider lists are declared before them and so exist already, but m_Connected and the
// listener ids are not yet set.
UiRegistry::UiRegistry()
    : m_Sprites(std::make_unique<SpriteAtlas>()),
      m_Pointers(std::make_unique<PointerRouter>(*this)),
      m_Renderer(std::make_unique<CanvasRenderer>(*this)) {
  m_Canvases.reserve(RESERVED_CANVASES);
  m_Sorted.reserve(RESERVED_CANVASES);
  m_Texts.reserve(RESERVED_TEXTS);
  m_Colliders.reserve(RESERVED_CANVASES);
}

UiRegistry::~UiRegistry() {
  // Torn down with its runtime current (Runtime's destructor), before or after the states whose
  // notifications it left: removing from a state made anew is harmless.
  if (m_Connected && Runtime::Current() == m_Connected) {
    Touch::OnFingerClaim().Remove(m_ClaimListener);
    Touch::OnGesture().Remove(m_GestureListener);
    Touch::OnFingerUp().Remove(m_UpListener);
    Overlay::Current().OnSubmit().Remove(m_SubmitListener);
  }
}

UiRegistry& UiRegistry::Current() { return Runtime::CurrentState<UiRegistry>(); }

UiRegistry& UiRegistry::Of(Runtime& runtime) { return runtime.State<UiRegistry>(); }

UiRegistry& UiRegistry::Of(const Object& object) {
  Runtime* runtime = object.GetRuntime();
  return runtime ? Of(*runtime) : Current();
}

void UiRegistry::Connect() {
  Runtime* runtime = Runtime::Current();
  // A repeated call in the same runtime stops here, so no signal gets a second listener from this
  // registry.
  if (!runtime || m_Connected == runtime) return;
  m_Connected = runtime;
  // The listeners capture this, so their ids must be kept: the destructor needs them to stop the
  // signals from calling into a destroyed registry.
  m_ClaimListener = Touch::OnFingerClaim().Add([this](Finger& f) { m_Pointers->OnFingerDown(f); });
  m_GestureListener = Touch::OnGesture().Add([this](const std::vector<Finger*>& f) { m_Pointers->OnGesture(f); });
  m_UpListener = Touch::OnFingerUp().Add([this](Finger& f) { m_Pointers->OnFingerUp(f); });
  m_SubmitListener = Overlay::Current().OnSubmit().Add([this] { m_Renderer->Submit(Overlay::Current()); });
}

// The returned list is refilled by the next call, so don't hold on to it. Sort orders 2, 0, 2, 1
// come out as 0, 1, 2, 2, with the two 2s in their enabled order.
const std::vector<Canvas*>& UiRegistry::SortedCanvases() {
  m_Sorted.clear();
  for (Canvas* canvas : m_Canvases)
    if (canvas->IsRootCanvas()) m_Sorted.push_back(canvas);
  // Insertion sort keeps the enabled order among equals and allocates nothing.
  for (size_t i = 1; i < m_Sorted.size(); ++i)
    for (size_t j = i; j > 0 && m_Sorted[j - 1]->m_SortOrder > m_Sorted[j]->m_SortOrder; --j)
      std::swap(m_Sorted[j - 1], m_Sorted[j]);
  return m_Sorted;
}

Font* UiRegistry::TextFont() { return FontLibrary::Current().Get(true); }

}  // namespace Orvane::Engine
