#include <QtTest>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include "storage/appfiles.h"

// Where the program keeps its files: beside a portable copy, in the user's
// folders for an installed one.
class Tst_AppFiles : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void installedCopyLeavesPortableFilesAlone();
    void windowsLayout_data();
    void windowsLayout();
    void windowsUserFolders();
};

namespace {

const QString kConfig = QStringLiteral("/home/u/.config/aq7316-logger");
const QString kData = QStringLiteral("/home/u/.local/share/aq7316-logger");

AppFileSystem fakeFileSystem(const QStringList &writable, const QStringList &dirs)
{
    AppFileSystem fs;
    const QSet<QString> w(writable.begin(), writable.end());
    QSet<QString> d(dirs.begin(), dirs.end());
    d += w;
    fs.isWritableDir = [w](const QString &dir) { return w.contains(dir); };
    fs.isDir = [d](const QString &dir) { return d.contains(dir); };
    fs.configDir = kConfig;
    fs.dataDir = kData;
    fs.sharedDataDirs << QStringLiteral("/usr/local/share/aq7316-logger")
                      << QStringLiteral("/usr/share/aq7316-logger");
    return fs;
}

} // namespace

void Tst_AppFiles::layout_data()
{
    QTest::addColumn<QString>("exeDir");
    QTest::addColumn<QStringList>("writable");
    QTest::addColumn<QStringList>("dirs");
    QTest::addColumn<bool>("portable");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("logPrefix");
    QTest::addColumn<QString>("languages");

    const QString home = QStringLiteral("/home/u/aq");
    QTest::newRow("writable program folder: portable")
        << home << QStringList{home} << QStringList{}
        << true << home + "/Options.ini" << home << QString() << home + "/languages";
    QTest::newRow("read-only /usr/local/bin: user folders, installed translations")
        << QStringLiteral("/usr/local/bin") << QStringList{}
        << QStringList{QStringLiteral("/usr/local/share/aq7316-logger"),
                       QStringLiteral("/usr/local/share/aq7316-logger/languages")}
        << false << kConfig + "/Options.ini" << kData << kData + "/"
        << QStringLiteral("/usr/local/share/aq7316-logger/languages");
    QTest::newRow("root runs the installed copy: still user folders")
        << QStringLiteral("/usr/bin") << QStringList{QStringLiteral("/usr/bin")}
        << QStringList{QStringLiteral("/usr/share/aq7316-logger"),
                       QStringLiteral("/usr/share/aq7316-logger/languages")}
        << false << kConfig + "/Options.ini" << kData << kData + "/"
        << QStringLiteral("/usr/share/aq7316-logger/languages");
    QTest::newRow("read-only portable copy: user folders, its own translations")
        << QStringLiteral("/media/cd/aq") << QStringList{}
        << QStringList{QStringLiteral("/media/cd/aq/languages")}
        << false << kConfig + "/Options.ini" << kData << kData + "/"
        << QStringLiteral("/media/cd/aq/languages");
    QTest::newRow("read-only, translations only in the system's share folder")
        << QStringLiteral("/opt/aq/bin") << QStringList{}
        << QStringList{QStringLiteral("/usr/share/aq7316-logger/languages")}
        << false << kConfig + "/Options.ini" << kData << kData + "/"
        << QStringLiteral("/usr/share/aq7316-logger/languages");
}

void Tst_AppFiles::layout()
{
    QFETCH(QString, exeDir);
    QFETCH(QStringList, writable);
    QFETCH(QStringList, dirs);

    const AppFiles files = resolveAppFiles(exeDir, fakeFileSystem(writable, dirs));
    QTEST(files.portable, "portable");
    QTEST(files.settingsFile, "settings");
    QTEST(files.databaseDir, "database");
    QTEST(files.logPrefix, "logPrefix");
    QTEST(files.languagesDir, "languages");
    QCOMPARE(files.foldersToCreate.isEmpty(), files.portable);
}

