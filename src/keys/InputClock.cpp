/*
 * Converts event stamps to stopwatch time through an offset learnt from earlier events.
 */
#include "keys/InputClock.h"

#include <algorithm>

int64_t InputClock::StopwatchTimeOf(uint64_t timestamp)
{
    const int64_t now = m_stopwatch.ElapsedMilliseconds();
    if (timestamp == 0)
        return now;
    const int64_t offset = now - static_cast<int64_t>(timestamp);
    // With 900 kept, an offset of 907 dates the event 7 ms back.
    if (!m_known || timestamp < m_last || offset < m_offset)
        m_offset = offset;
    m_known = true;
    m_last = timestamp;
    return std::min(now, static_cast<int64_t>(timestamp) + m_offset);
}
