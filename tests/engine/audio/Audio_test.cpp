/*
 * Plays sources in a stepped world against a silent backend and reads the backend's voices to
 * learn what would be heard. Source builds a ready but quiet source and VoiceOf finds the voice
 * that belongs to it. Calls on a source change its own state at once, while the voices are looked
 * at after a step, so the tests step in between. The last test checks generated clips without a
 * world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/WorldFixture.h"
#include "support/NamedCase.h"

using namespace eng;

namespace {

class AudioTest : public testsupport::WorldTest {
protected:
    Audio& audio = world.GetModule<Audio>();
    // Casting to a reference throws if the world uses another backend. The member audio must stay
    // declared above, since members are initialized in that order.
    SilentAudioBackend& backend = dynamic_cast<SilentAudioBackend&>(audio.Backend());

    Ref<AudioSource> Source(const std::string& name, const std::string& output, float length = 1.f) {
        auto& o = Make(name);
        o.SetActive(false);   // fields first, as a scene file gives them
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->length = length;
        auto s = o.AddComponent<AudioSource>();
        s->clip = clip;
        s->output = output;
        s->playOnAwake = false;
        o.SetActive(true);
        return s;
    }
    const AudioVoice* VoiceOf(const AudioSource& s) const {
        // The voice id holds the component's index in the upper 32 bits and its generation in the
        // lower: index 3, generation 1 gives 0x300000001. The widening must come before the shift,
        // which would otherwise be by the full width of the type.
        uint64_t id = (uint64_t(s.Id().index) << 32) | s.Id().generation;
        for (auto& v : backend.Voices())
            if (v.id == id) return &v;
        return nullptr;
    }
};

struct MixCase : testsupport::NamedCase {
    float musicDb, soundDb, listener;
    float musicVolume, soundVolume;   // what the backend hears for sources at volume 0.5
};
class MixerReachesBackend : public AudioTest, public testing::WithParamInterface<MixCase> {};

// A voice's volume is source volume times mixer gain times listener volume, with gain =
// 10^(dB/20). For -6.0206 dB the gain is 0.5, and 0.5 x 0.5 = 0.25. At the +20 dB limit it is 10,
// so 0.5 becomes 5 and is capped at 1.
TEST_P(MixerReachesBackend, EffectiveVolumes) {
    const auto& c = GetParam();
    auto music = Source("Theme", "Music");
    auto sound = Source("Hit", "Sound");
    for (auto* s : {music.Get(), sound.Get()}) {
        s->volume = 0.5f;
        s->loop = true;
        s->Play();
    }
    ASSERT_TRUE(AudioMixer().SetFloat("Music", c.musicDb));
    ASSERT_TRUE(AudioMixer().SetFloat("Sound", c.soundDb));
    AudioListener::SetVolume(c.listener);
    // The levels were set after Play, so this step also shows that they reach sources already
    // playing.
    Step();
    ASSERT_TRUE(VoiceOf(*music) && VoiceOf(*sound));
    EXPECT_NEAR(VoiceOf(*music)->volume, c.musicVolume, 1e-4f);
    EXPECT_NEAR(VoiceOf(*sound)->volume, c.soundVolume, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Settings, MixerReachesBackend, testing::Values(
    MixCase{"BothOn", 20.f * std::log10(0.8f), 0.f, 1.f, 0.4f, 0.5f},
    MixCase{"MusicOff", -80.f, 0.f, 1.f, 0.f, 0.5f},
    MixCase{"HalfBySixDb", -6.0206f, -6.0206f, 1.f, 0.25f, 0.25f},
    MixCase{"ListenerHalf", 0.f, 0.f, 0.5f, 0.25f, 0.25f},
    MixCase{"BelowSilenceClamps", -200.f, 40.f, 1.f, 0.f, 1.f}),   // +40 dB clamps to +20, volume caps at 1
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, UnknownParameterIsRefusedAndChangesNothing) {
    LogCapture log;
    EXPECT_FALSE(AudioMixer().SetFloat("Voices", -10.f));
    EXPECT_TRUE(log.Contains("Voices"));
    // Starts away from 0, so the last comparison shows that GetFloat wrote the value and that
    // Music kept its 0 dB.
    float db = 1.f;
    EXPECT_FALSE(AudioMixer().GetFloat("Voices", db));
    EXPECT_TRUE(AudioMixer().GetFloat("Music", db));
    EXPECT_EQ(db, 0.f);
    // A parameter that exists is still refused when the mixer name is unknown.
    EXPECT_FALSE(AudioMixer("Nope").SetFloat("Music", -10.f));
}

TEST_F(AudioTest, PlayRestartsAndOneShotsPlayOnTop) {
    auto s = Source("Engine", "Sound", 2.f);
    s->Play();
    StepSeconds(0.5f);
    ASSERT_TRUE(VoiceOf(*s));
    // The restarted voice keeps its id, so only the serial tells a restart from continued play.
    uint32_t serial = VoiceOf(*s)->serial;
    EXPECT_NEAR(s->Time(), 0.5f, 1e-3f);   // started before the first of the 30 frames

    s->PlayOneShot(AudioClip::FindOrGenerate("Click"));
    s->Play();
    // The time is back at 0 before any step.
    EXPECT_EQ(s->Time(), 0.f);
    Step();
    EXPECT_NE(VoiceOf(*s)->serial, serial);   // the backend is told to jump back
    EXPECT_EQ(backend.Voices().size(), 2u);   // the clip and the one-shot

    StepSeconds(0.5f);
    EXPECT_EQ(backend.Voices().size(), 1u);   // the 0.3 s shot is over, the clip goes on
    // With the steps above, about 2.1 s have passed since the restart, just over the clip's 2 s.
    StepSeconds(1.6f);
    EXPECT_FALSE(s->IsPlaying());             // 2 s without loop: done
    EXPECT_TRUE(backend.Voices().empty());
}

TEST_F(AudioTest, PlayDelayedStartsAfterRealTimeEvenWhenPaused) {
    auto s = Source("Horn", "Sound");
    world.time().timeScale = 0.f;   // the pause menu is open
    s->PlayDelayed(0.5f);
    EXPECT_TRUE(s->IsPlaying());    // a pending start counts as playing
    // 0.45 s is short of the delay; the next 0.1 s brings the total to 0.55 s, so the voice can
    // have played for only about 0.05 s.
    StepSeconds(0.45f);
    EXPECT_FALSE(VoiceOf(*s));
    StepSeconds(0.1f);
    ASSERT_TRUE(VoiceOf(*s));
    EXPECT_LT(VoiceOf(*s)->time, 0.06f);

    s->PlayDelayed(0.5f);   // a new delay replaces the playback
    Step();
    EXPECT_FALSE(VoiceOf(*s));
}

TEST_F(AudioTest, DisablingStopsAndEnablingPlaysOnAwake) {
    auto s = Source("Wheel", "Sound");
    s->loop = true;
    s->playOnAwake = true;
    // Source activated the object with playOnAwake off, so the component is switched off and on to
    // enable it again with the new setting.
    s->SetEnabled(false);
    s->SetEnabled(true);    // playOnAwake
    Step();
    EXPECT_TRUE(VoiceOf(*s));
    s->SetEnabled(false);
    Step();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(backend.Voices().empty());
}

TEST(AudioClipTest, MissingClipIsAToneOfItsOwn) {
    auto a = AudioClip::FindOrGenerate("NoSuchSound");
    auto b = AudioClip::FindOrGenerate("NoSuchSound");
    ASSERT_TRUE(a);
    // The tone follows from the name, so asking again gives the same one.
    EXPECT_EQ(a->frequency, b->frequency);
    EXPECT_GT(a->length, 0.f);
    EXPECT_EQ(a->SampleAt(-0.1), 0.f);
    // The end is exclusive: times before 0 and from length onwards are silent.
    EXPECT_EQ(a->SampleAt(a->length), 0.f);
}

} // namespace
