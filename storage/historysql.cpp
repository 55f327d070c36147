#include "storage/historysql.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const HistoryTable kAQ7316 = {
    "AQ7316",
    "INSERT INTO AQ7316 ( id, date, time, temperature_c, temperature_f, windspeed_ms, windspeed_kmh, windspeed_mph, windspeed_knt, windspeed_ftm, windarea_mm, windarea_ft, volume_cmm, volume_cfm, windchill_c, windchill_f, devstate) VALUES (:id,:date,:time,:temperature_c,:temperature_f,:windspeed_ms,:windspeed_kmh,:windspeed_mph,:windspeed_knt,:windspeed_ftm,:windarea_mm,:windarea_ft,:volume_cmm,:volume_cfm,:windchill_c,:windchill_f,:devstate)",
    "delete from AQ7316",
    "AQ7316数据准备失败",
    "AQ7316删除出错!",
};
const HistoryTable kAQ7316IN = {
    "AQ7316IN",
    "INSERT INTO AQ7316IN ( id, date, time, temperature_c, temperature_f, windspeed_ms, windspeed_kmh, windspeed_mph, windspeed_knt, windspeed_ftm, windarea_mm, windarea_ft, volume_cmm, volume_cfm, windchill_c, windchill_f, devstate) VALUES (:id,:date,:time,:temperature_c,:temperature_f,:windspeed_ms,:windspeed_kmh,:windspeed_mph,:windspeed_knt,:windspeed_ftm,:windarea_mm,:windarea_ft,:volume_cmm,:volume_cfm,:windchill_c,:windchill_f,:devstate)",
    "delete from AQ7316IN",
    "AQ7316-IN数据准备失败",
    "AQ7316-IN删除出错!",
};

// SQLite's primary result code; the driver may hand out extended ones.
int primaryCode(const QSqlError &error)
{
    return error.nativeErrorCode().toInt() & 0xff;
}

} // namespace

namespace HistorySql {

const HistoryTable &table(bool download)
{
    return download ? kAQ7316IN : kAQ7316;
}

void bindRecord(QSqlQuery &query, const PelnorXLogItem &item)
{
    query.bindValue(1, item.date);
    query.bindValue(2, item.time);
    query.bindValue(3, item.temperature_c);
    query.bindValue(4, item.temperature_f);
    query.bindValue(5, item.windspeed_ms);
    query.bindValue(6, item.windspeed_kmh);
    query.bindValue(7, item.windspeed_mph);
    query.bindValue(8, item.windspeed_knt);
    query.bindValue(9, item.windspeed_ftm);
    query.bindValue(10, item.windarea_mm);
    query.bindValue(11, item.windarea_ft);
    query.bindValue(12, item.volume_cmm);
    query.bindValue(13, item.volume_cfm);
    query.bindValue(14, item.windchill_c);
    query.bindValue(15, item.windchill_f);
    query.bindValue(16, item.devstate);
}

bool isDamage(const QSqlError &error)
{
    const int code = primaryCode(error);
    return code == 11 /* SQLITE_CORRUPT */ || code == 26 /* SQLITE_NOTADB */;
}

Failure classify(const QSqlError &error)
{
    if (isDamage(error))
        return Failure::Damaged;
    if (primaryCode(error) == 19 /* SQLITE_CONSTRAINT, also RAISE() in a trigger */)
        return Failure::Refused;
    return Failure::Passing;
}

QString errorText(const QSqlError &error)
{
    if (!error.databaseText().isEmpty())
        return error.databaseText();
    if (!error.driverText().isEmpty())
        return error.driverText();
    return QStringLiteral("SQLite error %1").arg(error.nativeErrorCode());
}

QString damageReason(const QSqlError &error)
{
    return QCoreApplication::translate("SystemLogManager", "It is damaged: %1").arg(errorText(error));
}

bool transactionStillOpen(QSqlDatabase &db)
{
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("BEGIN")))
        return true;
    probe.exec(QStringLiteral("ROLLBACK"));
    return false;
}

} // namespace HistorySql
