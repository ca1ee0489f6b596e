#include "record/FrameIntervals.h"

#include <algorithm>

namespace {

// Fine bins of 10 us up to 200 ms, coarse ones of 1 ms up to 10 s, and one
// more beyond.
constexpr int64_t kFineUs = 10;
constexpr int64_t kFineEndUs = 200000;
constexpr int64_t kCoarseUs = 1000;
constexpr int64_t kCoarseEndUs = 10000000;
constexpr int64_t kFineBins = kFineEndUs / kFineUs;
constexpr int64_t kBins = kFineBins + (kCoarseEndUs - kFineEndUs) / kCoarseUs;

int64_t BinOf(int64_t us)
{
    if (us < kFineEndUs)
        return us / kFineUs;
    if (us < kCoarseEndUs)
        return kFineBins + (us - kFineEndUs) / kCoarseUs;
    return kBins;
}

// The lower edge of bin `i` in microseconds.
int64_t LowerEdgeUs(int64_t i)
{
    return i < kFineBins ? i * kFineUs : kFineEndUs + (i - kFineBins) * kCoarseUs;
}

}  // namespace

FrameIntervals::FrameIntervals() : m_bins(kBins + 1, 0) {}

void FrameIntervals::Clear()
{
    std::fill(m_bins.begin(), m_bins.end(), 0);
    m_frames = 0;
    m_lastUs = 0;
    m_maxUs = 0;
    m_over50 = 0;
    m_over100 = 0;
}

void FrameIntervals::Frame(int64_t monotonicUs)
{
    if (m_frames++ > 0) {
        const int64_t us = std::max<int64_t>(0, monotonicUs - m_lastUs);
        ++m_bins[static_cast<size_t>(BinOf(us))];
        m_maxUs = std::max(m_maxUs, us);
        m_over50 += us > 50000;
        m_over100 += us > 100000;
    }
    m_lastUs = monotonicUs;
}

FrameStats FrameIntervals::Stats() const
{
    FrameStats s;
    s.Frames = m_frames;
    s.MaxMs = double(m_maxUs) / 1000.0;
    s.Over50Ms = m_over50;
    s.Over100Ms = m_over100;
    const int64_t intervals = m_frames > 1 ? m_frames - 1 : 0;
    if (intervals == 0)
        return s;
    // Nearest rank: the smallest interval with at least p of all at or below it.
    const int64_t medianRank = (intervals + 1) / 2;
    const int64_t p99Rank = (intervals * 99 + 99) / 100;
    int64_t seen = 0;
    bool medianFound = false;
    for (size_t i = 0; i < m_bins.size(); ++i) {
        seen += m_bins[i];
        // The last bin holds every long interval: the largest stands for them.
        const double ms = i + 1 == m_bins.size() ? s.MaxMs : double(LowerEdgeUs(int64_t(i))) / 1000.0;
        if (!medianFound && seen >= medianRank) {
            s.MedianMs = ms;
            medianFound = true;
        }
        if (seen >= p99Rank) {
            s.P99Ms = ms;
            break;
        }
    }
    return s;
}
