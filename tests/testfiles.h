#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The whole file as bytes; empty when it cannot be read.
inline QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The lines a file written in the C runtime's text mode holds (the CSV
// export): "\r\n" ends them on Windows, as Windows programs expect.
inline QByteArray textModeLines(QByteArray lines)
{
#ifdef Q_OS_WIN
    lines.replace("\n", "\r\n");
#endif
    return lines;
}
