#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include "device/frameassembler.h"
#include "device/wireformat.h"

// One thing the link has to do in answer to an event.
struct LinkAction
{
    enum class Kind {
        Code,           // emit status code `value`
        Frame,          // emit `bytes` as a realtime frame
        Package,        // emit `bytes` as the stored-record package
        Progress,       // `value` of `total` records of the package have arrived
                        // (`total` -1 while its count is unknown), `arrived`
                        // bytes in all since the request
        Send,           // write the command byte `value`
        StartKeepTimer, // (re)start the poll tick
        StartGuard,     // (re)start the download guard
        StopKeepTimer,
        StopGuard,      // stop the download guard only
        StopTimers,     // stop the poll tick and the download guard
        ClosePort,
        Draining,       // a cancelled package is read and dropped: `value` of
                        // `total` records in (both -1 while its count is unknown)
        Drained,        // the line is quiet again after a cancelled download
        StartDeferred,  // now start the mode `value` (a LinkLogic::Mode) that
                        // was asked for while the line was draining
        Debug           // write `bytes` to the debug log
    };

    Kind kind = Kind::Code;
    int value = 0;
    int total = 0;
    int arrived = 0;
    QByteArray bytes;
};

using LinkActions = QVector<LinkAction>;

// Everything the serial link decides, without a port, timers or QObject:
// it takes what happened (bytes arrived, a tick, the guard ran out, a start
// or a stop) and answers with what to do. DataSerialPort performs the
// actions; the fuzz target drives this same class. The state of the two
// timers is mirrored here, since they are what the link's mode is read from.
class LinkLogic
{
public:
    using Mode = FrameAssembler::Mode;

    // Status codes, as DataSerialPort::CommuStatus names them.
    enum Code {
        FrameError = 1,
        NoPort = 2,
        Timeout = 3,
        CrcError = 4,
        Offline = 6,
        DownloadError = 7,
        UnknownPackage = 8
    };

    // Consecutive silent ticks that make the instrument offline.
    static constexpr int kOfflineTicks = 4;
    // Download progress is passed on at most this often.
    static constexpr int kProgressIntervalMs = 200;
    // Silent ticks after which a cancelled download's line counts as quiet:
    // as long as it takes to call the instrument offline.
    static constexpr int kDrainQuietTicks = kOfflineTicks;
    // A drain never reads more than the largest package and a margin: an
    // endless stream would otherwise keep every later start waiting.
    static constexpr int kDrainByteLimit = wire::kMaxPackageSize + 64 * wire::kFrameSize;

    // The starts are called after the port was opened (or not).
    LinkActions startRealtime(bool portOpen);
    LinkActions stopRealtime();
    LinkActions startDownload(bool portOpen);
    // A download stopped before its package was complete drains: the port
    // stays open and the rest of the package is read and dropped until the
    // line is quiet, so that it cannot be taken for the answer to a later
    // request. A port already gone has nothing to drain.
    LinkActions stopDownload(bool portOpen);
    // A start asked for while the line drains waits for the drain to end
    // (StartDeferred); true when it was put off so.
    bool deferStart(Mode mode);
    // Bytes taken from the port; nowMs is a monotonic clock for the
    // progress throttle.
    LinkActions bytesArrived(const QByteArray &bytes, qint64 nowMs);
    LinkActions keepTick(bool portOpen);
    LinkActions guardExpired();

    Mode mode() const;
    bool keepTimerActive() const { return m_keepActive; }
    bool guardActive() const { return m_guardActive; }
    bool frameReceived() const { return m_frameReceived; }
    int timeoutCount() const { return m_timeoutCount; }
    const FrameAssembler &assembler() const { return m_assembler; }

private:
    // Every whole message at the front of the buffer, in order, until only
    // the beginning of one is left or the port is to be closed.
    void settle(qint64 nowMs, LinkActions *out);
    void notePartial(const FrameAssembler::Result &r);
    // Progress of the package (or of its drain) when it changed; at most once
    // per interval unless `now`, or the count has just become known.
    void progress(Mode mode, qint64 nowMs, bool now, LinkActions *out);
    void stopTimers(LinkActions *out);
    void endDrain(LinkActions *out);

    FrameAssembler m_assembler;   // receive buffer and stray-frame count
    bool m_keepActive = false;
    bool m_guardActive = false;
    bool m_frameReceived = false;
    int m_timeoutCount = 0;

    // A cancelled download's package being read and dropped, and the start
    // asked for meanwhile (Idle: none).
    bool m_draining = false;
    Mode m_deferred = Mode::Idle;
    int m_drainBytes = 0;

    // The package of the current download as far as it is known, and the
    // progress last passed on.
    int m_packageRecords = -1;
    int m_packageReceived = 0;
    int m_downloadBytes = 0;
    int m_progressTotal = -1;
    int m_progressReceived = -1;
    int m_progressArrived = -1;
    qint64 m_progressAtMs = 0;
};
