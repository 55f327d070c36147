#include "device/linklogic.h"

#include "device/wireformat.h"

namespace {

using Kind = LinkAction::Kind;

void add(LinkActions *out, Kind kind, int value = 0)
{
    LinkAction a;
    a.kind = kind;
    a.value = value;
    out->append(a);
}

void addBytes(LinkActions *out, Kind kind, const QByteArray &bytes)
{
    LinkAction a;
    a.kind = kind;
    a.bytes = bytes;
    out->append(a);
}

void debug(LinkActions *out, const char *text, int n)
{
    addBytes(out, Kind::Debug, QByteArray(text) + QByteArray::number(n));
}

} // namespace

LinkLogic::Mode LinkLogic::mode() const
{
    if (m_draining)
        return Mode::Drain;
    if (m_guardActive)
        return Mode::Download;
    if (m_keepActive)
        return Mode::Realtime;
    return Mode::Idle;
}

void LinkLogic::stopTimers(LinkActions *out)
{
    // The drain runs on the poll tick: without it there is none.
    m_guardActive = false;
    m_keepActive = false;
    m_draining = false;
    m_deferred = Mode::Idle;
    add(out, Kind::StopTimers);
}

LinkActions LinkLogic::startRealtime(bool portOpen)
{
    LinkActions out;
    m_timeoutCount = 0;
    m_frameReceived = false;
    m_draining = false;
    m_deferred = Mode::Idle;
    m_assembler.clear();
    if (!portOpen) {
        // The timers stay as they were: a mode already running reports the
        // closed port at its ticks.
        add(&out, Kind::Code, NoPort);
        return out;
    }
    // The first query goes out with the first tick, not now.
    m_keepActive = true;
    add(&out, Kind::StartKeepTimer);
    return out;
}

LinkActions LinkLogic::stopRealtime()
{
    LinkActions out;
    if (m_draining) {
        // The drain goes on; only what was to follow it is called off.
        m_deferred = Mode::Idle;
        return out;
    }
    m_keepActive = false;
    add(&out, Kind::StopKeepTimer);
    add(&out, Kind::ClosePort);
    return out;
}

LinkActions LinkLogic::startDownload(bool portOpen)
{
    LinkActions out;
    m_timeoutCount = 0;   // m_frameReceived keeps its value
    m_draining = false;
    m_deferred = Mode::Idle;
    m_assembler.beginDownload();
    m_packageRecords = -1;
    m_packageReceived = 0;
    m_downloadBytes = 0;
    m_progressTotal = -1;
    m_progressReceived = -1;
    m_progressArrived = -1;
    m_progressAtMs = 0;
    if (!portOpen) {
        add(&out, Kind::Code, NoPort);
        return out;
    }
    m_guardActive = true;
    m_keepActive = true;
    add(&out, Kind::StartGuard);
    add(&out, Kind::StartKeepTimer);
    add(&out, Kind::Send, quint8(wire::kDownloadRequest));
    return out;
}

LinkActions LinkLogic::stopDownload(bool portOpen)
{
    LinkActions out;
    if (m_draining) {
        m_deferred = Mode::Idle;
        return out;
    }
    if (!m_guardActive || !portOpen) {
        stopTimers(&out);
        add(&out, Kind::ClosePort);
        return out;
    }
    // The instrument goes on sending what it was asked for: closing the port
    // would only leave the rest of it in the line for the next start.
    m_guardActive = false;
    m_draining = true;
    m_deferred = Mode::Idle;
    m_timeoutCount = 0;
    m_drainBytes = 0;
    add(&out, Kind::StopGuard);
    progress(Mode::Drain, m_progressAtMs, true, &out);
    return out;
}

bool LinkLogic::deferStart(Mode mode)
{
    if (!m_draining)
        return false;
    m_deferred = mode;
    return true;
}

void LinkLogic::endDrain(LinkActions *out)
{
    m_draining = false;
    m_keepActive = false;
    add(out, Kind::StopKeepTimer);
    add(out, Kind::Drained);
    if (m_deferred != Mode::Idle) {
        // The start reopens the port, which drops whatever is left.
        add(out, Kind::StartDeferred, int(m_deferred));
        m_deferred = Mode::Idle;
        return;
    }
    add(out, Kind::ClosePort);
}

LinkActions LinkLogic::guardExpired()
{
    // The port stays open.
    LinkActions out;
    if (m_guardActive)
        progress(Mode::Download, m_progressAtMs, true, &out);
    add(&out, Kind::Code, Timeout);
    stopTimers(&out);
    return out;
}

LinkActions LinkLogic::keepTick(bool portOpen)
{
    LinkActions out;
    if (m_draining) {
        // A line that is gone or quiet has nothing more to drain.
        if (!portOpen || ++m_timeoutCount >= kDrainQuietTicks)
            endDrain(&out);
        return out;
    }
    if (!portOpen) {
        // The failure is told with the count of what had arrived.
        if (m_guardActive)
            progress(Mode::Download, m_progressAtMs, true, &out);
        add(&out, Kind::Code, NoPort);
        return out;
    }
    if (!m_guardActive) {
        if (m_frameReceived) {
            m_frameReceived = false;
        } else {
            add(&out, Kind::Code, Timeout);
            if (++m_timeoutCount >= kOfflineTicks) {
                add(&out, Kind::Code, Offline);
                m_timeoutCount = 0;
            }
        }
        // Every tick queries, answered or not.
        add(&out, Kind::Send, quint8(wire::kRealtimeQuery));
        return out;
    }
    // A package on its way keeps the buffer filled: only a tick that finds
    // nothing at all counts as silent.
    if (m_assembler.isEmpty()) {
        ++m_timeoutCount;
        add(&out, Kind::Code, Timeout);
    }
    if (m_timeoutCount >= kOfflineTicks) {
        add(&out, Kind::Code, Offline);
        m_timeoutCount = 0;
    }
    return out;
}

