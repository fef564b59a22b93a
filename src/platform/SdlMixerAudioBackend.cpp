/*
 * Plays engine clips through SDL_mixer. Play asks ChunkFor for a mixer chunk, which is the clip
 * resampled for its pitch, wrapped as a WAV in memory and cached, then starts it on a free
 * channel. The voice id it returns packs a serial number with the channel, and the other voice
 * calls decode it through ChannelOf, so an id that no longer owns its channel is ignored. The
 * per-channel vectors share the mixer's channel numbers as their index.
 */
#include "platform/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace platform {
namespace {

constexpr int kPitchSteps = 200;  // pitch keys in steps of 1/200

void PutLe16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutLe16(out, static_cast<std::uint16_t>(v & 0xffff));
    PutLe16(out, static_cast<std::uint16_t>(v >> 16));
}

// A mono 16-bit WAV in memory: SDL_mixer converts it to the device's format.
std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& samples, int rate) {
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + bytes);
    for (char c : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
    // The RIFF size leaves out its own first 8 bytes. For 100 samples, 200 data bytes, it is 236
    // in a file of 244.
    PutLe32(out, 36 + bytes);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    PutLe32(out, 16);
    PutLe16(out, 1);  // PCM
    PutLe16(out, 1);  // mono
    PutLe32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second: one channel of two bytes, so 44100 Hz gives 88200. The 2 and 16 that
    // follow are bytes per frame and bits per sample.
    PutLe32(out, static_cast<std::uint32_t>(rate * 2));
    PutLe16(out, 2);
    PutLe16(out, 16);
    for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
    PutLe32(out, bytes);
    for (std::int16_t s : samples) PutLe16(out, static_cast<std::uint16_t>(s));
    return out;
}

