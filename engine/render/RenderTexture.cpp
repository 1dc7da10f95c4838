#include "engine/render/RenderTexture.h"

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"

namespace Orvane::Engine {

namespace {
// GL implementations guarantee at least this size; larger images may fail on small phones.
constexpr int32_t MAX_SIZE = 4096;
}  // namespace

void RenderTexture::Describe(Schema<RenderTexture>& s) {
  s.Field("m_Width", &RenderTexture::m_Width).Range(1, MAX_SIZE);
  s.Field("m_Height", &RenderTexture::m_Height).Range(1, MAX_SIZE);
  s.Field("m_DepthBuffer", &RenderTexture::m_DepthBuffer);
}

std::shared_ptr<RenderTexture> RenderTexture::Copy() const {
  auto copy = std::make_shared<RenderTexture>();
  copy->SetAssetName(AssetName() + " (Copy)");
  copy->m_Width = m_Width;
  copy->m_Height = m_Height;
  copy->m_DepthBuffer = m_DepthBuffer;
  return copy;
}

void RenderTexture::OnValidate(LoadIssues& issues) {
  // The schema's range has reported the fault; the default size keeps the asset usable.
  if (m_Width < 1 || m_Width > MAX_SIZE) m_Width = 256;
  if (m_Height < 1 || m_Height > MAX_SIZE) m_Height = 256;
}

}  // namespace Orvane::Engine
