/*
 * Checks the event through which game code asks for sounds: a trigger passes the request to the
 * registered listeners and returns the first valid handle, and a stop passes that handle on. The
 * listener list is static and shared between tests, so a test has to remove what it added.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/feedback/SoundEffectEvent.h"

using namespace Orvane::Engine;

namespace {

// Stands in for the audio module: keeps what it was asked and answers with numbered handles.
class Mixer : public SoundEffectListener {
 public:
  SoundEffectHandle OnSoundEffect(const SoundEffectEvent& event) override {
    played.push_back(std::string(event.m_Clip) + "@" + std::string(event.m_Group));
    last = event;
    // Runs while the event is still being raised, which lets a test change the listener list in
    // the middle of a dispatch.
    if (onPlay) onPlay();
    // Counts up before answering, so the first handle is 1. A default handle means that this
    // listener has no answer to give.
    return answer ? SoundEffectHandle{++next} : SoundEffectHandle{};
  }
  void OnStopSoundEffect(SoundEffectHandle handle) override { stopped.push_back(handle); }

  bool answer = true;
  uint32_t next = 0;
  std::vector<std::string> played;
  std::vector<SoundEffectHandle> stopped;
  SoundEffectEvent last;
  std::function<void()> onPlay;
};

TEST(SoundEffectEventTest, WithoutListenersNothingPlays) {
  SoundEffectEvent event;
  event.m_Clip = "Coin";
  EXPECT_FALSE(SoundEffectEvent::Trigger(event).IsValid());
  SoundEffectEvent::Stop(SoundEffectHandle{3});  // and nothing breaks
}

TEST(SoundEffectEventTest, ListenersHearTheRequestAndTheFirstHandleAnswers) {
  Mixer silent, mixer;
  silent.answer = false;
  SoundEffectEvent::AddListener(&silent);
  SoundEffectEvent::AddListener(&mixer);
  SoundEffectEvent::AddListener(&mixer);  // once only

  SoundEffectEvent event;
  event.m_Clip = "Coin";
  event.m_Group = "Sfx";
  event.m_Position = Vector3(1, 2, 3);
  event.m_Volume = 0.5f;
  event.m_Pitch = -1.0f;
  event.m_StartSample = -1;
  event.m_Loop = true;
  const SoundEffectHandle handle = SoundEffectEvent::Trigger(event);
  // `silent` is asked first but answers with a default handle, so the mixer's 1 is the result.
  EXPECT_EQ(handle, SoundEffectHandle{1});
  EXPECT_EQ(mixer.played, std::vector<std::string>{"Coin@Sfx"});
  EXPECT_EQ(silent.played.size(), 1u);
  EXPECT_EQ(mixer.last.m_Position, Vector3(1, 2, 3));
  EXPECT_EQ(mixer.last.m_Volume, 0.5f);
  EXPECT_EQ(mixer.last.m_Pitch, -1.0f);
  EXPECT_EQ(mixer.last.m_StartSample, -1);
  EXPECT_TRUE(mixer.last.m_Loop);

  SoundEffectEvent::Stop(handle);
  EXPECT_EQ(mixer.stopped, std::vector<SoundEffectHandle>{handle});

  // A listener that leaves while the event is raised hears nothing more; one that joins hears
  // the next event.
  Mixer late;
  silent.onPlay = [&] {
    // `silent` was added first, so this happens before the mixer's turn: the mixer stays at one
    // entry.
    SoundEffectEvent::RemoveListener(&mixer);
    SoundEffectEvent::AddListener(&late);
  };
  SoundEffectEvent::Trigger(event);
  EXPECT_EQ(mixer.played.size(), 1u);
  EXPECT_TRUE(late.played.empty());
  silent.onPlay = nullptr;
  SoundEffectEvent::Trigger(event);
  EXPECT_EQ(late.played.size(), 1u);
  EXPECT_EQ(SoundEffectEvent::ListenerCount(), 2u);

  // The listeners are locals registered by pointer, so they must leave the list before they go out
  // of scope.
  SoundEffectEvent::RemoveListener(&silent);
  SoundEffectEvent::RemoveListener(&late);
  EXPECT_EQ(SoundEffectEvent::ListenerCount(), 0u);
}

}  // namespace