// A read-only program folder that holds a portable copy's Options.ini and
// systemlog.db: the program run from there writes its own files in the
// user's folders and leaves those bytes as they were.
void Tst_AppFiles::installedCopyLeavesPortableFilesAlone()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString exeDir = tmp.filePath(QStringLiteral("cd"));
    QVERIFY(QDir().mkpath(exeDir));
    const QByteArray ini = "[System]\nLANGUAGE=1\n";
    const QByteArray db = "not touched";
    for (const auto &[name, bytes] : {std::pair{"Options.ini", ini}, std::pair{"systemlog.db", db}}) {
        QFile f(exeDir + '/' + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    AppFileSystem fs = fakeFileSystem({}, {exeDir});
    fs.configDir = tmp.filePath(QStringLiteral("config/aq7316-logger"));
    fs.dataDir = tmp.filePath(QStringLiteral("data/aq7316-logger"));
    const AppFiles files = resolveAppFiles(exeDir, fs);
    QVERIFY(createAppFolders(files));
    QVERIFY(QFileInfo(fs.configDir).isDir());
    QVERIFY(QFileInfo(fs.dataDir).isDir());
    {
        QSettings settings(files.settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("System/LANGUAGE"), 0);
    }
    QVERIFY(QFile::exists(fs.configDir + "/Options.ini"));

    QFile portableIni(exeDir + "/Options.ini");
    QVERIFY(portableIni.open(QIODevice::ReadOnly));
    QCOMPARE(portableIni.readAll(), ini);
    QFile portableDb(exeDir + "/systemlog.db");
    QVERIFY(portableDb.open(QIODevice::ReadOnly));
    QCOMPARE(portableDb.readAll(), db);
    QVERIFY(appFilesDescription(files, files.logPrefix + "mivo.log")
                .contains(QDir::toNativeSeparators(fs.dataDir + "/systemlog.db")));
}

// A Windows copy: an unpacked zip is portable; one under Program Files, or
// wherever the setup put it, keeps its files in the user's folders, even
// when the folder lets this user write (an administrator, Wine).
void Tst_AppFiles::windowsLayout_data()
{
    QTest::addColumn<QString>("exeDir");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("marker");
    QTest::addColumn<bool>("portable");

    QTest::newRow("unpacked zip") << QStringLiteral("C:/Users/u/Downloads/aq7316-logger-1.1-win64")
                                  << true << false << true;
    QTest::newRow("Program Files") << QStringLiteral("C:/Program Files/AQ7316 Logger") << true << false << false;
    QTest::newRow("Program Files in other case") << QStringLiteral("c:/PROGRAM FILES/AQ7316 Logger")
                                                 << true << false << false;
    QTest::newRow("32-bit Program Files") << QStringLiteral("C:/Program Files (x86)/AQ7316 Logger")
                                          << true << false << false;
    QTest::newRow("only named like Program Files") << QStringLiteral("C:/Program Files Old/aq")
                                                   << true << false << true;
    QTest::newRow("setup's folder of the user's choice") << QStringLiteral("D:/Tools/AQ7316") << true << true << false;
    QTest::newRow("read-only folder") << QStringLiteral("E:/aq") << false << false << false;
}

void Tst_AppFiles::windowsLayout()
{
    QFETCH(QString, exeDir);
    QFETCH(bool, writable);
    QFETCH(bool, marker);
    QFETCH(bool, portable);

    const QString roaming = QStringLiteral("C:/Users/u/AppData/Roaming/aq7316-logger");
    const QString local = QStringLiteral("C:/Users/u/AppData/Local/aq7316-logger");
    AppFileSystem fs = fakeFileSystem(writable ? QStringList{exeDir} : QStringList{}, {exeDir + "/languages"});
    fs.configDir = roaming;
    fs.dataDir = local;
    fs.sharedDataDirs.clear();
    fs.programFilesDirs << QStringLiteral("C:/Program Files") << QStringLiteral("C:/Program Files (x86)");
    const QString markerFile = exeDir + '/' + kInstallMarker;
    fs.isFile = [=](const QString &file) { return marker && file == markerFile; };

    const AppFiles files = resolveAppFiles(exeDir, fs);
    QCOMPARE(files.portable, portable);
    QCOMPARE(files.settingsFile, (portable ? exeDir : roaming) + "/Options.ini");
    QCOMPARE(files.databaseDir, portable ? exeDir : local);
    QCOMPARE(files.logPrefix, portable ? QString() : local + "/");
    QCOMPARE(files.languagesDir, exeDir + "/languages");
}

// The real places on Windows: settings in %APPDATA%, history and runtime
// log in %LOCALAPPDATA%, Program Files known.
void Tst_AppFiles::windowsUserFolders()
{
#ifdef Q_OS_WIN
    auto folder = [](const char *variable) {
        return QDir::cleanPath(QDir::fromNativeSeparators(qEnvironmentVariable(variable)));
    };
    QVERIFY(!folder("APPDATA").isEmpty() && !folder("LOCALAPPDATA").isEmpty() && !folder("ProgramFiles").isEmpty());
    const AppFileSystem fs = systemAppFileSystem();
    QCOMPARE(fs.configDir.toLower(), (folder("APPDATA") + "/aq7316-logger").toLower());
    QCOMPARE(fs.dataDir.toLower(), (folder("LOCALAPPDATA") + "/aq7316-logger").toLower());
    QVERIFY(fs.programFilesDirs.contains(folder("ProgramFiles"), Qt::CaseInsensitive));

    const AppFiles installed = resolveAppFiles(folder("ProgramFiles") + "/AQ7316 Logger", fs);
    QVERIFY(!installed.portable);
    QCOMPARE(installed.foldersToCreate, (QStringList{fs.configDir, fs.dataDir}));
    QTemporaryDir unpacked;
    QVERIFY(unpacked.isValid());
    QVERIFY(resolveAppFiles(unpacked.path(), fs).portable);
#else
    QSKIP("Windows only");
#endif
}

QTEST_GUILESS_MAIN(Tst_AppFiles)
#include "tst_appfiles.moc"
