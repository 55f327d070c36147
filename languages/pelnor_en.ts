<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>HistoryDialog</name>
    <message>
        <location filename="../ui/historydialog.cpp" line="+45"/>
        <source>Recording (current)</source>
        <translation>Recording (current)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recording</source>
        <translation>Recording</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Download (current)</source>
        <translation>Download (current)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>times unknown</source>
        <translation>times unknown</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>downloaded %1</source>
        <translation>downloaded %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>recording of unknown date (%1 readings)</source>
        <translation>recording of unknown date (%1 readings)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>download of unknown date (%1 readings)</source>
        <translation>download of unknown date (%1 readings)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>recording of %1 (%2 readings)</source>
        <translation>recording of %1 (%2 readings)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>download of %1 (%2 readings)</source>
        <translation>download of %1 (%2 readings)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Showing %1</source>
        <translation>Showing %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recordings</source>
        <translation>Recordings</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Readings</source>
        <translation>Readings</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Min speed (%1)</source>
        <translation>Min speed (%1)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Avg speed (%1)</source>
        <translation>Avg speed (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Max speed (%1)</source>
        <translation>Max speed (%1)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+145"/>
        <location line="+1"/>
        <location line="+12"/>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="-157"/>
        <source>Compact</source>
        <translation>Compact</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stop the recording first: it is shown in the window.</source>
        <translation>Stop the recording first: it is shown in the window.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Give the space of deleted runs back to the disk.</source>
        <translation>Give the space of deleted runs back to the disk.</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>The history could not be read: %1</source>
        <translation>The history could not be read: %1</translation>
    </message>
    <message>
        <location line="-156"/>
        <source>unknown</source>
        <translation>unknown</translation>
    </message>
    <message>
        <location line="+183"/>
        <source>No recording or download is kept in the history yet.</source>
        <translation>No recording or download is kept in the history yet.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The current recording and download are kept until the next one starts.</source>
        <translation>The current recording and download are kept until the next one starts.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Delete the %1 from the history? This cannot be undone.</source>
        <translation>Delete the %1 from the history? This cannot be undone.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete these %1 runs (%2 readings) from the history? This cannot be undone.</source>
        <translation>Delete these %1 runs (%2 readings) from the history? This cannot be undone.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Nothing was deleted: %1</source>
        <translation>Nothing was deleted: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 readings deleted; the history file was compacted to %2 MB.</source>
        <translation>%1 readings deleted; the history file was compacted to %2 MB.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 readings deleted.</source>
        <translation>%1 readings deleted.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The history file was compacted from %1 MB to %2 MB.</source>
        <translation>The history file was compacted from %1 MB to %2 MB.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The history file could not be compacted: %1</source>
        <translation>The history file could not be compacted: %1</translation>
    </message>
</context>
<context>
    <name>LogHelper</name>
    <message>
        <location filename="../storage/loghelper.cpp" line="+153"/>
        <source>The runtime log folder %1 does not exist and cannot be created.</source>
        <translation>The runtime log folder %1 does not exist and cannot be created.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The runtime log %1 cannot be written.</source>
        <translation>The runtime log %1 cannot be written.</translation>
    </message>
</context>
<context>
    <name>LoggingTimesDialog</name>
    <message>
        <location filename="../ui/loggingtimesdialog.cpp" line="+27"/>
        <source>Logging Times</source>
        <translation>Logging Times</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The instrument keeps no time with the readings it stores. If you know when it started logging them and at what interval, enter it: the table, the chart, the exports and the history then show each reading&apos;s time.</source>
        <translation>The instrument keeps no time with the readings it stores. If you know when it started logging them and at what interval, enter it: the table, the chart, the exports and the history then show each reading&apos;s time.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Times not known</source>
        <translation>Times not known</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The instrument logged them as follows:</source>
        <translation>The instrument logged them as follows:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>First reading taken at</source>
        <translation>First reading taken at</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interval between readings</source>
        <translation>Interval between readings</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>%1 readings, the last at %2</source>
        <translation>%1 readings, the last at %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../ui/devicetexts.cpp" line="+8"/>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No Wheel</source>
        <translation>No Wheel</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ui/mainwindowform.cpp" line="+244"/>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <location filename="../model/valuetext.cpp" line="+135"/>
        <location line="+38"/>
        <source>wind-ms</source>
        <translation>wind-ms</translation>
    </message>
    <message>
        <location line="-37"/>
        <location line="+33"/>
        <source>wind-kmh</source>
        <translation>wind-kmh</translation>
    </message>
    <message>
        <location line="-32"/>
        <location line="+33"/>
        <source>wind-mph</source>
        <translation>wind-mph</translation>
    </message>
    <message>
        <location line="-32"/>
        <location line="+33"/>
        <source>wind-knots</source>
        <translation>wind-knots</translation>
    </message>
    <message>
        <location line="-32"/>
        <location line="+33"/>
        <source>wind-ftmin</source>
        <translation>wind-ftmin</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>wind-cmm</source>
        <translation>wind-cmm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>wind-cfm</source>
        <translation>wind-cfm</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ui/recordchart.cpp" line="+44"/>
        <location line="+174"/>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+14"/>
        <source>Temp-C</source>
        <translation>Temp-C</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+15"/>
        <source>Temp-F</source>
        <translation>Temp-F</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Area-Mm</source>
        <translation>Area-Mm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Area-Ft</source>
        <translation>Area-Ft</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Volume-CMM</source>
        <translation>Volume-CMM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Volume-CFM</source>
        <translation>Volume-CFM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>WindChill-C</source>
        <translation>WindChill-C</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>WindChill-F</source>
        <translation>WindChill-F</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>ft²</source>
        <translation>ft²</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../ui/mainwindowform.cpp" line="+5"/>
        <source>m²</source>
        <translation>m²</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>CFM</source>
        <translation>CFM</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../ui/mainwindowform.cpp" line="-2"/>
        <source>CMM</source>
        <translation>CMM</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>du-F</source>
        <translation>℉</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>du-C</source>
        <translation>℃</translation>
    </message>
    <message>
        <location filename="../app/startup.cpp" line="+81"/>
        <source>The AQ7316 logger is already running for another user on the same history (%1). Only one copy can record into it at a time.</source>
        <translation>The AQ7316 logger is already running for another user on the same history (%1). Only one copy can record into it at a time.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The AQ7316 logger is already running on this history (%1), but it did not answer: its window could not be brought forward. Look for it on the task bar, or end it and start again.</source>
        <translation>The AQ7316 logger is already running on this history (%1), but it did not answer: its window could not be brought forward. Look for it on the task bar, or end it and start again.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../ui/mainwindow.cpp" line="+66"/>
        <location filename="../ui/windowmessages.cpp" line="+12"/>
        <source>AQ7316 Anemometer</source>
        <translation>AQ7316 Anemometer</translation>
    </message>
    <message>
        <location filename="../ui/recordchart.cpp" line="-187"/>
        <source>AQ7316 Data</source>
        <translation>AQ7316 Data</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Vel</source>
        <translation>Vel</translation>
    </message>
    <message>
        <location line="+141"/>
        <source>Readings placed 0.5 s apart (times unknown)</source>
        <translation>Readings placed 0.5 s apart (times unknown)</translation>
    </message>
    <message>
        <location filename="../ui/downloadsession.cpp" line="+47"/>
        <location filename="../ui/windowtoolbar.cpp" line="+28"/>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ui/windowtoolbar.cpp" line="+1"/>
        <source>Download Stored Data</source>
        <translation>Download Stored Data</translation>
    </message>
    <message>
        <location filename="../ui/windowtoolbar.cpp" line="+5"/>
        <location line="+24"/>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+25"/>
        <source>Start to Record</source>
        <translation>Start to Record</translation>
    </message>
    <message>
        <location filename="../ui/exportflow.cpp" line="+45"/>
        <location line="+78"/>
        <location filename="../ui/windowtoolbar.cpp" line="-22"/>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <location filename="../ui/windowtoolbar.cpp" line="-7"/>
        <source>Times</source>
        <translation>Times</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>When the instrument logged the downloaded readings</source>
        <translation>When the instrument logged the downloaded readings</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Export Data</source>
        <translation>Export Data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Set Options</source>
        <translation>Set Options</translation>
    </message>
    <message>
        <location filename="../ui/windowmessages.cpp" line="+9"/>
        <location filename="../ui/windowtoolbar.cpp" line="+2"/>
        <location line="+1"/>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <location filename="../ui/windowtoolbar.cpp" line="+7"/>
        <location line="+1"/>
        <source>Side In/Out</source>
        <translation>Side In/Out</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.cpp" line="+161"/>
        <source>Realtime data received</source>
        <translation>Realtime data received</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Stored data received Error</source>
        <translation>Stored data received Error</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Stored data received</source>
        <translation>Stored data received</translation>
    </message>
    <message>
        <location filename="../ui/windowtoolbar.cpp" line="+7"/>
        <source>Stop Recording</source>
        <translation>Stop Recording</translation>
    </message>
    <message>
        <location filename="../ui/downloadsession.cpp" line="-11"/>
        <location line="+75"/>
        <source>Stored data receiving...</source>
        <translation>Stored data receiving...</translation>
    </message>
    <message>
        <location filename="../ui/devicetexts.cpp" line="+20"/>
        <source>unknown error</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>communication error</source>
        <translation>communication error</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ui/linkanswers.cpp" line="+110"/>
        <location filename="../ui/linknotices.cpp" line="+43"/>
        <location filename="../ui/mainwindow.cpp" line="+43"/>
        <source>no serialport</source>
        <translation>no serialport</translation>
    </message>
    <message>
        <location filename="../ui/exportflow.cpp" line="-83"/>
        <location filename="../ui/linknotices.cpp" line="-1"/>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../ui/linknotices.cpp" line="+4"/>
        <location line="+15"/>
        <location filename="../ui/windowmessages.cpp" line="+2"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../ui/devicetexts.cpp" line="+1"/>
        <source>communication timeout</source>
        <translation>communication timeout</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>crc error</source>
        <translation>crc error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>data length error</source>
        <translation>data length error</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../ui/downloadsession.cpp" line="+33"/>
        <location filename="../ui/linkanswers.cpp" line="-16"/>
        <source>Download Error</source>
        <translation>Download Error</translation>
    </message>
    <message>
        <location filename="../ui/linkanswers.cpp" line="+1"/>
        <source>Please download again</source>
        <translation>Please download again</translation>
    </message>
    <message>
        <location filename="../ui/devicetexts.cpp" line="+1"/>
        <source>device set</source>
        <translation>device set</translation>
    </message>
    <message>
        <location filename="../ui/linkanswers.cpp" line="+37"/>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <location filename="../ui/linknotices.cpp" line="-6"/>
        <source>No Data Received</source>
        <translation>No Data Received</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device is Offline. You can select Cancel and Power on Device, Or you can select OK and alter Serial Port.</source>
        <translation>Device is Offline. You can select Cancel and Power on Device, Or you can select OK and alter Serial Port.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>No answer from the instrument since %1: the recording goes on when it answers</source>
        <translation>No answer from the instrument since %1: the recording goes on when it answers</translation>
    </message>
    <message>
        <location filename="../ui/exportflow.cpp" line="+12"/>
        <location filename="../ui/linknotices.cpp" line="-26"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../ui/windowmessages.cpp" line="+6"/>
        <source>Restart</source>
        <translation>Restart</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>APP need reset</source>
        <translation>APP need reset</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Readings not stored yet</source>
        <translation>Readings not stored yet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 readings are still waiting to be stored in the history, and cannot be now: %2
If the program ends now, they are lost.</source>
        <translation>%1 readings are still waiting to be stored in the history, and cannot be now: %2
If the program ends now, they are lost.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Keep Running</source>
        <translation>Keep Running</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quit and Lose Them</source>
        <translation>Quit and Lose Them</translation>
    </message>
    <message>
        <location line="-27"/>
        <source>The program is Data Logger For AQ7316</source>
        <translation>The program is Data Logger For AQ7316</translation>
    </message>
    <message>
        <location filename="../ui/exportflow.cpp" line="-11"/>
        <source>No Data to Export</source>
        <translation>No Data to Export</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Please select the export file format</source>
        <translation>Please select the export file format</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Please select the export path</source>
        <translation>Please select the export path</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>//TamskAnemometer_export_%2.pdf</source>
        <translation>//TamskAnemometer_export_%2.pdf</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+20"/>
        <source>Exporting...</source>
        <translation>Exporting...</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>\TamskAnemometer_export_%1.csv</source>
        <translation>\TamskAnemometer_export_%1.csv</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Exporting...Done</source>
        <translation>Exporting...Done</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Export failed</source>
        <translation>Export failed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The export could not be written:
%1
%2</source>
        <translation>The export could not be written:
%1
%2</translation>
    </message>
    <message>
        <location filename="../ui/mainwindowform.cpp" line="-5"/>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>DeviceState:</source>
        <translation>DeviceState:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>m/s</source>
        <translation>m/s</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>℃</source>
        <translation>℃</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>toolBar</source>
        <translation>toolBar</translation>
    </message>
    <message>
        <location filename="../ui/downloadprogress.cpp" line="+23"/>
        <source>Downloading %1 of %2 records</source>
        <translation>Downloading %1 of %2 records</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Downloading %1 of %2 records, about %3 s left</source>
        <translation>Downloading %1 of %2 records, about %3 s left</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Downloading %1 of %2 records, about %3 min left</source>
        <translation>Downloading %1 of %2 records, about %3 min left</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 bytes but no records</source>
        <translation>%1 bytes but no records</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no records</source>
        <translation>no records</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 of %2 records</source>
        <translation>%1 of %2 records</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Waiting for the line to go quiet after the cancelled download</source>
        <translation>Waiting for the line to go quiet after the cancelled download</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Download cancelled: waiting for the line to go quiet</source>
        <translation>Download cancelled: waiting for the line to go quiet</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Waiting for the rest of the cancelled download to arrive: %1</source>
        <translation>Waiting for the rest of the cancelled download to arrive: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Download cancelled: the rest of its package is still arriving: %1</source>
        <translation>Download cancelled: the rest of its package is still arriving: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>about %1 s left</source>
        <translation>about %1 s left</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>about %1 min left</source>
        <translation>about %1 min left</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waiting for the rest of the cancelled download to arrive: %1, %2</source>
        <translation>Waiting for the rest of the cancelled download to arrive: %1, %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Download cancelled: the rest of its package is still arriving: %1, %2</source>
        <translation>Download cancelled: the rest of its package is still arriving: %1, %2</translation>
    </message>
    <message>
        <location filename="../ui/downloadsession.cpp" line="-30"/>
        <location line="+11"/>
        <source>Download cancelled: nothing of it was stored</source>
        <translation>Download cancelled: nothing of it was stored</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The download did not complete (%1): %2 had arrived. Nothing of it was stored.
Please download again.</source>
        <translation>The download did not complete (%1): %2 had arrived. Nothing of it was stored.
Please download again.</translation>
    </message>
    <message>
        <location filename="../ui/reconnection.cpp" line="+42"/>
        <source>Instrument disconnected: waiting for it to come back…</source>
        <translation>Instrument disconnected: waiting for it to come back…</translation>
    </message>
    <message>
        <location filename="../ui/linkanswers.cpp" line="-52"/>
        <location filename="../ui/mainwindow.cpp" line="-59"/>
        <location filename="../ui/reconnection.cpp" line="+14"/>
        <source>Instrument reconnected: recording resumed</source>
        <translation>Instrument reconnected: recording resumed</translation>
    </message>
    <message>
        <location filename="../ui/reconnection.cpp" line="+8"/>
        <source>The instrument did not come back: recording stopped</source>
        <translation>The instrument did not come back: recording stopped</translation>
    </message>
    <message>
        <location filename="../ui/downloadsession.cpp" line="-105"/>
        <source>Cancel Download</source>
        <translation>Cancel Download</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel the download (Esc)</source>
        <translation>Cancel the download (Esc)</translation>
    </message>
    <message>
        <location filename="../ui/chartinteraction.cpp" line="+82"/>
        <source>Follow</source>
        <translation>Follow</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep the newest reading in view</source>
        <translation>Keep the newest reading in view</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Auto axes</source>
        <translation>Auto axes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fit the value axes to the readings shown</source>
        <translation>Fit the value axes to the readings shown</translation>
    </message>
    <message>
        <location line="+116"/>
        <source>Reading %1 of %2</source>
        <translation>Reading %1 of %2</translation>
    </message>
    <message>
        <location filename="../ui/mainwindow.cpp" line="+142"/>
        <location filename="../ui/runopener.cpp" line="+90"/>
        <location filename="../ui/windowtoolbar.cpp" line="-14"/>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <location filename="../ui/windowtoolbar.cpp" line="+1"/>
        <source>Recordings and downloads kept in the history</source>
        <translation>Recordings and downloads kept in the history</translation>
    </message>
    <message>
        <location filename="../ui/runopener.cpp" line="-50"/>
        <source>The run shown was deleted from the history</source>
        <translation>The run shown was deleted from the history</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>The run could not be opened: %1</source>
        <translation>The run could not be opened: %1</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+10"/>
        <location line="+52"/>
        <source>Logging Times</source>
        <translation>Logging Times</translation>
    </message>
    <message>
        <location line="-61"/>
        <source>Logging times belong to readings downloaded from the instrument: download them, or open a download in the History, first.</source>
        <translation>Logging times belong to readings downloaded from the instrument: download them, or open a download in the History, first.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The previous download is still being moved into the history. Enter the logging times once that is done.</source>
        <translation>The previous download is still being moved into the history. Enter the logging times once that is done.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Readings shown at the logging times entered</source>
        <translation>Readings shown at the logging times entered</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The readings&apos; times are not known</source>
        <translation>The readings&apos; times are not known</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The logging times could not be kept in the history: %1</source>
        <translation>The logging times could not be kept in the history: %1</translation>
    </message>
</context>
<context>
    <name>PortChoice</name>
    <message>
        <location filename="../ui/portchoice.cpp" line="+51"/>
        <source>serial number %1</source>
        <translation>serial number %1</translation>
    </message>
</context>
<context>
    <name>PortFailure</name>
    <message>
        <location filename="../ui/portfailuretext.cpp" line="+12"/>
        <source>The port %1 does not exist. Plug in the adapter, or choose another port under Set.</source>
        <translation>The port %1 does not exist. Plug in the adapter, or choose another port under Set.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Permission denied on %1. Add your user to the group %2 (sudo usermod -aG %2 $USER) and log in again.</source>
        <translation>Permission denied on %1. Add your user to the group %2 (sudo usermod -aG %2 $USER) and log in again.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Permission denied on %1. Your user needs read and write access to it.</source>
        <translation>Permission denied on %1. Your user needs read and write access to it.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The port %1 is in use by another program. Close that program and try again.</source>
        <translation>The port %1 is in use by another program. Close that program and try again.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The connection to %1 was lost. Check the adapter and its cable.</source>
        <translation>The connection to %1 was lost. Check the adapter and its cable.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The port %1 could not be opened.</source>
        <translation>The port %1 could not be opened.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../storage/appfiles.cpp" line="+115"/>
        <source>Settings: %1
History: %2
Runtime log: %3</source>
        <translation>Settings: %1
History: %2
Runtime log: %3</translation>
    </message>
    <message>
        <location filename="../storage/systemlogmanager.cpp" line="+84"/>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Open System Log failed</source>
        <translation>Open System Log failed</translation>
    </message>
    <message>
        <location line="+509"/>
        <source>Query</source>
        <translation>Query</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Query History Log failed</source>
        <translation>Query History Log failed</translation>
    </message>
</context>
<context>
    <name>StatsPanel</name>
    <message>
        <location filename="../ui/statspanel.cpp" line="+141"/>
        <source>All readings</source>
        <translation>All readings</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Readings in view</source>
        <translation>Readings in view</translation>
    </message>
    <message>
        <location line="-75"/>
        <location line="+109"/>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <location line="-109"/>
        <location line="+109"/>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <location line="-109"/>
        <location line="+109"/>
        <source>Mean</source>
        <translation>Mean</translation>
    </message>
    <message>
        <location line="-109"/>
        <location line="+109"/>
        <source>Std dev</source>
        <translation>Std dev</translation>
    </message>
    <message>
        <location line="-101"/>
        <location line="+102"/>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location line="-102"/>
        <location line="+102"/>
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <location line="-102"/>
        <location line="+102"/>
        <source>Air flow</source>
        <translation>Air flow</translation>
    </message>
    <message>
        <location line="-85"/>
        <location line="+89"/>
        <source>Readings</source>
        <translation>Readings</translation>
    </message>
    <message>
        <location line="-84"/>
        <location line="+85"/>
        <source>Duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Summary</source>
        <translation>Summary</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>First reading</source>
        <translation>First reading</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Last reading</source>
        <translation>Last reading</translation>
    </message>
    <message>
        <location filename="../ui/statstext.cpp" line="+64"/>
        <source>times unknown</source>
        <translation>times unknown</translation>
    </message>
</context>
<context>
    <name>StoragePrompt</name>
    <message>
        <location filename="../ui/storageprompt.cpp" line="+14"/>
        <location line="+27"/>
        <source>History Database</source>
        <translation>History Database</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>The history database %1 cannot keep readings.
%2</source>
        <translation>The history database %1 cannot keep readings.
%2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Set it aside to start a new, empty history (the old file is kept under a new name), or go on without storing readings until the program ends.</source>
        <translation>Set it aside to start a new, empty history (the old file is kept under a new name), or go on without storing readings until the program ends.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Set Aside</source>
        <translation>Set Aside</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Go On Without Storing</source>
        <translation>Go On Without Storing</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The history database could not be set aside and renewed: %1
Readings are shown but not stored until the program ends.</source>
        <translation>The history database could not be set aside and renewed: %1
Readings are shown but not stored until the program ends.</translation>
    </message>
</context>
<context>
    <name>StorageWarning</name>
    <message>
        <location filename="../ui/storagewarning.cpp" line="+77"/>
        <source>The previous download is not archived yet: %1 It is tried again every second; %2 new readings wait and are stored after it.</source>
        <translation>The previous download is not archived yet: %1 It is tried again every second; %2 new readings wait and are stored after it.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The previous recording is not archived yet: %1 It is tried again every second; %2 new readings wait and are stored after it.</source>
        <translation>The previous recording is not archived yet: %1 It is tried again every second; %2 new readings wait and are stored after it.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 readings wait to be stored: %2 They are stored as soon as the history database can be written.</source>
        <translation>%1 readings wait to be stored: %2 They are stored as soon as the history database can be written.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Archiving the previous download: %1 %</source>
        <translation>Archiving the previous download: %1 %</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Archiving the previous recording: %1 %</source>
        <translation>Archiving the previous recording: %1 %</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 readings are NOT kept in the history: more than a week of readings was waiting to be stored.</source>
        <translation>%1 readings are NOT kept in the history: more than a week of readings was waiting to be stored.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Readings are NOT being stored in this run: you chose to go on without the history database</source>
        <translation>Readings are NOT being stored in this run: you chose to go on without the history database</translation>
    </message>
</context>
<context>
    <name>SystemLogManager</name>
    <message>
        <location filename="../storage/systemlogmanager.cpp" line="-444"/>
        <source>打开系统日志出错</source>
        <translation>Open system log failed</translation>
    </message>
    <message>
        <location filename="../storage/historywriterworker.cpp" line="+150"/>
        <location filename="../storage/systemlogmanager.cpp" line="+311"/>
        <location line="+88"/>
        <source>插入系统日志</source>
        <translation>Insert system log</translation>
    </message>
    <message>
        <location filename="../storage/databasehealth.cpp" line="+31"/>
        <source>It cannot be read as an SQLite database: %1</source>
        <translation>It cannot be read as an SQLite database: %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The table %1 is missing.</source>
        <translation>The table %1 is missing.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Columns missing in table %1: %2.</source>
        <translation>Columns missing in table %1: %2.</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Records cannot be written to it: %1</source>
        <translation>Records cannot be written to it: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The folder %1 does not exist.</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>It is a folder, not a file.</source>
        <translation>It is a folder, not a file.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>It is not a regular file (a FIFO, socket or device).</source>
        <translation>It is not a regular file (a FIFO, socket or device).</translation>
    </message>
    <message>
        <location filename="../storage/systemlogmanager.cpp" line="-396"/>
        <source>The history database %1 cannot be opened or created: %2</source>
        <translation>The history database %1 cannot be opened or created: %2</translation>
    </message>
    <message>
        <location line="+157"/>
        <source>The previous download cannot be archived: that needs about %1 free on the disk of %2, and %3 are free. Free some space, then press Download again.</source>
        <translation>The previous download cannot be archived: that needs about %1 free on the disk of %2, and %3 are free. Free some space, then press Download again.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The previous recording cannot be archived: that needs about %1 free on the disk of %2, and %3 are free. Free some space, then press Record again.</source>
        <translation>The previous recording cannot be archived: that needs about %1 free on the disk of %2, and %3 are free. Free some space, then press Record again.</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>It cannot be renamed to %1.</source>
        <translation>It cannot be renamed to %1.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>A new database cannot be created.</source>
        <translation>A new database cannot be created.</translation>
    </message>
    <message>
        <location line="+249"/>
        <source>The previous recording was kept and not cleared, because it could not be archived safely. %1</source>
        <translation>The previous recording was kept and not cleared, because it could not be archived safely. %1</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>The previous download was kept and not cleared, because it could not be archived safely. %1</source>
        <translation>The previous download was kept and not cleared, because it could not be archived safely. %1</translation>
    </message>
    <message>
        <location filename="../storage/historywriterworker.cpp" line="+81"/>
        <location filename="../storage/systemlogmanager.cpp" line="+32"/>
        <source>The history database cancelled the change part-way through.</source>
        <translation>The history database cancelled the change part-way through.</translation>
    </message>
    <message>
        <location filename="../storage/runarchive.cpp" line="+432"/>
        <source>Not every reading could be copied into the archive.</source>
        <translation>Not every reading could be copied into the archive.</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>The history database is in use by another program.</source>
        <translation>The history database is in use by another program.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The history database cannot be written to.</source>
        <translation>The history database cannot be written to.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The disk could not be read or written.</source>
        <translation>The disk could not be read or written.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The history database is damaged.</source>
        <translation>The history database is damaged.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The disk is full.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+17"/>
        <source>The history database could not be opened.</source>
        <translation>The history database could not be opened.</translation>
    </message>
    <message>
        <location line="-11"/>
        <location line="+153"/>
        <source>The history database&apos;s tables are not laid out as this program expects; the file may come from another program.</source>
        <translation>The history database&apos;s tables are not laid out as this program expects; the file may come from another program.</translation>
    </message>
    <message>
        <location line="-150"/>
        <source>The history database reported an error: %1</source>
        <translation>The history database reported an error: %1</translation>
    </message>
    <message>
        <location line="+136"/>
        <location line="+49"/>
        <source>This run is no longer in the archive.</source>
        <translation>This run is no longer in the archive.</translation>
    </message>
    <message>
        <location filename="../storage/historysql.cpp" line="+87"/>
        <source>It is damaged: %1</source>
        <translation>It is damaged: %1</translation>
    </message>
</context>
<context>
    <name>SystemSetting</name>
    <message>
        <location filename="../storage/systemsetting.cpp" line="+92"/>
        <source>%1 is a folder, not a file: settings cannot be read or saved.</source>
        <translation>%1 is a folder, not a file: settings cannot be read or saved.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 cannot be read: the default settings are in use.</source>
        <translation>%1 cannot be read: the default settings are in use.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 cannot be written: changed settings last only until the program ends.</source>
        <translation>%1 cannot be written: changed settings last only until the program ends.</translation>
    </message>
</context>
<context>
    <name>setSerailPort</name>
    <message>
        <location filename="../ui/setserailport.cpp" line="+199"/>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SerialPort</source>
        <translation>SerialPort</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>State</source>
        <translation>State</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>PortName</source>
        <translation>PortName</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>℃</source>
        <translation>℃</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>℉</source>
        <translation>℉</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>m²</source>
        <translation>m²</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ft²</source>
        <translation>ft²</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vel</source>
        <translation>Vel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>m/s</source>
        <translation>m/s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>knots</source>
        <translation>knots</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>km/h</source>
        <translation>km/h</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ft/min</source>
        <translation>ft/min</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mph</source>
        <translation>mph</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow</source>
        <translation>Flow</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CMM</source>
        <translation>CMM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CFM</source>
        <translation>CFM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+131"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="-130"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Options Set</source>
        <translation>Options Set</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Choose or type a port, e.g. /dev/ttyUSB0 or COM3</source>
        <translation>Choose or type a port, e.g. /dev/ttyUSB0 or COM3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No Serial Port found</source>
        <translation>No Serial Port found</translation>
    </message>
</context>
</TS>
