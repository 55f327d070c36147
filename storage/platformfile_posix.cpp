#include "storage/platformfile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDebug>
#include <QFile>
#include <QLoggingCategory>
#include <QString>
#include <QTextCodec>

namespace {
Q_LOGGING_CATEGORY(lcFile, "aq.storage.file", QtWarningMsg)
}

namespace PlatformFile {

Handle openForAppendExclusive(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return InvalidHandle;

    // Stands in for the exclusive share mode of Windows: a writer that holds
    // the lock already means the file is busy, and we do not wait for it.
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(fd);
        return InvalidHandle;
    }
    return fd;
}

void appendBytes(Handle file, const char *data, qint64 size)
{
    if (file == InvalidHandle)
        return;
    const int fd = int(file);
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= n;
    }
}

void closeFile(Handle file)
{
    if (file != InvalidHandle)
        ::close(int(file)); // also drops the lock
}

Handle lockExclusive(const QString &path, LockResult *result)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        // Close-on-exec: a started program must not inherit the lock.
        // Readable by all: another user's copy on the same data folder must
        // be able to see the lock to stay out.
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == EACCES) {
        // Another user's lock file: the lock test works read-only.
        do {
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
    }
    if (fd < 0) {
        qCDebug(lcFile) << "cannot open" << path << std::strerror(errno);
        *result = LockResult::Unavailable;
        return InvalidHandle;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        *result = LockResult::Acquired;
        return fd;
    }
    const int err = errno;
    ::close(fd);
    *result = err == EWOULDBLOCK ? LockResult::HeldElsewhere : LockResult::Unavailable;
    return InvalidHandle;
}

void unlockFile(Handle file)
{
    if (file == InvalidHandle)
        return;
    // The file stays: removing a lock file races with a starter that has it open.
    ::flock(int(file), LOCK_UN);
    ::close(int(file));
}

std::FILE *openStream(const QString &path, const char *mode, QTextCodec *nameCodec)
{
    const QByteArray name = nameCodec ? nameCodec->fromUnicode(path) : path.toLocal8Bit();
    return std::fopen(name.constData(), mode);
}

} // namespace PlatformFile
