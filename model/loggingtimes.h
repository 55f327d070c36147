#pragma once

#include <QDateTime>
#include <QList>

#include "model/pelnorxlogitem.h"

// When the instrument logged the readings of a download. The instrument
// keeps no time with its readings, so these are what the user tells the
// program (its logging start and interval); until then they are unknown
// and a downloaded reading shows no date or time.
struct LoggingTimes
{
    QDateTime start;      // when the first reading was taken
    int intervalSecs = 0; // between two readings

    bool isKnown() const { return start.isValid() && intervalSecs > 0; }
    // Time of the reading at index (0 the first), ms since the epoch.
    qint64 timeMs(int index) const;
    // First to last of that many readings; 0 when unknown.
    qint64 durationSecs(qint64 readings) const;
    bool operator==(const LoggingTimes &o) const;
};

// The reading's date and time texts as a live reading of that moment
// carries them ("2024-3-7", "09:05:07").
void setReadingTime(PelnorXLogItem *item, const QDateTime &when);
// A downloaded reading's texts when its time is not known: one blank each.
void clearReadingTime(PelnorXLogItem *item);

// Every reading of a download (in the order the instrument kept them) with
// the time these logging times give it, or blank when they are unknown.
void applyLoggingTimes(QList<PelnorXLogItem> *readings, const LoggingTimes &times);
