#include "model/loggingtimes.h"

qint64 LoggingTimes::timeMs(int index) const
{
    return start.toMSecsSinceEpoch() + qint64(index) * intervalSecs * 1000;
}

qint64 LoggingTimes::durationSecs(qint64 readings) const
{
    return isKnown() && readings > 1 ? (readings - 1) * intervalSecs : 0;
}

bool LoggingTimes::operator==(const LoggingTimes &o) const
{
    if (!isKnown() || !o.isKnown())
        return isKnown() == o.isKnown();
    return start == o.start && intervalSecs == o.intervalSecs;
}

void setReadingTime(PelnorXLogItem *item, const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    item->date = QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day());
    item->time = t.toString(QStringLiteral("HH:mm:ss"));
}

void clearReadingTime(PelnorXLogItem *item)
{
    static const QString blank(QLatin1Char(' '));
    item->date = blank;
    item->time = blank;
}

void applyLoggingTimes(QList<PelnorXLogItem> *readings, const LoggingTimes &times)
{
    const bool known = times.isKnown();
    for (int i = 0; i < readings->size(); ++i) {
        PelnorXLogItem &r = (*readings)[i];
        if (known)
            setReadingTime(&r, QDateTime::fromMSecsSinceEpoch(times.timeMs(i)));
        else
            clearReadingTime(&r);
    }
}
