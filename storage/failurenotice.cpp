#include "storage/failurenotice.h"

#include <QDebug>

namespace {
FailureNotice g_notice = nullptr;
}

void setFailureNotice(FailureNotice notice)
{
    g_notice = notice;
}

void noticeFailure(const char *titleSource, const char *textSource, const QString &detail)
{
    if (g_notice)
        g_notice(titleSource, textSource, detail);
    else
        qWarning().noquote() << titleSource << textSource << detail;
}
