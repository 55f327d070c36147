#pragma once

#include <QString>

#include "model/pelnorxlogitem.h"

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

// What the two history tables share: their statements and diagnostics, how a
// record is bound to the insert, and what a failure of SQLite means for the
// records that were to be written.
struct HistoryTable
{
    const char *name;
    const char *insertSql;
    const char *deleteSql;
    const char *deletePrepareFailed;
    const char *deleteFailed;
};

namespace HistorySql {

// AQ7316 (the recording) or AQ7316IN (the download).
const HistoryTable &table(bool download);

// Binds the record's fields to positions 1..16 of the table's insert;
// position 0, :id, stays unbound so that SQLite assigns the next id.
void bindRecord(QSqlQuery &query, const PelnorXLogItem &item);

// What a failure means for the write that met it.
enum class Failure {
    Passing,  // locked by another program, disk full, an I/O error, a table
              // missing for now: the same write may work later
    Refused,  // this one record is refused for good (a constraint or trigger)
    Damaged,  // the file is damaged (SQLITE_CORRUPT, SQLITE_NOTADB)
};
Failure classify(const QSqlError &error);
bool isDamage(const QSqlError &error);

// SQLite's own words for a failure; never empty.
QString errorText(const QSqlError &error);

// "It is damaged: <SQLite's words>", translated, for the question about the
// damaged file.
QString damageReason(const QSqlError &error);

// SQLite ends the whole transaction on some failures (disk full, I/O error,
// RAISE(ROLLBACK) in a trigger); BEGIN is refused only while one is still
// open.
bool transactionStillOpen(QSqlDatabase &db);

} // namespace HistorySql
