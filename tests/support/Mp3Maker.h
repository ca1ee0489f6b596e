/*
 * Turns a list of tones into one MP3 in memory: the samples of all tones are computed first, one
 * tone after another, then encoded in a single pass.
 */
#pragma once

// Encodes short test sounds as MP3 with libmp3lame: a sequence of sine tones,
// mono, 44.1 kHz.

#include <lame/lame.h>

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

struct Mp3Tone {
    double Seconds;
    double Amplitude;  // 0..1 of full scale
    double Hertz;
};

inline QByteArray MakeMp3(const std::vector<Mp3Tone>& tones)
{
    constexpr int rate = 44100;
    std::vector<int16_t> pcm;
    for (const Mp3Tone& tone : tones) {
        // The fraction is cut off: 0.5 s gives 22050 samples.
        const auto n = static_cast<size_t>(tone.Seconds * rate);
        for (size_t i = 0; i < n; ++i) {
            const double phase = 2.0 * std::numbers::pi * tone.Hertz * static_cast<double>(i) / rate;
            // An amplitude of 0.8 peaks near 26214; above 1 the value would no longer fit 16 bits.
            pcm.push_back(static_cast<int16_t>(std::lround(tone.Amplitude * 32767.0 * std::sin(phase))));
        }
    }

    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 128);
    lame_init_params(lame);

    // LAME's worst case is 1.25 bytes per sample plus 7200; the second 7200 leaves room for the
    // flush.
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 * 2);
    int written = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                                     static_cast<int>(out.size()));
    // A negative count is an error code, which ends in an empty result.
    if (written >= 0)
        written += lame_encode_flush(lame, out.data() + written, static_cast<int>(out.size()) - written);
    lame_close(lame);
    if (written < 0)
        return {};
    return QByteArray(reinterpret_cast<const char*>(out.data()), written);
}
