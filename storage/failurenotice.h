#pragma once

#include <QString>

// How storage tells the user of a failure: storage has no windows, so the
// layer that has (ui/messageboxnotice.h) installs a presenter. The texts are
// source texts in the context "QObject"; the detail (which file, and why)
// is translated already and may be empty. Without a presenter the notice
// goes to the debug log.
using FailureNotice = void (*)(const char *titleSource, const char *textSource, const QString &detail);

void setFailureNotice(FailureNotice notice);
// Shows the notice and returns once the user has seen it.
void noticeFailure(const char *titleSource, const char *textSource, const QString &detail = QString());
