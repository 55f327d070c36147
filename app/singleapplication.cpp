#include "app/singleapplication.h"

#include <cstring>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include "storage/platformfile.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

Q_LOGGING_CATEGORY(lcGuard, "aq.app.guard", QtWarningMsg)

// Two copies started at the same moment: the one that lost the owner lock
// gives the winner this long to create its block.
constexpr int kSettleTimeoutMs = 2000;
constexpr int kSettleStepMs = 20;

} // namespace

SingleApplication::SingleApplication(int &argc, char *argv[], const QString &uniqueKey,
                                     int pollIntervalMs)
    : QApplication(argc, argv)
    , m_pollInterval(pollIntervalMs)
{
    if (!uniqueKey.isEmpty())
        claim(uniqueKey);
}

void SingleApplication::claim(const QString &uniqueKey, const QString &ownerLock)
{
    releaseGuard();
    running = false;
    m_lockPath = ownerLock.isEmpty() ? ownerLockPath(uniqueKey) : ownerLock;
    m_lockGuardsData = !ownerLock.isEmpty();
    sharedMemory.setKey(uniqueKey);

    QElapsedTimer settle;
    settle.start();
    for (;;) {
        if (sharedMemory.attach(QSharedMemory::ReadWrite)) {
            // On Unix a block outlives an owner killed with SIGKILL, so the
            // block alone proves nothing: its owner also holds the lock file
            // while it lives. A free lock means the owner has died (or has
            // just handed over for a restart) and this start takes over.
            if (takeOwnerLock() != OwnerLock::Acquired) {
                running = true;
                return;
            }
            qCDebug(lcGuard) << "taking over a block left by an ended instance";
            running = false;
            // Start afresh where possible: the last detach removes the old
            // block, and creating one takes over its semaphore too. While
            // another process is still attached the old block stays and is
            // used as it is.
            sharedMemory.detach();
            if (sharedMemory.create(BlockSize, QSharedMemory::ReadWrite)
                || sharedMemory.attach(QSharedMemory::ReadWrite)) {
                startGuard();
                return;
            }
            if (!settle.hasExpired(kSettleTimeoutMs))
                continue;
            break;
        }

        const OwnerLock lock = takeOwnerLock();
        if (lock == OwnerLock::HeldElsewhere) {
            if (!settle.hasExpired(kSettleTimeoutMs)) {
                QThread::msleep(kSettleStepMs);
                continue;
            }
            // A live copy holds the lock, yet its block is not ours to
            // reach: another user's copy on the same data. Never a second
            // writer beside it.
            qCDebug(lcGuard) << "owner lock held by a copy out of reach:" << m_lockPath;
            running = true;
            return;
        }

        if (sharedMemory.create(BlockSize, QSharedMemory::ReadWrite)) {
            running = false;
            startGuard();
            return;
        }
        // Created by someone else between the attach and the create: look at it.
        if (sharedMemory.error() == QSharedMemory::AlreadyExists && !settle.hasExpired(kSettleTimeoutMs))
            continue;
        qCDebug(lcGuard) << "create failed:" << sharedMemory.errorString();
        break;
    }

    running = false;
    qDebug() << "Unable to create single instance.";
    // Running unguarded: claim nothing, so a later start is not kept out;
    // but a lock beside the data stays held, so that no other copy ever
    // writes the same database.
    if (!m_lockGuardsData)
        dropOwnerLock();
}

SingleApplication::~SingleApplication()
{
    releaseGuard();
}

bool SingleApplication::isRunning() const
{
    return running;
}

bool SingleApplication::sendMessage(const QString &message)
{
    if (!running)
        return false;

    QByteArray bytes("1");
    bytes += message.toUtf8();
    bytes += '\0';

    if (!sharedMemory.lock())
        return false;
    const int count = qMin(bytes.size(), sharedMemory.size());
    if (count > 0)
        std::memcpy(sharedMemory.data(), bytes.constData(), size_t(count));
    sharedMemory.unlock();
    return count > 0;
}

bool SingleApplication::waitForMessageTaken(int timeoutMs)
{
    if (!running || !sharedMemory.isAttached())
        return false;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        bool taken = false;
        if (sharedMemory.lock()) {
            const char *data = static_cast<const char *>(sharedMemory.constData());
            taken = sharedMemory.size() > 0 && data[0] == '0';
            sharedMemory.unlock();
        }
        if (taken)
            return true;
        if (clock.hasExpired(timeoutMs))
            return false;
        QThread::msleep(kSettleStepMs);
    }
}

QString SingleApplication::instanceKey(const QString &baseKey, const QString &dataDirectory)
{
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    const QFileInfo dir(dataDirectory);
    QString folder = dir.canonicalFilePath().isEmpty() ? dir.absoluteFilePath() : dir.canonicalFilePath();
#ifdef Q_OS_WIN
    // One folder, however its name is written: Windows ignores the case.
    folder = folder.toLower();
#endif
    return baseKey + QLatin1Char('|') + user + QLatin1Char('|') + folder;
}

void SingleApplication::releaseGuard()
{
    if (m_timer)
        m_timer->stop();
    // The lock goes first: a copy that starts before the detach below finds
    // the block without an owner and takes it over instead of quitting.
    dropOwnerLock();
    if (sharedMemory.isAttached())
        sharedMemory.detach();
}

QString SingleApplication::ownerLockPath(const QString &uniqueKey)
{
    const QByteArray hash = QCryptographicHash::hash(uniqueKey.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(QDir::tempPath()).filePath(QStringLiteral("aq7316-guard-%1.lock").arg(QString::fromLatin1(hash)));
}

void SingleApplication::checkForMessage()
{
    if (!sharedMemory.isAttached() || !sharedMemory.lock())
        return;
    char *data = static_cast<char *>(sharedMemory.data());
    const QByteArray copy(data, sharedMemory.size());
    const bool waiting = !copy.isEmpty() && copy.at(0) != '0';
    // Reset under the same lock as the copy, so that a message written in
    // between cannot be wiped out unseen.
    if (waiting)
        data[0] = '0';
    sharedMemory.unlock();

    if (!waiting)
        return;
    QByteArray text = copy.mid(1);
    const int end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    emit messageAvailable(QString::fromUtf8(text));
}

SingleApplication::OwnerLock SingleApplication::takeOwnerLock()
{
    if (m_lock != PlatformFile::InvalidHandle)
        return OwnerLock::Acquired;
    PlatformFile::LockResult result = PlatformFile::LockResult::Unavailable;
    m_lock = PlatformFile::lockExclusive(m_lockPath, &result);
    switch (result) {
    case PlatformFile::LockResult::Acquired:
        return OwnerLock::Acquired;
    case PlatformFile::LockResult::HeldElsewhere:
        return OwnerLock::HeldElsewhere;
    case PlatformFile::LockResult::Unavailable:
        break;
    }
    return OwnerLock::Unavailable;
}

void SingleApplication::dropOwnerLock()
{
    PlatformFile::unlockFile(m_lock);
    m_lock = PlatformFile::InvalidHandle;
}

void SingleApplication::startGuard()
{
    if (sharedMemory.lock()) {
        const int size = sharedMemory.size();
        if (size > 0) {
            char *data = static_cast<char *>(sharedMemory.data());
            // A block taken over may still hold an old message.
            std::memset(data, 0, size_t(size));
            data[0] = '0';
        }
        sharedMemory.unlock();
    }

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &SingleApplication::checkForMessage);
    m_timer->start(m_pollInterval);
}
