#include "storage/platformfile.h"

#include <string>

#include <windows.h>

#include <QDebug>
#include <QLoggingCategory>
#include <QString>

namespace {
Q_LOGGING_CATEGORY(lcFile, "aq.storage.file", QtWarningMsg)
}

namespace PlatformFile {

Handle openForAppendExclusive(const QString &path)
{
    const std::wstring name = path.toStdWString();
    // Share mode 0: nobody else may open the file while one entry is written.
    HANDLE h = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return InvalidHandle;
    ::SetFilePointer(h, 0, nullptr, FILE_END);
    return reinterpret_cast<Handle>(h);
}

void appendBytes(Handle file, const char *data, qint64 size)
{
    if (file == InvalidHandle)
        return;
    HANDLE h = reinterpret_cast<HANDLE>(file);
    while (size > 0) {
        const DWORD chunk = DWORD(qMin<qint64>(size, 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(h, data, chunk, &written, nullptr) || written == 0)
            return;
        data += written;
        size -= written;
    }
}

void closeFile(Handle file)
{
    if (file != InvalidHandle)
        ::CloseHandle(reinterpret_cast<HANDLE>(file));
}

Handle lockExclusive(const QString &path, LockResult *result)
{
    const std::wstring name = path.toStdWString();
    // Everyone may open the file, so that every starter can try the lock;
    // the lock itself is what keeps a second copy out. No security
    // attributes: the handle is not inherited by started programs.
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE h = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) {
        // Another user's lock file: the lock test works read-only.
        h = ::CreateFileW(name.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (h == INVALID_HANDLE_VALUE) {
        qCDebug(lcFile) << "cannot open" << path << "error" << ::GetLastError();
        *result = LockResult::Unavailable;
        return InvalidHandle;
    }
    OVERLAPPED at = {};
    if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        *result = LockResult::Acquired;
        return reinterpret_cast<Handle>(h);
    }
    const DWORD error = ::GetLastError();
    ::CloseHandle(h);
    *result = error == ERROR_LOCK_VIOLATION ? LockResult::HeldElsewhere : LockResult::Unavailable;
    return InvalidHandle;
}

void unlockFile(Handle file)
{
    if (file == InvalidHandle)
        return;
    HANDLE h = reinterpret_cast<HANDLE>(file);
    // Unlocked before closing: the system frees the lock of a closed handle
    // only some time later.
    OVERLAPPED at = {};
    ::UnlockFileEx(h, 0, 1, 0, &at);
    ::CloseHandle(h);
}

std::FILE *openStream(const QString &path, const char *mode, QTextCodec *)
{
    const std::wstring name = path.toStdWString();
    const std::wstring wideMode = QString::fromLatin1(mode).toStdWString();
    return ::_wfopen(name.c_str(), wideMode.c_str());
}

} // namespace PlatformFile
