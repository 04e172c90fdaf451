#pragma once

#include "platform/paths.h"
#include "support/files.h"
#include "support/test.h"

#include <QLibrary>
#include <QLibraryInfo>
#include <QPainter>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

/// Gives this process, and a companion that it starts, SANE's simulated scanners and a phone port of their own.
struct ScannerBench {
    ScannerBench()
    {
        qputenv("SANE_CONFIG_DIR", saneFile({}).toLocal8Bit());
        // The simulated driver leaks when it is cancelled; only while it stays loaded can leaks.supp name it.
        QLibrary driver(QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "/sane/libsane-test.so.1");
        driver.setLoadHints(QLibrary::PreventUnloadHint);
        driver.load();
        plugIn();

        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        port = probe.serverPort();
        QSettings(quorvan::platform::installationFile(), QSettings::IniFormat)
            .setValue("scanner/listen_port", QString::number(port));
    }

    /// The same for all tests of a process, since SANE looks the folder up only once.
    static QString saneFile(const QString& name) { return QDir::home().filePath("sane/" + name); }

    /// Two scanners with a glass 150 mm square, which scan at 50 dpi. The lines go after these of test.conf.
    void plugIn(const QByteArray& lines = {}) const
    {
        constexpr char usual[] = R"(number_of_devices 2
resolution 50.0
geometry_max 150.0
tl_x 0.0
test-picture "Color pattern"
depth 8
three-pass false
hand-scanner false
ppl-loss 0
read-limit false
read-delay false
read-status-code "Default"
)";
        quorvan::test::writeFile(saneFile("dll.conf"), "test\n");
        quorvan::test::writeFile(saneFile("test.conf"), usual + lines + '\n');
    }

    void unplug() const { quorvan::test::writeFile(saneFile("dll.conf"), "\n"); }

    /// An image file whose top left quarter is black.
    QString image(const QString& name, QSize size = {60, 80}) const
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(250, 240, 200));
        QPainter(&picture).fillRect(QRect({}, size / 2), Qt::black);
        picture.save(folder.filePath(name));
        return folder.filePath(name);
    }

    /// Plays a phone: sends the bytes, and gives the lines that come back, up to that many or the end.
    QStringList phone(const QByteArray& bytes, int answers = 1, const QHostAddress& from = {}) const
    {
        QTcpSocket socket;
        if (!from.isNull())
            socket.bind(from);
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.write(bytes);
        QByteArray received;
        quorvan::test::waitFor([&] {
            received += socket.readAll();
            return received.count('\n') >= answers || socket.state() == QTcpSocket::UnconnectedState;
        });
        return QString(received).split('\n', Qt::SkipEmptyParts);
    }

    static QByteArray photo(const QByteArray& bytes)
    {
        return "FOTO " + QByteArray::number(bytes.size()) + '\n' + bytes;
    }

    QTemporaryDir folder;
    quint16 port = 0;
};
