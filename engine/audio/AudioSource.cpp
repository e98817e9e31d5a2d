/*
 * Keeps the playback state of one source and turns it into voices. The control calls only change
 * state; Advance then moves the clip, a pending delay and the one-shots forward, and CollectVoices
 * lists what sounds at that moment. The serial goes up at each start or seek, so a restart shows
 * even though the main voice keeps its id.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {
uint64_t NextShotId() {
    static uint64_t next = 0;
    // The top bit keeps one-shot ids apart from main voice ids, as long as a component index stays
    // below 2^31.
    return (uint64_t(1) << 63) | ++next;
}
} // namespace

void AudioSource::OnCreate() { world().GetModule<Audio>(); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on ", gameObject().Path(), ": Play without a clip");
        return;
    }
    state_ = State::Playing;
    time_ = 0.f;
    delay_ = 0.f;
    ++serial_;
}

void AudioSource::PlayDelayed(float seconds) {
    if (!std::isfinite(seconds)) {
        Log::Warning("AudioSource on ", gameObject().Path(), ": refused a non-finite delay");
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on ", gameObject().Path(), ": PlayDelayed without a clip");
        return;
    }
    if (seconds <= 0.f) return Play();
    // A clip that was already playing drops out until the delay ends, because only the Playing
    // state yields a main voice.
    state_ = State::Delayed;
    time_ = 0.f;
    delay_ = seconds;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    if (!shot) {
        Log::Warning("AudioSource on ", gameObject().Path(), ": PlayOneShot without a clip");
        return;
    }
    shots_.push_back(Shot{std::move(shot), std::max(0.f, volumeScale), 0.f, NextShotId()});
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    time_ = 0.f;
    delay_ = 0.f;
    shots_.clear();
}

void AudioSource::Pause() {
    if (state_ != State::Playing && state_ != State::Delayed) return;
    // Remembered so that UnPause continues a pending countdown instead of starting the clip early.
    pausedFrom_ = state_;
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ == State::Paused) state_ = pausedFrom_;
}

bool AudioSource::IsPlaying() const { return state_ == State::Playing || state_ == State::Delayed; }

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.f) return;
    time_ = clip ? std::min(seconds, clip->length) : 0.f;
    ++serial_;
}

void AudioSource::Advance(float dt) {
    if (state_ == State::Paused) return;
    // Negative time or pitch counts as zero, so playback never runs backwards.
    float step = std::max(0.f, dt) * std::max(0.f, pitch);
    for (auto& s : shots_) s.time += step;
    std::erase_if(shots_, [](const Shot& s) { return s.time >= s.clip->length; });

    if (state_ == State::Delayed) {
        // The delay runs in plain seconds, without the pitch that scales clip time.
        delay_ -= dt;
        if (delay_ > 0.f) return;
        // the start lands inside this step: play on from where it would be now
        state_ = State::Playing;
        // With 0.1 s of delay left, a 0.25 s step and pitch 2, the clip starts 0.3 s in.
        time_ = std::max(0.f, -delay_) * std::max(0.f, pitch);
        delay_ = 0.f;
        ++serial_;
        return;
    }
    if (state_ != State::Playing || !clip) return;
    time_ += step;
    if (time_ >= clip->length) {
        // Keeps the overshoot so the loop holds its beat: 0.27 s in a 0.25 s clip continues at
        // 0.02 s.
        if (loop) time_ = std::fmod(time_, clip->length);
        else Stop();
    }
}

void AudioSource::CollectVoices(float gain, std::vector<AudioVoice>& out) const {
    if (state_ == State::Playing && clip) {
        uint64_t id = (uint64_t(Id().index) << 32) | Id().generation;
        out.push_back(AudioVoice{id, serial_, clip, time_, std::clamp(volume * gain, 0.f, 1.f), pitch, loop});
    }
    // A paused source holds back its one-shots too, while a stopped or delayed one still lets them
    // sound.
    if (state_ == State::Paused) return;
    for (auto& s : shots_)
        out.push_back(AudioVoice{s.id, 0, s.clip, s.time, std::clamp(volume * s.volumeScale * gain, 0.f, 1.f), pitch, false});
}

} // namespace eng
