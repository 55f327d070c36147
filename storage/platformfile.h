#pragma once

#include <cstdio>

#include <QtGlobal>

class QString;
class QTextCodec;

// The file calls that differ between Windows and the rest: the runtime log's,
// the owner lock of the single-instance guard, the C stream of the CSV export.
//
// A file opened for appending here keeps every other writer out until it is
// closed again (share mode 0 on Windows, an exclusive lock elsewhere), so an
// entry is never interleaved with someone else's bytes.
namespace PlatformFile {

using Handle = qintptr;
constexpr Handle InvalidHandle = -1;

// Opens path for writing at its end, creating it when missing. Gives
// InvalidHandle when the file cannot be opened or another process holds it.
Handle openForAppendExclusive(const QString &path);

// Appends size bytes. A short or failed write is not reported.
void appendBytes(Handle file, const char *data, qint64 size);

void closeFile(Handle file);

enum class LockResult { Acquired, HeldElsewhere, Unavailable };

// Opens path (creating it when missing, or read-only when it is another
// user's) and takes an exclusive lock on it without waiting. The lock lasts
// until unlockFile, or until the process ends, however it ends; a child
// process does not inherit it. InvalidHandle unless *result is Acquired.
Handle lockExclusive(const QString &path, LockResult *result);
void unlockFile(Handle file);

// A C stream on path (fopen's modes). Windows takes the name in UTF-16, so
// every path opens whatever the code page; elsewhere the name's bytes are
// nameCodec's, or the locale's when it is null.
std::FILE *openStream(const QString &path, const char *mode, QTextCodec *nameCodec);

} // namespace PlatformFile
