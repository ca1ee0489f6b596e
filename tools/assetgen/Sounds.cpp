/*
 * Synthesises two short mono cues as float samples and encodes such samples to an MP3 file with
 * LAME. Each cue is summed from sine waves, scaled to a fixed peak and then faded at the ends, in
 * that order. The encoder step converts the floats to 16-bit values, collects the whole stream in
 * memory and only then opens the file, so an encoding failure leaves an existing file untouched.
 */
#include "Sounds.h"

#include "Paint.h"

#include <QFile>

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace assetgen {
namespace {

void normalise(std::vector<float>& s, float peak)
{
    // Scales by the largest absolute value: a peak of 2.0 with a target of 0.8 multiplies
    // everything by 0.4. Silent or empty input is left as it is, which avoids a division by zero.
    float m = 0;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s)
            v *= peak / m;
}

// Short fades at both ends so the sound starts and stops without a click.
void fadeEnds(std::vector<float>& s, double inSec, double outSec)
{
    // A fade of 0.002 s is 88 samples. The very first and last samples become 0, and the loops
    // stop at the buffer's size if a fade is longer than the sound.
    const size_t in = size_t(inSec * kSampleRate), out = size_t(outSec * kSampleRate);
    for (size_t i = 0; i < std::min(in, s.size()); ++i)
        s[i] *= float(double(i) / in);
    for (size_t i = 0; i < std::min(out, s.size()); ++i)
        s[s.size() - 1 - i] *= float(double(i) / out);
}

} // namespace

std::vector<float> chimeSamples()
{
    const double length = 0.6;
    std::vector<float> s(size_t(length * kSampleRate), 0.0f);
    // C6, E6, G6 struck one after another; each tone has a bell's slightly
    // inharmonic upper partials, which fade faster than the fundamental.
    struct Strike { double freq, at, gain; };
    const Strike strikes[] = {{1046.5, 0.0, 1.0}, {1318.5, 0.09, 0.9}, {1568.0, 0.18, 0.85}};
    // Each row holds a frequency ratio, a level and a decay time in seconds after which the
    // partial has dropped to about 37 %. The highest one, 1568 * 5.40 = 8467 Hz, is well below
    // half the sample rate.
    const double partials[][3] = {{1.0, 1.0, 0.20}, {2.76, 0.35, 0.07}, {5.40, 0.15, 0.035}};
    for (const Strike& st : strikes) {
        // Strikes are added to the buffer, so earlier tones ring on under later ones.
        for (size_t i = size_t(st.at * kSampleRate); i < s.size(); ++i) {
            const double t = double(i) / kSampleRate - st.at;
            const double attack = std::min(1.0, t / 0.004);
            double v = 0;
            for (const auto& pt : partials)
                v += pt[1] * std::exp(-t / pt[2]) * std::sin(kTau * st.freq * pt[0] * t);
            s[i] += float(st.gain * attack * v);
        }
    }
    // The summed tones can exceed 1, so they are scaled first; the fades afterwards can only lower
    // the peak.
    normalise(s, 0.8f);
    fadeEnds(s, 0.002, 0.03);
    return s;
}

std::vector<float> buzzSamples()
{
    const double length = 0.4;
    std::vector<float> s(size_t(length * kSampleRate), 0.0f);
    // Two slightly detuned low tones, each with odd harmonics (a soft square
    // wave), so the buzz beats a little.
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSampleRate;
        double v = 0;
        // Tones 6 Hz apart beat six times a second, roughly two and a half beats in 0.4 s. The odd
        // harmonics at level 1 / h reach 11 * 136 = 1496 Hz.
        for (double f : {130.0, 136.0})
            for (int h = 1; h <= 11; h += 2)
                v += std::sin(kTau * f * h * t) / h;
        // Rises over 12 ms and falls over the last 80 ms; at 0.36 s the factor is 0.5.
        const double env = std::min(1.0, t / 0.012) * std::min(1.0, (length - t) / 0.08);
        s[i] = float(v * env);
    }
    normalise(s, 0.7f);
    fadeEnds(s, 0.002, 0.01);
    return s;
}

bool writeMp3(const QString& path, const std::vector<float>& samples, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // The deleter closes the encoder on every return path.
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    if (!lame)
        return fail(QStringLiteral("lame_init failed"));
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), 128);
    lame_set_quality(lame.get(), 2);
    // With the tag on, LAME would reserve a frame at the start that has to be filled in after
    // encoding. All settings must be made before lame_init_params.
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0)
        return fail(QStringLiteral("lame_init_params failed"));

    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = short(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));

    // Worst case size from the encoder's documentation: 1.25 * samples + 7200.
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 7200);
    // The buffer holds one 7200-byte reserve for this call and another for the flush, which
    // appends the frames LAME still holds back. With a single channel the same samples serve as
    // left and right.
    const int n = lame_encode_buffer(lame.get(), pcm.data(), pcm.data(), int(pcm.size()), out.data(), int(out.size()));
    if (n < 0)
        return fail(QStringLiteral("lame_encode_buffer failed (%1)").arg(n));
    const int m = lame_encode_flush(lame.get(), out.data() + n, int(out.size()) - n);
    if (m < 0)
        return fail(QStringLiteral("lame_encode_flush failed (%1)").arg(m));

    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(f.errorString());
    // A short write counts as a failure too, so a truncated file is not reported as success.
    if (f.write(reinterpret_cast<const char*>(out.data()), n + m) != n + m)
        return fail(f.errorString());
    return true;
}

} // namespace assetgen
