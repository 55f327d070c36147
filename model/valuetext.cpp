#include "model/valuetext.h"

#include "model/measurements.h"

namespace {

double windSpeedIn(const PelnorXLogItem &r, int windUnit)
{
    switch (windUnit) {
    case 1: return r.windspeed_kmh;
    case 2: return r.windspeed_mph;
    case 3: return r.windspeed_knt;
    case 4: return r.windspeed_ftm;
    default: return r.windspeed_ms;
    }
}

bool isKnownWindUnit(int windUnit)
{
    return windUnit >= 0 && windUnit <= 4;
}

QString hiText()
{
    return QStringLiteral("Hi");
}

QString temperatureCell(const PelnorXLogItem &r, int tempUnit)
{
    if (!hasTemperatureReading(r))
        return noReadingText();
    return valueText(temperatureQuantity(tempUnit), tempUnit == 0 ? r.temperature_c : r.temperature_f);
}

QString windChillCell(const PelnorXLogItem &r, int tempUnit)
{
    if (!hasTemperatureReading(r))
        return noReadingText();
    if (r.windchill_c > 10.0 || r.windchill_f > 50.0)
        return hiText();
    return valueText(Quantity::WindChill, tempUnit == 0 ? r.windchill_c : r.windchill_f);
}

} // namespace

const char kDateTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

QString noReadingText()
{
    return QStringLiteral("-.-");
}

Quantity temperatureQuantity(int tempUnit)
{
    return tempUnit == 0 ? Quantity::Temperature : Quantity::TemperatureF;
}

QString valueText(Quantity quantity, double value)
{
    int decimals = 3;
    double halfStep = 0.0005;
    switch (quantity) {
    case Quantity::TemperatureF:
        // "0.0" for a value cut to zero, too.
        return formatTruncated(value, 1);
    case Quantity::Temperature:
    case Quantity::WindChill:
        decimals = 1;
        halfStep = 0.05;
        break;
    case Quantity::WindSpeed:
    case Quantity::Area:
    case Quantity::AirFlow:
        break;
    }
    // A value that rounds to zero reads "0.0", not "-0.0" (-17.8 °C is
    // -0.04 °F).
    if (value < 0 && value > -halfStep)
        value = 0;
    return fixedText(value, decimals);
}

bool hasTemperatureReading(const PelnorXLogItem &item)
{
    // State 1 is "No Wheel": the instrument then sends no temperature. An
    // unknown state's values are kept and shown as for the normal one, live
    // or read back: one rule for a reading however it is shown.
    return item.devstate != 1;
}

bool hasReadingTime(const PelnorXLogItem &item)
{
    // Asked for every reading that enters the statistics: no copies.
    auto blank = [](const QString &s) {
        for (QChar c : s) {
            if (!c.isSpace())
                return false;
        }
        return true;
    };
    return !blank(item.date) && !blank(item.time);
}

QString dateTimeText(const QDateTime &when)
{
    return when.toString(QLatin1String(kDateTimeFormat));
}

TableRowTexts tableRowTexts(const PelnorXLogItem &item, const UnitChoice &units)
{
    return TableRowTexts{
        item.date,
        item.time,
        temperatureCell(item, units.temp),
        valueText(Quantity::WindSpeed, windSpeedIn(item, units.wind)),
        valueText(Quantity::Area, units.area == 0 ? item.windarea_mm : item.windarea_ft),
        valueText(Quantity::AirFlow, units.volume == 0 ? item.volume_cmm : item.volume_cfm),
        windChillCell(item, units.temp),
    };
}

double chartTemperature(const PelnorXLogItem &item, int tempUnit)
{
    return tempUnit == 0 ? item.temperature_c : item.temperature_f;
}

double chartWindSpeed(const PelnorXLogItem &item, int windUnit)
{
    return windSpeedIn(item, windUnit);
}

