#pragma once

#include <string>

#include "engine/assets/Schema.h"

namespace Orvane::Core::Data {

// Base of the records the remote configuration may replace.
struct RemoteData {};

// The JSON text last received (or prepared) for one remote key.
struct RemoteOutPut {
  std::string m_Key;
  std::string m_OutPut;
  static void Describe(Engine::Schema<RemoteOutPut>& s) {
    s.Field("m_Key", &RemoteOutPut::m_Key);
    s.Field("m_OutPut", &RemoteOutPut::m_OutPut);
  }
};

}  // namespace Orvane::Core::Data
