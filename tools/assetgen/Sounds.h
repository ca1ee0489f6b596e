#pragma once

#include <QString>

#include <vector>

// The two sound cues, synthesised and encoded as MP3 (44.1 kHz mono, 128 kbit/s).
namespace assetgen {

inline constexpr int kSampleRate = 44100;

// A short bright chime of three bell-like tones, about 0.6 s; samples in -1..1.
std::vector<float> chimeSamples();

// A short low buzz, about 0.4 s; samples in -1..1.
std::vector<float> buzzSamples();

// Encodes mono samples at kSampleRate as constant-bit-rate MP3 into `path`.
// Returns false (with `error` set) when encoding or writing fails.
bool writeMp3(const QString& path, const std::vector<float>& samples, QString* error);

} // namespace assetgen