LinkActions LinkLogic::bytesArrived(const QByteArray &bytes, qint64 nowMs)
{
    LinkActions out;
    m_assembler.append(bytes);
    m_timeoutCount = 0;
    if (m_guardActive)
        m_downloadBytes += bytes.size();
    if (m_draining)
        m_drainBytes += bytes.size();
    settle(nowMs, &out);
    const Mode now = mode();
    if (now == Mode::Download || now == Mode::Drain)
        progress(now, nowMs, false, &out);
    // The guard measures silence: a download still receiving is never cut
    // off, however long a big package takes at a slow line speed.
    if (!bytes.isEmpty() && m_guardActive)
        add(&out, Kind::StartGuard);
    if (m_draining && m_drainBytes > kDrainByteLimit)
        endDrain(&out);
    return out;
}

void LinkLogic::notePartial(const FrameAssembler::Result &r)
{
    m_packageRecords = r.packageRecords;
    m_packageReceived = r.packageRecords < 0
        ? 0 : qMin(r.packageRecords, (r.bufferLength - 3) / wire::kRecordSize);
}

void LinkLogic::progress(Mode mode, qint64 nowMs, bool now, LinkActions *out)
{
    const int total = m_packageRecords;
    const int received = total < 0 ? 0 : m_packageReceived;
    // Bytes without a count (stray frames, garbage) are told too, so that a
    // failure can say that something but no record had arrived.
    const int arrived = mode == Mode::Download ? m_downloadBytes : 0;
    const bool changed = total != m_progressTotal || received != m_progressReceived
                         || (total < 0 && arrived != m_progressArrived);
    if (!changed && !(now && mode == Mode::Drain))
        return;
    if (!now && total == m_progressTotal && nowMs - m_progressAtMs < kProgressIntervalMs)
        return;
    m_progressTotal = total;
    m_progressReceived = received;
    m_progressArrived = arrived;
    m_progressAtMs = qMax(m_progressAtMs, nowMs);
    LinkAction a;
    a.kind = mode == Mode::Drain ? Kind::Draining : Kind::Progress;
    a.value = mode == Mode::Drain && total < 0 ? -1 : received;
    a.total = total;
    a.arrived = arrived;
    out->append(a);
}

void LinkLogic::settle(qint64 nowMs, LinkActions *out)
{
    using Outcome = FrameAssembler::Outcome;
    // Every whole message that has arrived is handled now: the next arrival
    // may be a long time away (a late answer, the last one before a pause,
    // nothing more during a download), and a message left waiting for it
    // would be late or lost. Only a port about to be closed stops the loop.
    for (;;) {
        const Mode mode = this->mode();
        const FrameAssembler::Result r = m_assembler.next(mode);
        switch (r.outcome) {
        case Outcome::Empty:
            return;
        case Outcome::PartialFrame:
            debug(out, "REAL PACKAGE len- ", r.bufferLength);
            return;
        case Outcome::StrayFrame:
            debug(out, "REAL PACKAGE len- ", r.bufferLength);
            continue;
        case Outcome::DownloadAbandoned:
            debug(out, "REAL PACKAGE len- ", r.bufferLength);
            progress(Mode::Download, nowMs, true, out);
            stopTimers(out);
            add(out, Kind::Code, DownloadError);
            add(out, Kind::ClosePort);
            return;
        case Outcome::IdleFrame:
            debug(out, "REAL PACKAGE len- ", r.bufferLength);
            add(out, Kind::ClosePort);
            return;
        case Outcome::FrameError:
            debug(out, "REAL PACKAGE len- ", r.bufferLength);
            add(out, Kind::Code, FrameError);
            continue;
        case Outcome::CrcError:
            debug(out, "REAL PACKAGE len- ", r.bufferLength);
            addBytes(out, Kind::Debug, "CRC Error:" + QByteArray::number(int(r.computedCrc)) + '-'
                                           + QByteArray::number(int(r.receivedCrc)));
            add(out, Kind::Code, CrcError);
            continue;
        case Outcome::Frame:
            debug(out, "REAL PACKAGE len- ", r.bufferLength);
            m_frameReceived = true;
            addBytes(out, Kind::Frame, r.message);
            continue;
        case Outcome::PartialPackage:
            debug(out, "STORE PACKAGE len- ", r.bufferLength);
            notePartial(r);
            return;
        case Outcome::PackageOutsideDownload:
            debug(out, "STORE PACKAGE len- ", r.bufferLength);
            addBytes(out, Kind::Debug, "unknown 0x4 Package");
            add(out, Kind::Code, UnknownPackage);
            return;
        case Outcome::Package:
            debug(out, "STORE PACKAGE len- ", r.bufferLength);
            m_packageRecords = -1;
            m_packageReceived = 0;
            if (mode == Mode::Drain) {
                // The cancelled package is all in: the instrument is done.
                endDrain(out);
                return;
            }
            stopTimers(out);
            addBytes(out, Kind::Package, r.message);
            add(out, Kind::ClosePort);
            return;
        case Outcome::UnknownStart:
            debug(out, "unknown Package len-", r.bufferLength);
            // What a drain drops is nobody's business.
            if (mode != Mode::Drain)
                add(out, Kind::Code, UnknownPackage);
            return;
        }
    }
}
