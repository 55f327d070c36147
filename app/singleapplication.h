#pragma once

#include <QApplication>
#include <QSharedMemory>
#include <QString>

#include "storage/platformfile.h"

class QTimer;

// The application object that keeps the program to one copy. The first
// instance owns a small named shared block and polls it; a later instance
// finds the block, leaves a message in it and quits.
//
// Block layout: byte 0 is the state, '0' (idle) or '1' (a message waits);
// from byte 1 the message in UTF-8, ended by a zero byte when it fits.
class SingleApplication : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY(SingleApplication)

public:
    // 1 state byte plus up to 255 bytes of message text.
    static constexpr int BlockSize = 256;
    static constexpr int DefaultPollInterval = 1000;

    // Claims the guard for uniqueKey at once; with an empty key the guard
    // waits for claim(), so that a key made from the data folder (known only
    // once the application object exists) can be used.
    explicit SingleApplication(int &argc, char *argv[], const QString &uniqueKey = QString(),
                      int pollIntervalMs = DefaultPollInterval);
    ~SingleApplication() override;

    // Claims the guard: the shared block named uniqueKey, and the exclusive
    // lock on the file ownerLock (by default one in the temporary folder
    // named after the key). A lock file beside the data a copy writes keeps
    // out every other copy on that data, also one whose key differs (another
    // user's) and which therefore cannot reach this copy's block.
    void claim(const QString &uniqueKey, const QString &ownerLock = QString());

    bool isRunning() const;
    // Another copy runs, but its block cannot be reached (it belongs to
    // another user): no message can be sent to it.
    bool isRunningOutOfReach() const { return running && !sharedMemory.isAttached(); }
    bool sendMessage(const QString &message);
    // After sendMessage: whether the running copy took the message (its
    // poll reset the state byte) within timeoutMs.
    bool waitForMessageTaken(int timeoutMs);

    // The key of the copy that works on dataDirectory for this user.
    static QString instanceKey(const QString &baseKey, const QString &dataDirectory);

    // Gives the guard up while the process still runs: stops polling, drops
    // the owner lock and detaches the block. Call it right before starting a
    // fresh copy of the program, so that copy becomes the first instance.
    void releaseGuard();

    // The file whose exclusive lock the first instance holds for its whole
    // life; the kernel drops the lock when the process dies, however it dies.
    static QString ownerLockPath(const QString &uniqueKey);

signals:
    void messageAvailable(QString message);

public slots:
    void checkForMessage();

private:
    enum class OwnerLock { Acquired, HeldElsewhere, Unavailable };

    OwnerLock takeOwnerLock();
    void dropOwnerLock();
    void startGuard();

    bool running = false;
    QSharedMemory sharedMemory;
    QTimer *m_timer = nullptr;
    int m_pollInterval = DefaultPollInterval;
    QString m_lockPath;
    bool m_lockGuardsData = false;
    PlatformFile::Handle m_lock = PlatformFile::InvalidHandle;
};