// Maps 0..1 to 0..128, so 0.5 gives 64. The clamp matters because SDL_mixer takes a negative
// volume as a query and would change nothing.
int Volume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Sound libraries under SDL (ALSA above all) print their own complaints
// when there is no device; the caller reports the failure in one line instead.
class QuietStderr {
public:
    QuietStderr() {
        // Text already buffered must reach the real stderr before descriptor 2 is redirected. The
        // redirection covers the whole process, so other threads' stderr output is lost meanwhile
        // too.
        std::fflush(stderr);
        _saved = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (_saved >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (_saved >= 0) {
            ::dup2(_saved, 2);
            ::close(_saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};

}  // namespace

std::shared_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(std::string* error) {
    // Lives until Open returns, so every exit path restores stderr.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio driver: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = std::string("cannot open the audio device: ") + Mix_GetError();
        // Balances the SDL_InitSubSystem above; once Open succeeds, the destructor takes over that
        // duty.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::shared_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend());
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // The order matters: channels stop before their chunks are freed, and the chunks go before the
    // mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : _chunks) Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerAudioBackend::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

std::vector<std::int16_t> SdlMixerAudioBackend::Resample(const engine::AudioClip& clip, float pitch) {
    const size_t n = clip.samples.size();
    if (n == 0) return {};
    // The step is how many source samples each output sample advances. At pitch 2, 1000 samples
    // become 500, and the clamp keeps the result between 250 and 4000.
    const double step = std::clamp(static_cast<double>(pitch), 0.25, 4.0);
    const size_t length = std::max<size_t>(1, static_cast<size_t>(n / step));
    std::vector<std::int16_t> out(length);
    for (size_t i = 0; i < length; ++i) {
        const double at = i * step;
        // Both indexes stop at the last sample. With 3 samples at pitch 0.5, the last position is
        // 2.5, so a and b are both 2 and the last value repeats.
        const size_t a = std::min(static_cast<size_t>(at), n - 1);
        const size_t b = std::min(a + 1, n - 1);
        const double frac = at - static_cast<double>(a);
        const double v = clip.samples[a] + (clip.samples[b] - clip.samples[a]) * frac;
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    return out;
}

Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const engine::AudioClipPtr& clip, float pitch) {
    // A pitch of 1.004 gives 200.8 and so key 201. The chunk is resampled at the rounded 1.005, so
    // every request that shares a key gets the same sound.
    const int key = static_cast<int>(std::lround(pitch * kPitchSteps));
    auto found = _chunks.find({clip.get(), key});
    if (found != _chunks.end()) {
        if (found->second.clip.lock() == clip) return found->second.chunk;
        Mix_FreeChunk(found->second.chunk);  // another clip at a freed clip's address
        _chunks.erase(found);
    }
    const std::vector<std::uint8_t> wav =
        Wav(Resample(*clip, static_cast<float>(key) / kPitchSteps), clip->sampleRate);
    // The loader makes its own converted copy, so wav may go out of scope afterwards. The final 1
    // lets it close the stream.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) return nullptr;
    _chunks[{clip.get(), key}] = Cached{clip, chunk};
    return chunk;
}

engine::VoiceId SdlMixerAudioBackend::Play(const engine::AudioClipPtr& clip, const engine::VoiceSettings& settings) {
    if (!clip || clip->samples.empty()) return 0;
    Mix_Chunk* chunk = ChunkFor(clip, settings.pitch);
    if (!chunk) return 0;
    // A burst of the same sound (a fast player, a headless run) keeps only the
    // newest few: piled up, they would only clip.
    int same = 0, oldest = -1;
    for (int c = 0; c < kChannels; ++c) {
        const size_t i = static_cast<size_t>(c);
        // Channels whose voice was cleared are still fading out and do not count towards the
        // limit.
        if (_channelClip[i] != clip.get() || !_channelVoice[i] || !Mix_Playing(c)) continue;
        ++same;
        // The shift drops the channel bits, leaving the serial; the smallest serial is the oldest
        // voice.
        if (oldest < 0 || _channelVoice[i] >> 8 < _channelVoice[static_cast<size_t>(oldest)] >> 8) oldest = c;
    }
    if (same >= kMaxSameClip && oldest >= 0) {
        Mix_FadeOutChannel(oldest, kStopFadeMs);
        _channelVoice[static_cast<size_t>(oldest)] = 0;
    }
    // The volume is set on a free channel before anything sounds on it.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: this sound is dropped
    Mix_Volume(channel, Volume(settings.volume));
    if (Mix_PlayChannel(channel, chunk, settings.loop ? -1 : 0) < 0) return 0;
    // Serial 5 on channel 3 gives 5 * 256 + 3 = 1283. Serials start at 1, which leaves 0 to mean
    // that nothing was played, and the channel count must fit in the low 8 bits.
    const engine::VoiceId voice = (++_serial << 8) | static_cast<engine::VoiceId>(channel);
    _channelVoice[static_cast<size_t>(channel)] = voice;
    _channelLoops[static_cast<size_t>(channel)] = settings.loop;
    _channelClip[static_cast<size_t>(channel)] = clip.get();
    return voice;
}

int SdlMixerAudioBackend::ChannelOf(engine::VoiceId voice) const {
    const int channel = static_cast<int>(voice & 0xff);
    // An id is stale once Stop or the same-clip limit cleared its entry, or a newer voice took the
    // channel.
    if (voice == 0 || channel >= kChannels || _channelVoice[static_cast<size_t>(channel)] != voice) return -1;
    return channel;
}

void SdlMixerAudioBackend::SetVolume(engine::VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, Volume(volume));
}

void SdlMixerAudioBackend::Stop(engine::VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_FadeOutChannel(channel, kStopFadeMs);  // a cut mid-wave would click
    // The id dies at once, although the channel sounds on until the fade ends.
    _channelVoice[static_cast<size_t>(channel)] = 0;
}

bool SdlMixerAudioBackend::IsPlaying(engine::VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // A sound that ends by itself leaves its id in the table, so the mixer has to be asked as
    // well.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerAudioBackend::Drain(float maxSeconds) {
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(maxSeconds * 1000);
    // Loops would hold the wait until its limit and silent channels are not worth waiting for, so
    // neither counts. Passing -1 to Mix_Volume reads the volume without changing it.
    auto busy = [this] {
        for (int c = 0; c < kChannels; ++c)
            if (!_channelLoops[static_cast<size_t>(c)] && Mix_Playing(c) && Mix_Volume(c, -1) > 0) return true;
        return false;
    };
    while (busy() && SDL_GetTicks64() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace platform