std::array<const char *, TableColumnCount> headerLabelSources(const UnitChoice &units)
{
    static const char *const windLabels[] = {
        QT_TRANSLATE_NOOP("MainWindow", "wind-ms"),
        QT_TRANSLATE_NOOP("MainWindow", "wind-kmh"),
        QT_TRANSLATE_NOOP("MainWindow", "wind-mph"),
        QT_TRANSLATE_NOOP("MainWindow", "wind-knots"),
        QT_TRANSLATE_NOOP("MainWindow", "wind-ftmin"),
        QT_TRANSLATE_NOOP("MainWindow", "wind-cmm"),
        QT_TRANSLATE_NOOP("MainWindow", "wind-cfm"),
    };
    const int windCount = int(sizeof(windLabels) / sizeof(windLabels[0]));
    const bool celsius = units.temp == 0;
    return {
        QT_TRANSLATE_NOOP("MainWindow", "Date"),
        QT_TRANSLATE_NOOP("MainWindow", "Time"),
        celsius ? QT_TRANSLATE_NOOP("MainWindow", "Temp-C") : QT_TRANSLATE_NOOP("MainWindow", "Temp-F"),
        (units.wind >= 0 && units.wind < windCount) ? windLabels[units.wind] : windLabels[0],
        units.area == 0 ? QT_TRANSLATE_NOOP("MainWindow", "Area-Mm")
                        : QT_TRANSLATE_NOOP("MainWindow", "Area-Ft"),
        units.volume == 0 ? QT_TRANSLATE_NOOP("MainWindow", "Volume-CMM")
                          : QT_TRANSLATE_NOOP("MainWindow", "Volume-CFM"),
        celsius ? QT_TRANSLATE_NOOP("MainWindow", "WindChill-C")
                : QT_TRANSLATE_NOOP("MainWindow", "WindChill-F"),
    };
}

AxisSpec temperatureAxis(int tempUnit)
{
    if (tempUnit == 0)
        return {QT_TRANSLATE_NOOP("MainWindow", "Temp-C"), -20, 70};
    return {QT_TRANSLATE_NOOP("MainWindow", "Temp-F"), -4, 158};
}

AxisSpec windAxis(int windUnit)
{
    switch (windUnit) {
    case 1: return {QT_TRANSLATE_NOOP("MainWindow", "wind-kmh"), 0, 180};
    case 2: return {QT_TRANSLATE_NOOP("MainWindow", "wind-mph"), 0, 110};
    case 3: return {QT_TRANSLATE_NOOP("MainWindow", "wind-knots"), 0, 100};
    case 4: return {QT_TRANSLATE_NOOP("MainWindow", "wind-ftmin"), 0, 9800};
    default: return {QT_TRANSLATE_NOOP("MainWindow", "wind-ms"), 0, 50};
    }
}

PanelUnits panelUnitsOfChoice(const UnitChoice &units)
{
    PanelUnits p;
    p.wind = units.wind;
    p.areaInSquareFeet = units.area == 1;
    p.volumeInCfm = units.volume == 1;
    p.temperatureInF = units.temp == 1;
    return p;
}

PanelTexts panelTexts(const PelnorXLogItem &item, const PanelUnits &units)
{
    PanelTexts t;
    t.wind = valueText(Quantity::WindSpeed, windSpeedIn(item, units.wind));
    t.windLabel = panelWindLabel(units.wind);
    if (units.areaInSquareFeet) {
        t.area = valueText(Quantity::Area, item.windarea_ft);
        t.areaLabelSource = QT_TRANSLATE_NOOP("MainWindow", "ft²");
    } else {
        t.area = valueText(Quantity::Area, item.windarea_mm);
        t.areaLabelSource = QT_TRANSLATE_NOOP("MainWindow", "m²");
    }
    if (units.volumeInCfm) {
        t.volume = valueText(Quantity::AirFlow, item.volume_cfm);
        t.volumeLabelSource = QT_TRANSLATE_NOOP("MainWindow", "CFM");
    } else {
        t.volume = valueText(Quantity::AirFlow, item.volume_cmm);
        t.volumeLabelSource = QT_TRANSLATE_NOOP("MainWindow", "CMM");
    }
    if (!hasTemperatureReading(item))
        t.temperature = noReadingText();
    else
        t.temperature = valueText(units.temperatureInF ? Quantity::TemperatureF : Quantity::Temperature,
                                  units.temperatureInF ? item.temperature_f : item.temperature_c);
    t.temperatureLabelSource = units.temperatureInF ? QT_TRANSLATE_NOOP("MainWindow", "du-F")
                                                    : QT_TRANSLATE_NOOP("MainWindow", "du-C");
    return t;
}

QString panelWindLabel(int windUnit)
{
    static const char *const windLabels[] = {"m/s", "Km/h", "Mph", "Knots", "Ft/m"};
    return QLatin1String(isKnownWindUnit(windUnit) ? windLabels[windUnit] : windLabels[0]);
}
